#include "windows/Selezione.h"

#include "platform/presenter/Presenter.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Confronti.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Finestre.h"
#include "store/Individui.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "windows/Condivise.h"
#include "windows/Finestre.h"
#include "windows/RigheSelettore.h"

#include <optional>

namespace stirpo {

namespace {

bool iniziaCon(const QString& s, QChar c) { return s.startsWith(c, Qt::CaseInsensitive); }
bool uguali(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A numeric key: a number stored as such, not a text.
bool numerica(const Variante& v) {
    if (!v.haValore()) return false;
    const auto t = v.valore().typeId();
    return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Short || t == QMetaType::Double;
}

// The row number after the "!!" at sep of a tree key; false, and reported, when it is
// not a number.
bool numeroDellaChiave(const QString& chiave, int sep, qint32& numero) {
    bool ok = false;
    numero = chiave.mid(sep + 2).toInt(&ok);
    if (ok) return true;
    ImpostaErrore(13, QStringLiteral("Type mismatch"));
    SegnalaErrore(QStringLiteral("LeggiSelezione"), 0);
    return false;
}

// A node of a tag tree whose root reads radice: the record and row it names, and
// whether it stands for the whole record (the root, a person's name and sex rows), put
// into the selection s being read.
void selezioneTag(const QString& radice, const QString& chiave, int sep, qint32 numero, bool primo, Scelta& s) {
    NomeNonPersona = uguali(*s.tag, QStringLiteral("NAME")) &&
                             (iniziaCon(radice, QLatin1Char('M')) || iniziaCon(radice, QLatin1Char('R')))
                         ? 1
                         : 0;
    if (sep >= 0) {
        s.id = chiave.left(sep);
        CambiaSelezione({.chiave = Variante(numero)});
    } else if (!primo) {
        CambiaSelezione({.chiave = Variante(QVariant::fromValue<qint16>(0))});
    }
    if (ChiaveCorrente.valore().typeId() != QMetaType::QString) {
        const QString k = ChiaveCorrente.toString();
        const bool proprio = iniziaCon(*s.id, QLatin1Char('I')) &&
                             (k == QLatin1String("10000000") || k == QLatin1String("20000000"));
        s.record = proprio;
        s.nodo = proprio ? 0 : -3;
    } else {
        s.record = primo;
        s.nodo = 0;
    }
}

void leggiAlbero() {
    if (AlberiAperti != 1) return;
    AlberoTag* a = AlberoAttivo();
    if (!a || !a->InUso()) return;
    const QString chiave = a->ChiaveSelezionata();
    const QString tag = a->TagSelezionato();
    const QString testo = a->TestoSelezionato();
    const bool primo = a->SelezionatoPrimo();
    const bool grafico = FonteSelezione == 2 || FonteSelezione == 3;

    // Read the key's number before anything changes, so a bad key leaves all as it was.
    const int sep = chiave.indexOf(QStringLiteral("!!"));
    qint32 numero = 0;
    if (!grafico && sep >= 0 && !numeroDellaChiave(chiave, sep, numero)) return;

    // A chart's node stands for a person: the record is the person, the tag INDI.
    Scelta s{.id = IdCorrente, .tag = grafico ? QStringLiteral("INDI") : tag};
    if (chiave.contains(QLatin1Char('_')) || chiave.isEmpty() || chiave.startsWith(QLatin1Char(',')))
        s.id = tag;
    else if (VoceAzioneSuScelta != 94)
        s.id = chiave;
    if (grafico) IdCollegato = tag;
    // The node's text names the selection; a chart's node without its prefix.
    QString nome = testo;
    if (grafico) {
        const QString prefisso = VocStr(509);
        if (!prefisso.isEmpty() && nome.startsWith(prefisso, Qt::CaseInsensitive)) nome = nome.mid(prefisso.size());
    }
    CambiaSelezione({.chiave = Variante(chiave), .nome = nome});
    if (grafico) {
        s.record = primo;
    } else {
        selezioneTag(a->TestoPrimoNodo(), chiave, sep, numero, primo, s);
    }
    CambiaSelezione(s);
}

void leggiElenco() {
    CambiaSelezione({.nodo = -1});
    ElencoRecord* e = nullptr;
    int tipo = TipoRecordCorrente;
    e = ElencoCaricato(tipo);
    if (!e || e->ElencoInRiempimento() || e->NumeroRighe() == 0) return;
    const int r = e->RigaSelezionata();
    if (r < 0) return;
    // The columns of the caption and of the ID by the list's kind.
    int colonnaId = 1;
    QString nome;
    if (tipo == 9) {
        nome = e->Testo(r, 0) + QLatin1Char('/') + e->Testo(r, 1);
        colonnaId = 2;
    } else if (tipo == 10) {
        nome = e->Testo(r, 0) + QStringLiteral(" e ") + e->Testo(r, 1);
        colonnaId = 4;
    } else if (tipo == 4) {
        nome = e->Testo(r, 0) + QStringLiteral(" in data ") + e->Testo(r, 1);
        colonnaId = 2;
    } else {
        nome = e->Testo(r, 0);
    }
    // The row chosen in the list is the current record.
    CambiaSelezione({.id = e->Testo(r, colonnaId), .nome = nome});
}

// The text of the selected row of a tag list, or nothing when it has none.
bool testoLista(ListaVoci* l, int colonna, QString* out) {
    if (!l || l->NumeroVoci() == 0) return false;
    const int v = l->VoceSelezionata();
    if (v < 0) return false;
    *out = colonna == 0 ? l->Testo(v) : l->Colonna(v, colonna);
    return true;
}

// The value the calling editor C gives for a new editor.
bool valoreDaEditore(FinestraEditor* c, QString* out) {
    if (!c) return false;
    const GenereFinestra finestra = c->Genere();
    const QString controllo = c->ControlloAttivo();
    const int i = c->IndiceControlloAttivo();
    if (finestra == Editor(TipoRecord::Head) || finestra == Editor(TipoRecord::Subn)) {
        *out = c->Label3(i);
        return true;
    }
    if (finestra == Editor(TipoRecord::Sour)) {
        // The recorded events (list 3) belong to the source itself.
        *out = i == 3 ? c->Label5() : c->VoceList1(i);
        return true;
    }
    if (finestra == Editor(TipoRecord::Indi)) {
        if (uguali(controllo, QStringLiteral("Command1")) || uguali(controllo, QStringLiteral("List1"))) {
            *out = i == 9 ? c->TagList1(9) : c->VoceList1(i);
            return true;
        }
        if (uguali(controllo, QStringLiteral("ListView2")) || uguali(controllo, QStringLiteral("Command4"))) {
            if (i == 0) return testoLista(c->ListView2(0), 2, out);
            if (i == 1 || i == 2) return testoLista(c->ListView2(i), 1, out);
            return false;
        }
        return testoLista(c->ListView1(0), 0, out);
    }
    if (finestra == Editor(TipoRecord::Even) || finestra == Editor(TipoRecord::Fam))
        return testoLista(c->ListView1(0), 0, out);
    if (finestra == Editor(TipoRecord::Group)) {
        const int scheda = c->SchedaSelezionata();
        if (scheda == 2) {
            if (uguali(controllo, QStringLiteral("List1"))) {
                *out = c->VoceList1(i);
                return true;
            }
            return testoLista(c->ListView1(0), 0, out);
        }
        if (scheda == 3) return testoLista(c->ListView2(0), 0, out);
        return false;
    }
    *out = c->VoceList1(i);
    return true;
}

constexpr qint32 kChiaveMarito = 10000000;   // a person's own NAME, a family's husband
constexpr qint32 kChiaveMoglie = 20000000;   // a person's own SEX, a family's wife

// The key of a node that shows a row of its own record: numeric, not the record's ID
// and not the 0 of nodes that stand for another record (there is no row to read).
bool chiaveDiRiga(const Variante& chiave, const QString& id) {
    if (!numerica(chiave)) return false;
    const QString k = chiave.toString();
    return k != QLatin1String("0") && !uguali(k, id);
}

bool chiaveUguale(const Variante& chiave, qint32 valore) {
    return numerica(chiave) && chiave.toString() == QString::number(valore);
}

struct RigaDati {
    Variante testo;
    Variante nota;
};

std::optional<RigaDati> leggiRiga(const QString& id, const Variante& chiave) {
    auto rs = DbArchivio->OpenRecordset(
        QStringLiteral("SELECT TagTesto, TagNota FROM Dati WHERE TagKey = ? AND TagIndiId = ?"),
        {chiave.valore(), id});
    if (rs.Eof()) return std::nullopt;
    return RigaDati{Variante::DaDb(rs.Fields(0)), Variante::DaDb(rs.Fields(1))};
}

bool esiste(const QString& sql, const QVariantList& valori) {
    return !DbArchivio->OpenRecordset(sql, valori).Eof();
}
bool esistePersona(const QString& id) {
    return esiste(QStringLiteral("SELECT Nome FROM Individuo WHERE IndiId = ?"), {id});
}
bool esisteRecord(const QString& id) {
    return esiste(QStringLiteral("SELECT TagKey FROM Dati WHERE TagIndiId = ?"), {id});
}
bool esisteRiga(const QString& id, const Variante& chiave) {
    return esiste(QStringLiteral("SELECT TagKey FROM Dati WHERE TagIndiId = ? AND TagKey = ?"), {id, chiave.valore()});
}

bool archivioAperto() { return DbArchivio && DbArchivio->isOpen() && !ArchivioCorrente.isEmpty(); }

// The record the checked row stands for: shared in IdCollegato, and kept
// in legato for the check's outcome.
void collega(const QString& id, QString& legato) {
    IdCollegato = legato = id;
}

// The selection is a field of its own record: nothing linked.
bool inContesto() {
    IdCollegato.clear();
    return true;
}

// The row the node showed is gone: nothing to link to, and no field to work on.
bool rigaSparita() {
    IdCollegato.clear();
    return false;
}

// The first pass of the link-or-field check: what the node's tag says before its row
// is read. Returns false to leave early with the result false; riga gets the row when
// the pass read it, sparita is set when that row is gone, legato the record it links to.
bool primoPasso(AlberoTag& s, std::optional<RigaDati>& riga, bool& sparita, QString& legato) {
    const QString& tag = TagCorrente;
    const bool evento = iniziaCon(IdCorrente, QLatin1Char('E'));
    const bool diRiga = chiaveDiRiga(ChiaveCorrente, IdCorrente);
    auto leggi = [&] {
        riga = leggiRiga(IdCorrente, ChiaveCorrente);
        sparita = !riga;
        return !sparita;
    };
    const bool recordIntero = SelezioneRecord && VoceAzioneSuScelta != 7;
    if (uguali(tag, QStringLiteral("INDI")) && !evento) {
        collega(recordIntero ? s.TestoPrimoNodo() : IdCorrente, legato);
        if (!s.SelezionatoAllaRadice() && UnoDi(s.TagGenitore(), {"ASSO", "ALIA", "FAM"})) {
            collega(IdCorrente, legato);
            return false;
        }
        return !diRiga || leggi();
    }
    if ((uguali(tag, QStringLiteral("NAME")) && chiaveUguale(ChiaveCorrente, kChiaveMarito)) ||
        uguali(tag, QStringLiteral("SEX")))
        return true;
    if (uguali(tag, QStringLiteral("FAM")) && !evento) {
        collega(s.ChiaveSelezionata(), legato);
        return true;
    }
    if (uguali(tag, QStringLiteral("_GROUP"))) {
        if (recordIntero) {
            IdCollegato = legato = s.TestoPrimoNodo();
        } else if (s.SelezionatoAllaRadice() || uguali(s.ChiaveGenitore(), s.TagGenitore())) {
            collega(IdCorrente, legato);
            return false;
        } else {
            IdCollegato = legato = s.TestoSelezionato();
        }
        return !diRiga || leggi();
    }
    if (s.SelezionatoPrimo()) {
        // The root of a record other than a person or family: its ID is the link when
        // its first row has a tag; a root without rows, or with an untagged first row
        // (damaged data), links nothing.
        auto rs = DbArchivio->OpenRecordset(QStringLiteral("SELECT TagTipo FROM Dati WHERE TagIndiId = ?"), {IdCorrente});
        if (!rs.Eof() && !rs.Fields(0).isNull()) IdCollegato = legato = s.TestoSelezionato();
        return false;
    }
    return diRiga && leggi();
}

// The second pass: what the row read says.
bool secondoPasso(const std::optional<RigaDati>& riga, QString& legato) {
    const QString& tag = TagCorrente;
    const bool puntatore = riga && !StringaDaNull(riga->testo).isEmpty() && !riga->nota.haValore();
    if (UnoDi(tag, {"HUSB", "WIFE"})) {
        if (!puntatore) return inContesto();
        collega(riga->testo.toString(), legato);
        // A family's own husband and wife are opened as persons; a pointer elsewhere
        // is worked on in its context.
        return !((uguali(tag, QStringLiteral("HUSB")) && chiaveUguale(ChiaveCorrente, kChiaveMarito)) ||
                 (uguali(tag, QStringLiteral("WIFE")) && chiaveUguale(ChiaveCorrente, kChiaveMoglie)));
    }
    if (UnoDi(tag, {"SOUR", "NOTE", "OBJE"})) {
        if (!puntatore) return inContesto();
        collega(riga->testo.toString(), legato);
        return false;
    }
    if (UnoDi(tag, {"REPO", "HEAD", "SUBM", "SUBN", "ASSO", "ALIA", "CHIL", "FAMC", "ANCI", "DESI", "INDI", "FAM",
                    "_HIST", "_GROUP", "_GPART"})) {
        if (riga && chiaveDiRiga(ChiaveCorrente, IdCorrente)) {
            collega(StringaDaNull(riga->testo), legato);
            if (uguali(tag, QStringLiteral("_GPART")) && iniziaCon(IdCollegato, QLatin1Char('I')))
                CambiaSelezione({.riga = IdCollegato, .didascalia = NomeIndividuo(IdCollegato)});
        }
        return false;
    }
    return inContesto();
}

// The check's end: the mode the selection's window opens in.
ModoFinestra chiusura(bool campo) {
    if (campo) presenter().statusPanel(3, QString());
    if (FinestraDomo) FinestraDomo->AbilitaVoce(QStringLiteral("mnuAlberoItemQuater"), 62, campo);
    return campo ? ModoFinestra::Campo : ModoFinestra::Record;
}

// The selection stands for a person: checked in Individuo.
bool selezionePersona(const QString& id) {
    if (iniziaCon(id, QLatin1Char('I')) && uguali(TagCorrente, QStringLiteral("INDI"))) return true;
    if (EditorInCorso) return !PilaFinestre.empty() && PilaFinestre.back().genere == Elenco(TipoRecord::Indi);
    if (FormAttiva == Vista::Principale) return true;
    if (FormAttiva != Vista::Albero || AlberiAperti != 1) return false;
    const auto* riga = FinestreAlbero.Voce(IndiceAlbero);
    if (!riga || !riga->inUso) return false;
    const int vista = riga->campi.vista;
    if (vista == 2 || vista == 3) return true;
    return vista == 41 && iniziaCon(IdCorrente, QLatin1Char('I')) &&
           (SelezioneRecord || chiaveUguale(ChiaveCorrente, kChiaveMarito) ||
            chiaveUguale(ChiaveCorrente, kChiaveMoglie));
}

// Something the selection needs is missing: said with the message when segnala; false.
bool manca(int messaggio, bool segnala) {
    if (segnala) Chiedi({.testo = messaggio, .icona = 2});
    return false;
}

// The selection itself; false when it is missing (already reported).
bool esisteSelezione(const QString& id, const Variante& chiave, bool segnala) {
    AlberoTag* albero = AlberiAperti == 1 ? AlberoAttivo() : nullptr;
    const bool senzaRiga = !numerica(chiave) || chiave.toString() == QLatin1String("0");
    bool perRecord = senzaRiga;
    QString record = id;
    if (uguali(TagCorrente, QStringLiteral("FAM"))) {
        perRecord = !iniziaCon(id, QLatin1Char('E'));
        if (perRecord && albero && !albero->ChiaveSelezionata().isEmpty()) record = albero->ChiaveSelezionata();
    } else if (UnoDi(TagCorrente, {"INDI", "WIFE", "HUSB", "CHIL", "ASSO", "ALIA", "_GROUP"})) {
        if (albero && uguali(albero->TagSelezionato(), albero->ChiaveSelezionata())) {
            // A node standing for the tree's own record: nothing of it to check.
            CambiaSelezione({.id = albero->TestoPrimoNodo()});
            return true;
        }
        // A group is checked as a whole record, an event by its row, and anything else
        // (a family's husband, wife or child) by its row when the node shows one.
        if (iniziaCon(id, QLatin1Char('G'))) perRecord = true;
        else if (iniziaCon(id, QLatin1Char('E'))) perRecord = false;
    }
    if (perRecord ? esisteRecord(record) : esisteRiga(record, chiave)) return true;
    return manca(55, segnala);
}

EsitoContesto campoInContesto(bool segnala);

// The record the selection links to, while a popup is being prepared; false when it is
// missing (already reported) or its archive could not be opened again.
bool esisteCollegato(bool segnala) {
    if (FuoriMenuContesto != 0 || SelezioneRecord) return true;
    const EsitoContesto contesto = campoInContesto(true);
    if (!contesto.archivio) return false;
    if (contesto.campo || IdCollegato.isEmpty()) return true;
    bool trovato = true;
    if (UnoDi(TagCorrente, {"CHIL", "WIFE", "HUSB", "ASSO", "ALIA"}))
        trovato = esistePersona(IdCollegato);
    else if (UnoDi(TagCorrente, {"SOUR", "NOTE", "REPO", "_HIST", "OBJE", "HEAD", "SUBM", "SUBN", "FAM", "FAMC"}))
        trovato = esisteRecord(IdCollegato);
    return trovato || manca(56, segnala);
}

EsitoContesto campoInContesto(bool segnala) {
    if (!uguali(ArchivioCorrente, ArchivioContesto)) {
        if (!ApriData()) {
            ArchivioCorrente.clear();
            return {.campo = false, .archivio = false};
        }
        ArchivioContesto = ArchivioCorrente;
    }
    if (!archivioAperto()) return {};
    if (FormAttiva != Vista::Albero || FonteSelezione != 4) return {};
    AlberoTag* s = AlberiAperti == 1 ? AlberoAttivo() : nullptr;
    if (!s) return {};
    try {
        std::optional<RigaDati> riga;
        bool sparita = false;
        QString legato;
        if (!primoPasso(*s, riga, sparita, legato)) {
            if (sparita) return {.campo = rigaSparita()};
            return {.campo = false, .collegato = legato};
        }
        const bool campo = secondoPasso(riga, legato);
        return {.campo = campo, .modo = chiusura(campo), .collegato = campo ? QString() : legato};
    } catch (const std::exception& e) {
        if (segnala) {
            ImpostaErrore(e);
            SegnalaErrore(QStringLiteral("CampoInContesto"), 0);
        }
        return {};
    }
}

}  // namespace

EsitoContesto ContestoSelezione() { return campoInContesto(true); }

bool CampoInContesto() { return campoInContesto(true).campo; }

bool Esistenza(const QString& id, const Variante& chiave, bool segnala) {
    if (!ApriData()) return false;
    bool trovata = false;
    try {
        if (selezionePersona(id)) trovata = esistePersona(id) || manca(55, segnala);
        else trovata = esisteSelezione(id, chiave, segnala) && esisteCollegato(segnala);
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("Esistenza"), 0);
        // A check that could not be made does not let the command go on.
    }
    return trovata;
}

QString StringaDaNull(const Variante& v) { return v.haValore() ? v.toString() : QString(); }

void LeggiSelezione() {
    switch (TipoFinestraAttiva) {
    case 1:
        CambiaSelezione({.id = SelezioneScelta[0], .record = false, .nome = SelezioneScelta[1]});
        break;
    case 2: leggiAlbero(); break;
    case 0:
    case 7: leggiElenco(); break;
    default: break;
    }
}

QString ValoreEditoreInCima() {
    QString v;
    if (!FormEditor.empty() && valoreDaEditore(FormEditor.back(), &v)) return v;
    return {};
}

}  // namespace stirpo
