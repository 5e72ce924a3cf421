#include "ui/windows/widgets/Collegamenti.h"

#include "windows/Apertura.h"
#include "windows/Finestre.h"
#include "windows/IconeTag.h"

#include "shell/CondivisePrincipale.h"
#include "shell/MenuAlbero.h"
#include "store/Apertura.h"
#include "store/Chiavi.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Elimina.h"
#include "store/Errori.h"
#include "store/Famiglie.h"
#include "store/Finestre.h"
#include "store/Gruppi.h"
#include "store/Individui.h"
#include "store/Messaggi.h"
#include "store/Ricerche.h"
#include "store/RigheTag.h"
#include "store/Servizi.h"
#include "store/TipiFinestre.h"
#include "store/TipiRecord.h"
#include "store/Transazioni.h"
#include "ui/windows/widgets/EditorRecord.h"
#include "ui/windows/widgets/FinestraElenco.h"
#include "ui/windows/widgets/ListaCollegamenti.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCollegamenti.h"
#include "windows/RelazioniScelte.h"
#include "windows/SalvataggioEditor.h"
#include "windows/ScrittureContesto.h"
#include "windows/Selezione.h"

#include <algorithm>

namespace stirpo {

namespace {

bool uguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

GenereFinestra finestraInCima() { return PilaFinestre.empty() ? GenereFinestra() : PilaFinestre.back().genere; }

// A new entry that becomes the list's selected one; its index.
int aggiungiSelezionata(QListWidget* lista, const QString& testo) {
    if (!lista) return -1;
    const int v = AggiungiVoce(lista, testo, 0);
    SelezionaVoce(lista, v);
    return v;
}

// ---- The list windows -------------------------------------------------------------

ElencoRecord* elencoDiTipo(int tipo) { return ElencoCaricato(tipo); }

// The text of a column of a list window's selected row; "" without a list or a row.
QString colonnaScelta(ElencoRecord* elenco, int colonna) {
    if (!elenco) return {};
    const int r = elenco->RigaSelezionata();
    return r < 0 ? QString() : elenco->Testo(r, colonna);
}

void disattiva(ElencoRecord* elenco, int tipo) {
    // A family pick prepared for the families list ends whenever that list leaves view.
    if (tipo == 10) ChiudiSceltaFamiglia();
    if (elenco) elenco->Disattiva();
}

void disattivaTipo(int tipo) {
    ElencoRecord* e = tipo == 9 ? ElencoIndividui : tipo == 10 ? ElencoFamiglie : elencoDiTipo(tipo);
    disattiva(e, tipo);
}

void disattivaInCima(const LegameInAttesa& legame) {
    const GenereFinestra finestra = finestraInCima();
    if (finestra == Elenco(TipoRecord::Indi)) disattivaTipo(9);
    else if (finestra == Elenco(TipoRecord::Fam)) disattivaTipo(10);
    else disattivaTipo(legame.elenco);
}

// The ID of the row chosen in the list window of the pending link's list kind.
QString idScelto(const LegameInAttesa& legame) {
    const int tipo = legame.elenco;
    if (tipo == 11) return TagScelto;
    const int colonna = tipo == 9 || tipo == 4 ? 2 : tipo == 10 ? 4 : 1;
    ElencoRecord* e = tipo == 9 ? ElencoIndividui : tipo == 10 ? ElencoFamiglie : elencoDiTipo(tipo);
    return colonnaScelta(e, colonna);
}

// The list window the hand-back takes its row from (the one idScelto reads), while it is
// shown; none for the tag dictionary.
ElencoRecord* elencoInScelta(const LegameInAttesa& legame) {
    const int tipo = legame.elenco;
    if (legame.selettore == 11 || tipo > 10) return nullptr;
    ElencoRecord* e = tipo == 9 ? ElencoIndividui : tipo == 10 ? ElencoFamiglie : elencoDiTipo(tipo);
    return e && e->Visibile() ? e : nullptr;
}

}  // namespace

void CompletaRigaTag(ListaVoci& lista, int r, const QString& tag) {
    lista.ImpostaColonna(r, 1, tag);
    lista.ImpostaColonna(r, 2, QStringLiteral("0"));
    lista.ImpostaColonna(r, 3, QStringLiteral("0"));
    lista.SelezionaRiga(r);
    ElementoLista = r;
}

bool SceltaInAttesa(const QListWidget* lista) {
    for (int i = 0; lista && i < lista->count(); ++i)
        if (ItemData(lista, i) == 0) return true;
    return false;
}

bool SceltaInAttesa(const ListaVoci* righe) {
    for (int i = 0; righe && i < righe->NumeroVoci(); ++i)
        if (righe->Tag(i) == QLatin1String("0")) return true;
    return false;
}

void AggiungiAssociazione(FinestraEditor& e, const QString& id, const QString& nome) {
    QListWidget* lista = e.List1(9);
    if (!lista || id.isEmpty()) return;
    const int v = aggiungiSelezionata(lista, nome);
    ImpostaItemData(lista, v, 0);
    ImpostaIdInAttesa(lista, v, id);
    e.InformaCambioAsso(9);
    ImpostaTagLista(lista, id);
}

int AggiungiScelto(QListWidget* lista, const QString& id) {
    if (!lista || id.isEmpty()) return -1;
    const int v = aggiungiSelezionata(lista, id);
    ImpostaItemData(lista, v, 0);
    return v;
}

int AggiungiRigaScelta(ListaVoci& righe, ListaVoci* catalogo, const QString& id, bool storico) {
    if (id.isEmpty()) return -1;
    int r;
    QString tag;
    if (storico) {
        r = righe.AggiungiRiga(id, 12, QStringLiteral("0"));
        tag = QStringLiteral("_HIST");
    } else {
        r = righe.AggiungiRiga(id, IconaTag(TagDaPrefisso(id).toString()), QStringLiteral("0"));
        const int s = catalogo ? catalogo->VoceSelezionata() : -1;
        tag = s >= 0 ? catalogo->Colonna(s, 1) : QString();
    }
    if (r >= 0) CompletaRigaTag(righe, r, tag);
    return r;
}

namespace {

// ---- mnuSelezionaFn, item 1 ---------------------------------------------------------------

// What an Albero link run from a list did: whether the long tail follows (false: leave at
// once), and the outcome of the writer it ran, none when it ran none that decides.
struct LegameAlbero {
    bool coda = true;
    std::optional<quint8> annullato;
};

// Link item 14: the person chosen becomes the spouse of the tree's person.
LegameAlbero coniugeScelto(ElencoRecord* s, AlberoTag* t, int codice) {
    // From the tree the person chosen becomes the selection.
    CambiaSelezione({.id = colonnaScelta(s, 2)});
    if (!t) return {};
    QString persona;
    if (t->Vista() == 41) persona = t->SelezionatoPrimo() ? t->ChiaveSelezionata() : QString();
    else if (t->Vista() != 42) return {};
    return {.annullato = ComeFlag(
                AggiungiFiglio(persona, IdCorrente, QString(), quint8(codice), ChiamanteRelazioni::Altro))};
}

// Link items 30 to 33: the person chosen becomes a parent of the tree's person (30: natural).
// A window waiting under the list links nothing here.
LegameAlbero genitoreScelto(ElencoRecord* s, const QString& testoT, int codice) {
    if (PilaFinestre.size() > 1 || !uguale(TagCorrente, "INDI")) return {};
    IdCollegato = testoT;
    return {.annullato = ComeFlag(AggiungiGenitore(colonnaScelta(s, 2), IdCollegato, codice == 30, quint8(codice)))};
}

// Link items 34 to 37: the tree's person becomes a parent of the person chosen (34: natural).
LegameAlbero figlioScelto(ElencoRecord* s, const QString& testoT, int codice) {
    IdCollegato = colonnaScelta(s, 2);
    disattiva(s, 9);
    // A window waiting under the list links nothing here; after an editor's nothing follows.
    const GenereFinestra cima = finestraInCima();
    if (!cima.Nessuna()) return {.coda = !cima.UnaDi({Editor(TipoRecord::Indi), Editor(TipoRecord::Fam)})};
    return {.annullato = ComeFlag(AggiungiGenitore(testoT, IdCollegato, codice == 34, quint8(codice)))};
}

// Link items 38 to 41: the tree's person joins the family chosen as a child.
LegameAlbero famigliaScelta(ElencoRecord* s, const QString& testoT, int codice) {
    if (finestraInCima() == Elenco(TipoRecord::Indi)) {
        disattiva(s, 9);
        return {.coda = false};
    }
    ValoreLavoro = testoT;
    const QString famiglia = colonnaScelta(ElencoFamiglie, 4);
    disattiva(ElencoFamiglie, 10);
    return {.annullato = ComeFlag(CollegaFiglio(ValoreLavoro.toString(), famiglia, quint8(codice)))};
}

// An Albero link item run from the individuals or families list with no editor waiting.
LegameAlbero collegamentoAlbero(const LegameInAttesa& legame) {
    ElencoRecord* s = ElencoIndividui;
    AlberoTag* t = AlberoAttivo();
    const QString testoT = t ? t->TestoSelezionato() : QString();
    const int codice = legame.codice;
    switch (codice) {
    case 0:
        if (PilaFinestre.empty() && t)
            t->AggiungiNodo(IdCorrente, colonnaScelta(s, 1), legame.selettore == 9 ? colonnaScelta(s, 0) : NomeCorrente,
                            QString(), 0);
        return {};
    case 14:
        return coniugeScelto(s, t, codice);
    case 30: case 31: case 32: case 33:
        return genitoreScelto(s, testoT, codice);
    case 34: case 35: case 36: case 37:
        return figlioScelto(s, testoT, codice);
    case 38: case 39: case 40: case 41:
        return famigliaScelta(s, testoT, codice);
    case 42: case 43: case 44: case 45:
        disattiva(s, 9);
        return {.annullato = ComeFlag(CollegaFiglio(colonnaScelta(s, 2), t ? t->ChiaveSelezionata() : QString(), quint8(codice)))};
    case 46: case 47:
    case 22: case 23: case 48: case 49: {
        // Without a row chosen the pointer goes at the top of its record: for an associate
        // the tree's person, else the current record.
        const QString record = codice == 46 || codice == 47 ? testoT : IdCorrente;
        InCimaSenzaRiga(record);
        const quint8 annullato = ComeFlag(AggiungiPuntatore(quint8(codice)));
        disattiva(s, 9);
        return {.annullato = annullato};
    }
    default:
        return {};
    }
}

// Item 1: the outcome of the writer the hand-back ran, or of the dictionary's choice;
// none when it ran none that decides (the row handed to the editor waiting for it).
std::optional<quint8> seleziona(const LegameInAttesa& legame) {
    const int tipo = legame.selettore;
    if (tipo == 11) {
        const auto& scelta = Servizi().SceltaDizionario;
        if (!scelta) return std::nullopt;
        return scelta();
    }
    std::optional<quint8> annullato;
    if (tipo >= 0 && tipo <= 8) {
        if (legame.alChiamante) {
            // The window that opened the list completes the pick from the list's outcome.
            disattivaTipo(legame.elenco);
            return annullato;
        }
        if (legame.codice == 94) annullato = ComeFlag(InserisciInGruppo(IdCorrente, legame.collegato, true));
        else annullato = ComeFlag(AggiungiPuntatore(legame.codice));
        disattivaTipo(legame.elenco);
        return annullato;
    }
    if (tipo == 9 || tipo == 10 || tipo == 13) {
        if (legame.alChiamante) {
            disattivaInCima(legame);
            return annullato;
        }
        const LegameAlbero albero = collegamentoAlbero(legame);
        if (!albero.coda) return albero.annullato;
        annullato = albero.annullato;
        return annullato;
    }
    return std::nullopt;
}

// Item 2: whether the new record's window ended cancelled.
bool nuovo(const LegameInAttesa& legame) {
    // The new record is made in the context of the list's kind; the individuals list keeps
    // the context the selection gives it (the member's role).
    const QString tag = FormAttiva != Elenco(TipoRecord::Indi) ? TagDaTipoRecord(legame.elenco) : TagCorrente;
    if (FormAttiva != Elenco(TipoRecord::Indi)) CambiaSelezione({.tag = tag});
    bool annullato = false;
    if (const auto& comando = Servizi().ComandoAlbero) {
        annullato = comando(9);
    } else {
        annullato = ApriFinestraRecord(TipoRecord::Tipo(legame.selettore), {.modo = ModoFinestra::Nuovo, .id = IdCorrente, .tag = tag}).Annullato();
    }
    if (FormAttiva != Elenco(TipoRecord::Indi)) ImpostaAzioneSuScelta(false);
    return annullato;
}

void chiudi(const LegameInAttesa& legame) {
    const GenereFinestra finestra = finestraInCima();
    if (finestra == Elenco(TipoRecord::Indi)) disattivaTipo(9);
    else if (finestra == Elenco(TipoRecord::Fam)) disattivaTipo(10);
    else if (finestra == Editor(TipoRecord::Tags) || finestra == Vista::Cerca) {
        if (const auto& chiudi = Servizi().ChiudiDizionario) chiudi();
    } else {
        disattivaTipo(legame.elenco);
    }
}

// ---- NuovoCollegatoDaEditor's actions -------------------------------------------------

EsitoFinestra apriElenco(const FinestraEditor& editor, int tipo) {
    // The list hands the record picked back in its outcome: the editor puts it in its list
    // or label itself.
    const LegameInAttesa legame{.selettore = quint8(tipo), .elenco = quint8(tipo), .collegato = IdCollegato, .alChiamante = true};
    if (const auto& apri = Servizi().ApriElencoSelezione)
        return apri(TipoRecord::Tipo(tipo), {.id = editor.Label5(), .tag = TagDaTipoRecord(tipo), .azione = 2, .chiamante = editor.Genere().TipoEditor(), .scelta = legame});
    FinestraNonDisponibile(NomeFinestra(Elenco(tipo)));
    return {.annullato = 1};
}

EsitoFinestra daArchivio(FinestraEditor& editor, quint8 tipo) {
    if (tipo < 11) {
        ImpostaSelezioneSegueLista(0);
        return apriElenco(editor, tipo);
    }
    if (tipo == 11) {
        const quint8 selettore = TipoSelettore;
        const EsitoFinestra esito =
            ApriCatalogoDellEditore(editor, {.id = editor.Label5(), .tag = QStringLiteral("EVEN"), .azione = 2, .chiamante = editor.Genere().TipoEditor()});
        ImpostaTipoSelettore(selettore);
        return esito;
    }
    return {};
}

EsitoFinestra nuovoRecord(FinestraEditor& editor, quint8 tipo, quint8 azione, int aEtichetta, int indice, const QString& titolareDato) {
    const ModoFinestra modo = InContesto ? ModoFinestra::NuovaRiga : ModoFinestra::Nuovo;
    // The record that holds an inline row: the editor's own, or another one it shows
    // rows of (a repository's use lives in its source). The window opened shows it.
    const QString titolare = titolareDato.isEmpty() ? editor.Label5() : titolareDato;
    // The window's outcome says whether it wrote; the action itself ends done whatever
    // it says (NuovoCollegatoDaEditor's outcome).
    // A long text names the editor's list it is made for (the individual editor's
    // associations keep it under their link).
    const EsitoFinestra esito =
        ApriFinestraRecord(TipoRecord::Tipo(tipo), {.modo = modo, .id = titolare, .tag = InContesto ? TagCollegamento : TagDaTipoRecord(tipo), .azione = azione, .chiamante = editor.Genere().TipoEditor(), .campo = tipo == TipoRecord::TxtL ? indice : -1});
    const bool scritto = !esito.Annullato();
    FinestraEditor* f = &editor;
    QListWidget* lista = f->List1(indice);
    if (InContesto) {
        qint64 chiave = 0;
        if (!scritto || !lista || !ChiaveDaVariante(esito.chiave, &chiave) || chiave <= 0) return esito;
        // A window closed by its close box above this editor leaves 0 without writing:
        // only a row that is there now gets an entry.
        const QString idEditor = f->Label5().isEmpty() ? TestoGenitore(ChiaveCollegamento) : f->Label5();
        if (!ChiaveEsistente(idEditor, chiave) && (titolare.isEmpty() || !ChiaveEsistente(titolare, chiave))) return esito;
        const QString testo = QStringLiteral("(%1%2)").arg(TagCollegamento.left(1)).arg(VoceSelezionata(lista) + 1);
        const int v = AggiungiVoce(lista, testo, chiave);
        SelezionaVoce(lista, v);
        return esito;
    }
    // The record the editor opened saved, as its outcome names it; only what the editor
    // opened now says counts.
    const QString nuovo = esito.id;
    if (!esito.Aggiorna() || nuovo.isEmpty() || !RecordEsistente(nuovo)) return esito;
    if (aEtichetta != 0) {
        f->ImpostaLabel3(indice, nuovo);
    } else if (f->IndiceControlloAttivo() != 9) {
        aggiungiSelezionata(lista, nuovo);
    } else if (azione == 11 && f->Genere() == Editor(TipoRecord::Indi)) {
        AggiungiAssociazione(*f, nuovo, NomeIndividuo(nuovo));
    }
    return esito;
}

// Drops an entry not saved yet, ticks a saved one.
void eliminaVoce(QListWidget* lista) {
    const int v = VoceSelezionata(lista);
    if (v < 0) return;
    if (ItemData(lista, v) != 0) {
        Spunta(lista, v, true);
        return;
    }
    RiempimentoLista r;
    delete lista->takeItem(v);
    SelezionaVoce(lista, lista->count() > 0 ? 0 : -1);
}

void invertiSpunta(ListaVoci* p) {
    const int r = p ? p->VoceSelezionata() : -1;
    if (r < 0) return;
    RiempimentoLista g;
    p->SpuntaRiga(r, !p->RigaSpuntata(r));
}

void elimina(FinestraEditor& editor, quint8 tipo, int indice) {
    FinestraEditor* f = &editor;
    const GenereFinestra finestra = f->Genere();
    if (finestra == Editor(TipoRecord::Subn) || finestra == Editor(TipoRecord::Head)) {
        if (finestra == Editor(TipoRecord::Head) && uguale(f->ControlloAttivo(), "Command1")) eliminaVoce(f->List1(0));
        else f->ImpostaLabel3(f->IndiceControlloAttivo(), QString());
        return;
    }
    if ((tipo == 9 || tipo == 10) && uguale(f->ControlloAttivo(), "Command4")) {
        invertiSpunta(f->ListView2(indice));
        return;
    }
    eliminaVoce(f->List1(indice));
}

void annullaElimina(FinestraEditor& editor, quint8 tipo, int indice) {
    FinestraEditor* f = &editor;
    if (f->Genere() == Editor(TipoRecord::Subn)) return;
    if (tipo == 9 || tipo == 10) {
        invertiSpunta(f->ListView2(indice));
        return;
    }
    QListWidget* lista = f->List1(indice);
    const int v = VoceSelezionata(lista);
    if (v >= 0) Spunta(lista, v, false);
}

}  // namespace

std::optional<quint8> AzioneDaPulsante(const QString& chiave) {
    static const std::pair<const char*, quint8> codici[] = {{"EMBED", 10}, {"LINK", 11},     {"ARCHIVE", 2},
                                                           {"OPEN", 3},   {"DELETE", 4},    {"UNDELETE", 5},
                                                           {"PICTURE", 6}};
    for (const auto& [k, c] : codici)
        if (chiave.compare(QLatin1String(k), Qt::CaseInsensitive) == 0) return c;
    return std::nullopt;
}

RigaDaAprire ContestoRigaCollegata(const QString& testo, qint64 chiave, const QString& tag, const QString& id) {
    if (!testo.startsWith(QLatin1Char('('))) {
        CambiaSelezione({.riga = testo});
        return {.tipo = TipoRecord::Tipo(TipoDaTag(TagDaPrefisso(testo).toString())), .modo = ModoFinestra::Record, .id = testo};
    }
    InContesto = true;
    CambiaSelezione({.chiave = Variante(chiave)});
    ChiaveCollegamento = Variante(id);
    TagCollegamento = tag;
    return {.tipo = uguale(tag, "OBJE") ? TipoRecord::Obje : TipoRecord::TxtL, .modo = ModoFinestra::Campo, .id = id,
            .chiave = Variante(chiave)};
}

EsitoFinestra NuovoCollegatoDaEditor(FinestraEditor& editor, quint8 tipo, quint8 azione, int aEtichetta, int indice,
                                     const QString& titolare, const Variante& chiave) {
    switch (azione) {
    case 2:
        return daArchivio(editor, tipo);
    case 3: {
        // The entry chosen in the editor, whole; an inline row opens with the record
        // holding it, on its row.
        QString id = InContesto ? titolare : ValoreEditoreInCima();
        if (id.isEmpty()) id = titolare.isEmpty() ? editor.Label5() : titolare;
        return ApriFinestraRecord(TipoRecord::Tipo(tipo), {.modo = ModoFinestra::Record,
                                                           .id = id,
                                                           .tag = InContesto ? TagCollegamento : TagDaTipoRecord(tipo),
                                                           .chiave = InContesto ? chiave : Variante(),
                                                           .azione = azione,
                                                           .chiamante = editor.Genere().TipoEditor()});
    }
    case 4:
        elimina(editor, tipo, indice);
        break;
    case 5:
        annullaElimina(editor, tipo, indice);
        break;
    case 10:
    case 11:
        // The action ends done whatever the window said; what else it decided goes back.
        return Unisci(nuovoRecord(editor, tipo, azione, aEtichetta, indice, titolare), {.annullato = 0});
    default:
        break;
    }
    return {};
}

LegameInAttesa LegameDaCompletare() {
    const GenereFinestra cima = finestraInCima();
    for (int tipo = 0; tipo <= 10; ++tipo) {
        if (cima != Elenco(tipo)) continue;
        ElencoRecord* e = tipo == 9 ? ElencoIndividui : tipo == 10 ? ElencoFamiglie : elencoDiTipo(tipo);
        if (e) {
            if (std::optional<LegameInAttesa> scelta = e->SceltaAperta()) return *scelta;
        }
        break;
    }
    // No pick of its own: whatever is on top hands its row back with no link of its own.
    return {.selettore = TipoSelettore, .elenco = TipoRecordCorrente, .collegato = IdCollegato};
}

std::optional<quint8> mnuSelezionaFn(const Variante& voce) { return mnuSelezionaFn(voce, LegameDaCompletare()); }

std::optional<quint8> mnuSelezionaFn(const Variante& voce, const LegameInAttesa& legame) {
    // The item's outcome, handed to the menus' follow-up once it is decided.
    std::optional<quint8> annullato;
    try {
        switch (voce.toInt()) {
        case 1: {
            ElencoRecord* elenco = elencoInScelta(legame);
            const QString scelto = elenco ? idScelto(legame) : QString();
            // A person goes back with her name as the list shows it and her sex.
            const bool persona = elenco && legame.elenco == TipoRecord::Indi;
            const QString nome = persona ? colonnaScelta(elenco, 0) + QLatin1Char('/') + colonnaScelta(elenco, 1) : QString();
            const QString sesso = persona ? colonnaScelta(elenco, 3) : QString();
            annullato = seleziona(legame);
            // The row went to whoever waits for the choice: the list's showing ends with it.
            if (elenco && !scelto.isEmpty() && annullato.value_or(0) != 1)
                ConsegnaScelta(elenco, {.annullato = 0, .id = scelto, .scelto = scelto, .nome = nome, .sesso = sesso});
            break;
        }
        case 2:
            annullato = nuovo(legame) ? 1 : 0;
            break;
        case 3:
            // The list left without a choice.
            chiudi(legame);
            annullato = 1;
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("mnuSelezionaFn"), 0);
    }
    return annullato;
}

namespace {

// A picked record deleted (by another window) before the save: the link is refused as
// the tag page refuses it (message 10660), the entry stays for the user to remove, and
// the whole save goes back (the save reports the refusal).
void RifiutaRecordMancante(const QString& id) {
    // Only a record ID (a letter and digits) names a record; other texts are no link.
    const bool idRecord = id.size() >= 2 && id.front().isLetter() &&
                          std::all_of(id.begin() + 1, id.end(), [](QChar c) { return c.isDigit(); });
    if (!idRecord || RecordEsistente(id)) return;
    Chiedi({.testo = 10660, .icona = 2, .parametri = {id}});
    throw Annullamento{};
}

}  // namespace

EsitoElencoCollegamenti SalvaElencoCollegamenti(FinestraEditor& editor, const QString& idRecord, int indice,
                                                const QString& tagCollegamento, const Variante& genitore,
                                                CambiElencoCollegamenti* differiti) {
    FinestraEditor* f = &editor;
    QListWidget* lista = f->List1(indice);
    if (!lista || lista->count() == 0) return {};
    const GenereFinestra finestra = f->Genere();
    const bool associazioni = finestra == Editor(TipoRecord::Indi) && indice == 9;
    // The source editor writes its recorded events itself, before this runs.
    const bool eventiFonte = finestra == Editor(TipoRecord::Sour) && indice == 3;
    CambiElencoCollegamenti cambi;
    const bool fatto = InTransazioneAnnullabile([&] {
        for (int i = 0; i < lista->count(); ++i) {
            const qint64 chiave = ItemData(lista, i);
            if (Spuntata(lista, i)) {
                if (chiave > 0 && RigaProtetta(idRecord, chiave)) {
                    Chiedi({.testo = 11, .icona = 2});
                    throw Annullamento{};
                }
                // A row another window already deleted is passed over.
                if (chiave > 0 && ChiaveEsistente(idRecord, chiave)) EliminaSottoalbero(idRecord, chiave);
                cambi.eliminate.push_back(i);
            } else if (chiave == 0) {
                // An event of the source's list keeps no key from here: the source editor
                // gives the one it wrote to its entry once the save stood.
                qint32 nuova = 0;
                if (!eventiFonte) {
                    QString testo = lista->item(i)->text();
                    if (associazioni) {
                        testo = IdInAttesa(lista, i);
                        if (testo.isEmpty()) testo = TagLista(lista);
                    }
                    RifiutaRecordMancante(testo);
                    nuova = ChiaveScritta(SalvaTag(idRecord, genitore, true, testo, tagCollegamento, 0));
                }
                cambi.nuove.emplace_back(i, nuova);
            }
        }
    });
    // Every refusal above ends the transaction here, and is reported once.
    if (!fatto) return {.esito = EsitoScrittura::Rifiutato};
    const quint8 scritto = cambi.nuove.empty() && cambi.eliminate.empty() ? 0 : 1;
    if (differiti) *differiti = std::move(cambi);
    else ApplicaCambiElenco(lista, cambi);
    return {.scritto = scritto};
}

void ApplicaCambiElenco(QListWidget* lista, const CambiElencoCollegamenti& cambi) {
    if (!lista) return;
    for (const auto& [i, chiave] : cambi.nuove)
        if (i < lista->count()) ImpostaItemData(lista, i, chiave);
    // A deleted link leaves the list: its key may be given to a new row later, which a
    // later save must not delete again.
    RiempimentoLista r;
    for (auto it = cambi.eliminate.rbegin(); it != cambi.eliminate.rend(); ++it)
        if (*it < lista->count()) delete lista->takeItem(*it);
}

}  // namespace stirpo
