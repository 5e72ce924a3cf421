#include "shell/MenuAlbero.h"

#include "files/ImmaginiOggetti.h"
#include "platform/presenter/Presenter.h"
#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/ImmaginiRecord.h"
#include "shell/NomeTag.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Confronti.h"
#include "store/Domanda.h"
#include "store/Elimina.h"
#include "store/Errori.h"
#include "store/Famiglie.h"
#include "store/Finestre.h"
#include "store/Individui.h"
#include "store/Messaggi.h"
#include "store/Ricerche.h"
#include "store/TipiFinestre.h"
#include "store/TipiRecord.h"
#include "windows/Apertura.h"
#include "windows/Attivazione.h"
#include "windows/Condivise.h"
#include "windows/ScrittureContesto.h"
#include "windows/Selezione.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

namespace stirpo {

namespace {

// The linked object of the selected node is a picture (may change the ID).
bool immagineVisualizzabile(QString& id) {
    if (!DbArchivio) return false;
    return ImmagineVisualizzabile(id, ChiaveCorrente.toString(), IdCorrente);
}

bool uguali(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
bool iniziaCon(const QString& s, const char* p) { return s.startsWith(QLatin1String(p), Qt::CaseInsensitive); }
bool tag(std::initializer_list<const char*> valori) { return UnoDi(TagCorrente, valori); }

// ---- Item settings as the rules write them -------------------------------------------------

QString matriceDi(const QString& prefisso) {
    if (prefisso.isEmpty()) return QStringLiteral("mnuAlberoItem");
    if (prefisso == QLatin1String("Bis")) return QStringLiteral("mnuAlberoItemBis");
    if (prefisso == QLatin1String("Ter")) return QStringLiteral("mnuAlberoItemTer");
    if (prefisso == QLatin1String("Quater")) return QStringLiteral("mnuAlberoItemQuater");
    if (prefisso == QLatin1String("Sel")) return QStringLiteral("mnuSelezionaItem");
    return {};
}

// Applies settings written as the rules write them, in order: "Bis 9 on, Bis 10 off;
// 1, 2, 3 off; Ter 12 to 17 off; Quater 62, 65 off". A prefix holds for the bare
// numbers after it up to the next "on" or "off".
void imposta(const char* regole) {
    struct Voce {
        QString matrice;
        int indice;
    };
    QVector<Voce> attese;
    QString prefisso;
    QString testo = QString::fromLatin1(regole);
    testo.replace(QLatin1String(" and "), QLatin1String(", ")).replace(QLatin1Char(';'), QLatin1Char(','));
    for (QString parte : testo.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QStringList parole = parte.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!parole.isEmpty() && parole.first() == QLatin1String("then")) parole.removeFirst();
        std::optional<bool> stato;
        if (!parole.isEmpty() && (parole.last() == QLatin1String("on") || parole.last() == QLatin1String("off"))) {
            stato = parole.last() == QLatin1String("on");
            parole.removeLast();
        }
        if (!parole.isEmpty() && !parole.first().front().isDigit()) prefisso = parole.takeFirst();
        if (!parole.isEmpty()) {
            const int da = parole.first().toInt();
            const int a = parole.size() == 3 && parole[1] == QLatin1String("to") ? parole[2].toInt() : da;
            for (int i = da; i <= a; ++i) attese.push_back({matriceDi(prefisso), i});
        }
        if (stato) {
            if (MenuPrincipale)
                for (const Voce& v : attese) MenuPrincipale->AbilitaVoce(v.matrice, v.indice, *stato);
            attese.clear();
            prefisso.clear();
        }
    }
}

// ---- The selected node of the active tag tree ---------------------------------------------

AlberoTag* alberoAttivo() { return AlberiAperti == 1 ? AlberoAttivo() : nullptr; }

// Tests on the node that cannot be made (no tree, no node, no parent) are false.
bool nodoPrimo() {
    AlberoTag* a = alberoAttivo();
    return a && a->HaNodoSelezionato() && a->SelezionatoPrimo();
}
bool nodoAllaRadice() {
    AlberoTag* a = alberoAttivo();
    return a && a->HaNodoSelezionato() && a->SelezionatoAllaRadice();
}
bool nodoSottoLaRadice() {
    AlberoTag* a = alberoAttivo();
    return a && a->HaNodoSelezionato() && !a->SelezionatoAllaRadice();
}
QString tagGenitore() {
    AlberoTag* a = alberoAttivo();
    return a && a->HaNodoSelezionato() && a->HaGenitore() ? a->TagGenitore() : QString();
}

// ChiaveCorrente as a number; false for the root's ID.
bool chiaveNumero(double* n) {
    if (!ChiaveCorrente.haValore()) return false;
    bool ok = false;
    *n = ChiaveCorrente.valore().toDouble(&ok);
    return ok;
}
bool chiaveTesto(const char* t) { return ChiaveCorrente.toString() == QLatin1String(t); }

// ---- ArrangiaMenuAlbero's steps ------------------------------------------------------

// The link-or-field check for the rules; pronto takes whether the archive could be used.
bool campo(bool& pronto) {
    const EsitoContesto esito = ContestoSelezione();
    pronto = esito.archivio;
    // A node the check read to its end is what the next item opens, and how.
    if (esito.modo && MenuPrincipale) MenuPrincipale->ImpostaAzioneArrangiata(AzioneInAttesa{.modo = *esito.modo});
    return esito.campo;
}

// The rules of item 9; pronto takes the outcome of the existence check when one is made.
void passoMuovi(bool& pronto) {
    if (EditorInCorso) {
        imposta("9 off");
        return;
    }
    if (TipoFinestraAttiva == 6) return;
    if (SelezioneRecord && TipoFinestraAttiva != 5) {
        if (MenuPrincipale && MenuPrincipale->NodiArchivio() > 1 && !IdCorrente.isEmpty()) {
            pronto = Esistenza(IdCorrente, ChiaveCorrente, true);
            if (iniziaCon(IdCorrente, "I")) {
                CambiaSelezione({.riga = IdCorrente});
                presenter().statusPanel(3, IdCorrente);
            }
            IdCollegato = IdCorrente;
        }
        imposta("9 off");
        return;
    }
    if (TipoFinestraAttiva != 1 && FonteSelezione == 4) pronto = Esistenza(IdCorrente, ChiaveCorrente, true);
    if (FormAttiva == Vista::Albero && AlberiAperti == 1) {
        if (AlberoTag* a = AlberoAttivo()) {
            imposta("9 on");
            const bool nodo = a->HaNodoSelezionato();
            if (nodo && a->FratelliEstremiUguali()) imposta("9 off");
            else if (nodo && a->SelezionatoAllaRadice() && tag({"ASSO", "ALIA", "_GROUP"})) imposta("9 off");
            else if (nodo && !a->SelezionatoAllaRadice() && a->HaGenitore() && a->GenitoreAllaRadice() &&
                     UnoDi(a->TagGenitore(), {"ASSO", "ALIA", "_GROUP"}) && !a->GenitorePrimo())
                imposta("9 off");
        } else {
            imposta("9 off");
        }
        if (FonteSelezione == 2) imposta("9 off; 57 on");
        else if (FonteSelezione == 3) imposta("57 on");
    } else if (FormAttiva == Vista::Principale) {
        FinestraNucleo* n = NucleoAttivo();
        const auto* riga = FinestrePrincipali.Voce(IndicePrincipale);
        if (n && riga && n->RigheLista(riga->campi.lista) >= 1) imposta("9 on; 57 on");
        else imposta("9 off");
    } else if (FormAttiva == Vista::Anteprima && Anteprime.Attiva() &&
               Anteprime.Attiva()->Direzione() == 2) {
        imposta("9 on");
    } else {
        imposta("9 off");
    }
}

void elencoAttivo() {
    if (SceltaInContesto == 1) {
        ContestoMenu = 3;
        return;
    }
    if (SceltaInContesto != 0) return;
    const bool vuota = ListaVuota == 1;
    if (TipoRecordCorrente == TipoRecord::Indi) {
        if (vuota)
            imposta("Bis 9 on, Bis 10 off, Bis 11 off; 1, 2, 3, 4, 7, 8, 50, 54, 55 off; 6 on");
        else
            imposta("Bis 9 on, Bis 10 off, Bis 11 off; 1, 2, 3, 4, 7, 8, 50, 54 on; 55 off; 57 on; "
                    "Quater 62, 65, 66, 67 off; 6 on");
        ContestoMenu = 1;
    } else {
        if (vuota)
            imposta("Bis 9 on, Bis 10 off, Bis 11 off; 1, 2, 3 off; 6 on; 7 on; then 4, 7, 8, 50, 54, 55 off");
        else
            imposta("Bis 9 on, Bis 10 off, Bis 11 off; 1, 2, 3 off; 6 on; 7 on; 4, 8, 50, 54 on; 55 off");
        ContestoMenu = 2;
    }
}

void nucleoAttivo() {
    if (FormAttiva.UnaDi({Vista::Albero, Vista::Principale})) {
        imposta("1, 2, 3, 4 on; 6 off; 7 on; 8 off; Bis 10 on; 50 off; 54 on; 55 off");
        ContestoMenu = 6;
    } else if (FormAttiva == Elenco(TipoRecord::Indi)) {
        ContestoMenu = 5;
    }
}

// Table A: the link targets for any tag-tree view.
void tabellaA(bool& pronto) {
    imposta("Ter 19 on; Ter 21, 22, 23 off");
    imposta(campo(pronto) ? "Ter 24 off" : "Ter 24 on");
    imposta("Ter 25 off");
    if (tag({"HEAD"})) {
        imposta("Ter 22 on, Ter 23 on");
    } else if (tag({"FAM", "INDI"})) {
        imposta("Ter 22 on");
        if (!campo(pronto)) imposta("Ter 25 on");
        if (FonteSelezione == 2 || FonteSelezione == 3) imposta("57 on");
    } else if (tag({"_HIST", "_GROUP"})) {
        imposta("Ter 25 on");
        if (nodoPrimo()) imposta("Ter 22 on");
    } else if (tag({"SUBN", "OBJE", "REPO", "NOTE"})) {
        if (nodoPrimo()) imposta("Ter 22 on");
    } else if (tag({"SOUR"})) {
        if (nodoPrimo()) imposta("Ter 21 and Ter 22 on");
    }
}

// A row of an alias, an association or a group in a record's tree, by its key: the rules of
// a row of the linked record, everything off at key 0, the rules of a key under 10,000,000.
void rigaLegame(bool collegato, bool numero, double k, const char* regoleCollegato, const char* regoleSotto) {
    if (collegato) imposta(regoleCollegato);
    else if (numero && k == 0) imposta("1, 2, 3, 4, 6, 7, 8, 54, 55 off");
    else if (numero && k < 10000000) imposta(regoleSotto);
}

// Table B: a record's tag tree.
void tabellaB(bool& pronto) {
    imposta("1, 2, 3, 4 off; 6 on; 7 on; 8 on; Bis 9 off; Bis 10 on; Bis 11 on; 50 on; 54 on; 55 off");
    double k = 0;
    const bool numero = chiaveNumero(&k);
    if (tag({"INDI"})) {
        imposta("1, 2, 3, 4 on; Ter 12, 13, 14, 15 on; Ter 16 off; Ter 17 on");
        if (nodoSottoLaRadice() && UnoDi(tagGenitore(), {"ASSO", "ALIA"})) imposta("6 off; 8 off; 57 on");
        else if (SelezioneRecord) imposta("57 on");
    } else if (tag({"ASSO", "ALIA"})) {
        rigaLegame(numero && k > 10000000, numero, k,
                   "1, 2, 3, 4, 7 on; Bis 10, Bis 11 on; Ter 12 to 17 off; Ter 18 on; Ter 19 off; Ter 20 on; "
                   "Ter 21, 22, 23 off; 57 on",
                   "1, 2, 3, 4 on; 6, 7, 8 off; 57 on");
    } else if (tag({"_GROUP"})) {
        rigaLegame(nodoPrimo() || (numero && k >= 10000000), numero, k,
                   "1, 2, 3 off; 4 on; 7 on; Bis 10, Bis 11 on; Ter 12 to 17 off; Ter 18 on; Ter 19 off; "
                   "Ter 20 on; Ter 21, 22, 23 off",
                   "4 on; 6 off; 7 on; 8 off");
    } else if (tag({"FAM"})) {
        imposta("4 on; Ter 12 off; Ter 13 off; Ter 14 on; Ter 15 off; Ter 16 on; Ter 17 off");
    } else if (tag({"SUBM", "SUBN", "HEAD", "REPO", "SOUR", "NOTE", "OBJE", "EVEN", "FAMC", "ANCI", "DESI"})) {
        if (nodoPrimo()) {
            if (AlberoTag* a = alberoAttivo()) CambiaSelezione({.id = a->TestoPrimoNodo()});
            imposta("4 on; Ter 25 on");
        } else if (tag({"EVEN"}) && (iniziaCon(tagGenitore(), "DATA") || iniziaCon(tagGenitore(), "SOUR"))) {
            EventoComeValore = true;
            imposta("4 off");
        } else if (!campo(pronto)) {
            const bool immagine = immagineVisualizzabile(IdCollegato);
            if (tag({"OBJE"}) && immagine && iniziaCon(SelezioneScelta[0], "I")) imposta("55 on");
            imposta("4 on; Ter 25 on");
        }
        imposta("Ter 12 to 17 off");
    } else if (tag({"_GPART"})) {
        if (uguali(TagDaPrefisso(IdCollegato).toString(), QStringLiteral("INDI"))) imposta("1, 2, 3 on; 57 on");
        imposta("4 on; 6 on; Bis 11 off; 7 on");
    } else {
        if ((tag({"WIFE"}) && !chiaveTesto("20000000")) || (tag({"HUSB"}) && !chiaveTesto("10000000"))) {
            imposta("6 on; 7 off");
        } else if (tag({"CHIL", "WIFE", "HUSB"})) {
            imposta("1, 2, 3, 4 on; 6 on; 57 on");
        } else if (tag({"ADOP"})) {
            if (iniziaCon(tagGenitore(), "FAMC")) {
                EventoComeValore = true;
                imposta("4 off");
            }
            imposta("6 on");
        } else if (tag({"_HIST"})) {
            imposta("4 on");
        } else {
            imposta("6 on");
        }
        imposta("Ter 12 to 17 off");
    }
}

// Table C: a chart tree.
void tabellaC() {
    imposta("1, 2, 3, 4 on; 6 off; 7 on; 8 off; Bis 10 on");
    imposta(FonteSelezione == 2 || FonteSelezione == 3 ? "50 on" : "50 off");
    imposta("54 on; 55 off");
}

// The items that act on a row.
constexpr const char* kVociDiRiga = "1, 2, 3, 4, 6, 7, 8, 9, 50, 54, 55, 57 off";

// The active window is a tag tree with no row highlighted: a click on its empty space took
// the highlight away, and the selection the program holds is no row of it.
bool alberoSenzaRiga() {
    if (TipoFinestraAttiva != 2 || FormAttiva != Vista::Albero) return false;
    const AlberoTag* a = AlberoAttivo();
    return a && !a->HaNodoSelezionato();
}

void alberoAttivoMenu(bool& pronto) {
    if (FormAttiva == Vista::Albero) {
        tabellaA(pronto);
        if (FonteSelezione == 4) tabellaB(pronto);
        else tabellaC();
        ContestoMenu = 6;
    } else if (FormAttiva == Elenco(TipoRecord::Indi) || FormAttiva == Elenco(TipoRecord::Fam)) {
        imposta(ListaVuota == 0 ? "Sel 1 on, 54 on, 55 off" : "Sel 1 off, 54 off, 55 off");
        imposta("Sel 2 on");
        ContestoMenu = 12;
    } else {
        imposta(ListaVuota == 0 ? "Sel 1 on" : "Sel 1 off");
        ContestoMenu = 13;
    }
}

// ---- mnuAlberoFn's steps ------------------------------------------------------------------

// The date dialog through its own opener, called directly, on the selection in modo:
// TipoSelettore stays as it was. Its outcome goes on as ApriFinestraRecord hands it: a date
// saved into the archive leaves it changed. Returns the cancelled flag the dialog gave, if
// it gave one.
std::optional<quint8> mostraData(ModoFinestra modo) {
    const Apritore& apri = Apritori()[14];
    if (!apri) {
        FinestraNonDisponibile(NomeFinestra(Editor(TipoRecord::Data)));
        return std::nullopt;
    }
    const EsitoFinestra esito = apri(AperturaSelezione(modo, IdCorrente));
    RiportaEsito(esito);
    return esito.annullato;
}



// What an item leaves for the menu's follow-up: whether it was recorded as the item that
// waits for a pick (false when it left at once), whether it ended cancelled as its steps
// returned it (none: done), and the action it prepared (none: the follow-up opens what was
// prepared before the item ran).
struct EsitoVoce {
    bool registrata = true;
    std::optional<quint8> annullato;
    std::optional<AzioneInAttesa> azione;
};

// An item that finished its work: nothing follows it.
const EsitoVoce kConclusa{true, 1};
// An item that stopped at once (refused or declined).
const EsitoVoce kFermata{false, 1};

EsitoVoce coda() {
    if (MenuPrincipale) MenuPrincipale->AggiornaBarraStato();
    ImpostaAzioneSuScelta(false);
    return kConclusa;
}

void avviso(int messaggio, quint8 icona) {
    Chiedi({.testo = messaggio, .icona = icona});
}

// Before items 1 to 4: the record the selected link stands for becomes current. False
// when the linked person no longer exists (message 56).
bool reindirizza() {
    double k = 0;
    std::optional<Scelta> scelta;
    if (tag({"HUSB", "WIFE", "CHIL", "ALIA", "ASSO"})) {
        if (FormAttiva != Vista::Anteprima && chiaveNumero(&k) && k >= 10000000) {
            if (!DbArchivio) throw std::runtime_error("archive not open");
            const QVariant id = DbArchivio->Scalar(
                QStringLiteral("SELECT Individuo.IndiId FROM Individuo INNER JOIN Dati ON Individuo.IndiId = Dati.TagTesto "
                               "WHERE Dati.TagTipo = ? AND Dati.TagKey = ? AND Dati.TagIndiId = ?"),
                {TagCorrente, ChiaveCorrente.valore(), IdCorrente});
            if (id.isNull()) {
                avviso(56, 2);
                return false;
            }
            scelta = Scelta{.id = id.toString(), .tag = QStringLiteral("INDI")};
        }
    } else if (tag({"INDI"})) {
        if (FormAttiva != Vista::Principale && !SelezioneRecord && !StatoChiamante)
            scelta = Scelta{.id = IdCollegato};
    } else if (tag({"_GPART"})) {
        scelta = Scelta{.id = IdCollegato, .tag = TagDaPrefisso(IdCollegato).toString()};
    }
    if (scelta) CambiaSelezione(*scelta);
    return true;
}

EsitoVoce voceInformazioni() {
    if (EditorInCorso) {
        const QString radice = IdCorrente;
        MostraConServizio(Servizi().ApriFinestraAlbero, radice, NomeCorrente);
        if (TipoSelettore == 9) ChiamaServizio(Servizi().AlberoIndividuoRiempi, radice);
        else if (TipoSelettore == 10) ChiamaServizio(Servizi().AlberoFamigliaRiempi, radice);
        else ChiamaServizio(Servizi().AlberoSRNRiempi, radice);
    } else if (FormAttiva.UnaDi({Vista::Albero, Vista::Principale, Vista::Anteprima})) {
        // The tree opens on the linked record where the selection links one, else on
        // the current record; the opened tree makes its root current. Only a tag tree's
        // node links a record: a linked ID an earlier tree left is no choice of a nucleus
        // or a preview.
        const bool daAlbero = FormAttiva == Vista::Albero;
        if (tag({"SUBM", "SUBN", "HEAD", "REPO", "SOUR", "NOTE", "OBJE", "ANCI", "DESI", "_HIST", "_GROUP"})) {
            const bool collegato = daAlbero && !IdCollegato.isEmpty() && TipoFinestraAttiva != 0;
            const QString radice = collegato ? IdCollegato : IdCorrente;
            MostraConServizio(Servizi().ApriFinestraAlbero, radice, NomeCorrente);
            ChiamaServizio(Servizi().AlberoSRNRiempi, radice);
        } else if (tag({"FAM", "FAMC"})) {
            const bool collegato = daAlbero && iniziaCon(IdCollegato, "F");
            const QString radice = collegato ? IdCollegato : IdCorrente;
            MostraConServizio(Servizi().ApriFinestraAlbero, radice, NomeCorrente);
            ChiamaServizio(Servizi().AlberoFamigliaRiempi, radice);
        } else {
            const auto* riga = FinestreAlbero.Voce(IndiceAlbero);
            const bool collegato =
                daAlbero && AlberiAperti == 1 && !IdCollegato.isEmpty() && riga && riga->campi.vista > 41;
            const QString radice = collegato ? IdCollegato : IdCorrente;
            MostraConServizio(Servizi().ApriFinestraAlbero, radice, NomeCorrente);
            ChiamaServizio(Servizi().AlberoIndividuoRiempi, radice);
            ImpostaAzioneSuScelta(false);
        }
    }
    return coda();
}

// The editor of the record a pointer row (or a record's own row) names, by its tag; a
// source or note pointer in an editor's field is edited as text. Returns the record it
// opens when that is the linked one (a group). Browsing that follows the list opens the
// record as a whole (modo).
std::optional<QString> selettoreRecord(ModoFinestra& modo) {
    if (SelezioneSegueLista == 1) modo = ModoFinestra::Record;
    // A pointer row read to its end opens its window as the check found it: in context
    // when it is a field.
    auto perPuntatore = [&modo](quint8 tipo) -> quint8 {
        if (SelezioneRecord && !EditorInCorso) return tipo;
        const EsitoContesto contesto = ContestoSelezione();
        if (contesto.modo) modo = *contesto.modo;
        return contesto.campo ? 12 : tipo;
    };
    if (tag({"ANCI", "DESI", "SUBM"})) ImpostaTipoSelettore(6);
    else if (tag({"FAMC", "FAM"})) ImpostaTipoSelettore(10);
    else if (tag({"REPO"})) ImpostaTipoSelettore(0);
    else if (tag({"SOUR"})) ImpostaTipoSelettore(perPuntatore(1));
    else if (tag({"NOTE"})) ImpostaTipoSelettore(perPuntatore(2));
    else if (tag({"OBJE"})) ImpostaTipoSelettore(3);
    else if (tag({"_HIST"})) ImpostaTipoSelettore(4);
    else if (tag({"HEAD"})) ImpostaTipoSelettore(5);
    else if (tag({"SUBN"})) ImpostaTipoSelettore(7);
    else if (tag({"TEXT", "BLOB"})) ImpostaTipoSelettore(12);
    else if (tag({"_GROUP"})) {
        ImpostaTipoSelettore(8);
        if (iniziaCon(IdCollegato, "G")) return IdCollegato;
    }
    return std::nullopt;
}

// Any other row is an event's: selector 15 when the event mode is 0 (always so for an
// event taken as a value), otherwise 4.
void selettoreEvento() {
    if (EventoComeValore) {
        EventoComeValore = false;
        ModoEvento = 0;
    } else {
        if (!ChiamaServizio(Servizi().ImponiEvento)) ModoEvento = 0;
    }
    if (ModoEvento == 0) {
        ImpostaTipoSelettore(15);
    } else {
        ImpostaTipoSelettore(4);
    }
}

// Item 7; not recorded when it leaves at once, and cancelled when the selection's archive
// could not be opened (or as the date dialog ends). It prepares the selection's window, on
// the field in context or the record as a whole; the linked record the item opens becomes
// the current one, for the follow-up that opens its editor.
EsitoVoce voceApri() {
    const EsitoContesto contesto = ContestoSelezione();
    ModoFinestra modo = contesto.campo ? ModoFinestra::Campo : ModoFinestra::Record;
    const bool aperto = contesto.archivio;
    EsitoVoce esito{.registrata = true, .annullato = aperto ? 0 : 1, .azione = AzioneInAttesa{.modo = modo}};
    if (FormAttiva == Vista::Principale ||
        (FormAttiva == Vista::Albero && (FonteSelezione == 2 || FonteSelezione == 3))) {
        ImpostaTipoSelettore(9);
        esito.registrata = false;
        return esito;
    }
    if (FormAttiva == Vista::Anteprima) {
        IdCollegato.clear();
        CambiaSelezione({.id = IdCorrente, .tag = QStringLiteral("INDI")});
    }
    std::optional<QString> collegato;
    if (tag({"DATE"})) {
        if (aperto) {
            if (const std::optional<quint8> data = mostraData(modo)) esito.annullato = data;
            // The date is edited in its dialog: no editor follows.
            ImpostaAzioneSuScelta(false);
        }
    } else if (tag({"NAME", "SEX"})) {
        const bool altro = iniziaCon(IdCorrente, "M") || iniziaCon(IdCorrente, "H") || iniziaCon(IdCorrente, "R") ||
                           iniziaCon(IdCorrente, "G");
        ImpostaTipoSelettore(altro ? 15 : 13);
    } else if (tag({"WIFE", "CHIL", "HUSB", "INDI", "ASSO", "ALIA"})) {
        ImpostaTipoSelettore(9);
        if (iniziaCon(IdCollegato, "I")) collegato = IdCollegato;
    } else if (tag({"GIVN", "NICK", "NPFX", "NSFX", "SPFX", "SURN"})) {
        ImpostaTipoSelettore(15);
    } else if (tag({"NOTE", "OBJE", "REPO", "SOUR", "_HIST", "TEXT", "SUBM", "SUBN", "ANCI", "DESI", "HEAD", "FAM",
                    "FAMC", "BLOB", "_GROUP"})) {
        if (!aperto) return esito;
        collegato = selettoreRecord(modo);
        esito.azione = AzioneInAttesa{.modo = modo};
        // A pointer row opens the record it points to, not the record it stands in.
        if (!contesto.campo && TipoSelettore != 12) esito.azione->id = contesto.collegato;
    } else if (tag({"_GPART"})) {
        collegato = IdCollegato;
        ImpostaTipoSelettore(TipoDaTag(TagDaPrefisso(IdCollegato).toString()));
    } else if (aperto) {
        selettoreEvento();
        // The event editor works on a whole record (a historical event) only when the
        // selection is a record.
        if (TipoSelettore == 4) esito.azione->modo = SelezioneRecord ? ModoFinestra::Record : ModoFinestra::Campo;
    }
    if (collegato) CambiaSelezione({.id = *collegato});
    return esito;
}

// After a deletion that changed the archive (cambiato): the view refreshed, which ends
// the item.
EsitoVoce aggiornaVista(bool cambiato) {
    if (!cambiato) return {};
    if (TipoFinestraAttiva == 6) {
        if (MenuPrincipale) MenuPrincipale->RimuoviNodoArchivio();
        return {};
    }
    AggiornaAlberoCorrente();
    return kConclusa;
}

// Item 8.
// What a tree's row to delete is called in the question: a spouse's or a child's row names
// the person, as the editors' lists of relatives do; any other row its tag.
QString oggettoEliminato() {
    if (tag({"HUSB", "WIFE", "CHIL"}) && iniziaCon(IdCollegato, "I"))
        if (const QString nome = NomeIndividuo(IdCollegato); !nome.isEmpty()) return nome;
    return NomeTag(TagCorrente);
}

EsitoVoce voceElimina() {
    const bool archivio = TipoFinestraAttiva == 6;
    if (TipoFinestraAttiva == 0 || TipoFinestraAttiva == 7) {
        const EsitoScrittura esito = EliminaRecord(IdCorrente);
        ImpostaAzioneSuScelta(false);
        // A list on show that followed the deletion lowered the archive's changed flag: it
        // needs no other refresh.
        EsitoVoce voce = aggiornaVista(esito.modificato && ArchivioModificato == 1);
        if (!voce.annullato) voce.annullato = ComeFlag(esito);
        return voce;
    }
    if (TipoFinestraAttiva != 2 && !archivio) return {.annullato = 0};
    if (!archivio && FonteSelezione == 4 && nodoPrimo()) {
        const EsitoScrittura esito = EliminaRecord(IdCorrente);
        ImpostaAzioneSuScelta(false);
        return {.annullato = ComeFlag(esito)};
    }
    const bool proprio = chiaveTesto("10000000") || chiaveTesto("20000000");
    if (tag({"NAME", "SEX"}) && (archivio || (FonteSelezione == 4 && proprio))) {
        avviso(11, 2);
        return kFermata;
    }
    // The item goes with everything under it, for good: Enter answers no.
    if (Chiedi({.testo = 52, .icona = 3, .pulsanti = {6, 7},
                .parametri = {archivio ? NomeCorrente : oggettoEliminato()}, .predefinito = 1}) == 7)
        return kFermata;
    const qint32 chiave = qint32(ChiaveCorrente.toLongLong());
    const bool coniugeProprio = (!tag({"HUSB"}) || chiaveTesto("10000000")) && (!tag({"WIFE"}) || chiaveTesto("20000000"));
    EsitoScrittura esito;
    // An unlink from a family changes what the view shows unless the selection follows a
    // list, which shows it; a row deleted always does.
    bool cambiato = true;
    if (tag({"FAM", "HUSB", "WIFE", "CHIL"}) && (archivio || coniugeProprio)) {
        QString famiglia = IdCorrente;
        QString persona;
        esito = ScollegaDaFamiglia(IdCorrente, famiglia, persona, TagCorrente, true, 0);
        cambiato = SelezioneSegueLista != 1;
    } else {
        // A fixed row refused ends a menu action waiting for a pick.
        if (RigaProtetta(IdCorrente, chiave)) ImpostaAzioneSuScelta(false);
        esito = InformazioniElimina(IdCorrente, chiave, 0);
    }
    // A refused deletion changed nothing, and the item ends done, nothing following it.
    if (Rifiutata(esito)) return {true, 0};
    EsitoVoce voce = aggiornaVista(cambiato);
    if (!voce.annullato) voce.annullato = 0;
    return voce;
}

// Item 50: the report of the selection. The relations report of a record is the item's
// whole work, so nothing follows it; the other reports leave the flag as they end.
EsitoVoce voceRelazione() {
    DisabilitaPulsantiRecord();
    EsitoVoce esito;
    if (FonteSelezione == 0) {
        MostraConServizio(Servizi().ApriFinestraRelazione, 16, QString());
        ChiamaServizio(Servizi().ListaInTesto);
    } else if (FonteSelezione == 2 || FonteSelezione == 3) {
        // The compact report of the tree's root.
        const AlberoTag* a = alberoAttivo();
        const QString radice = a ? a->TagPrimoNodo() : IdCorrente;
        TipoGrafico = 4;
        const quint8 prima = LineaAlbero;
        LineaAlbero = FonteSelezione == 2 ? 0 : 1;
        struct Ripristina {
            quint8 valore;
            ~Ripristina() { LineaAlbero = valore; }
        } ripristina{prima};
        // Code 61 produces the compact chart with the set-up's choices; the item ends as
        // the chart did.
        if (const auto& grafico = Servizi().ComandoGrafico) esito.annullato = grafico(61, radice) ? 1 : 0;
        else Avviso(9701, 1);
    } else {
        MostraConServizio(Servizi().ApriFinestraRelazione, 11, QString());
        ChiamaServizio(Servizi().RelazioneLegami, IdCorrente);
        esito = kConclusa;
    }
    ImpostaAzioneSuScelta(false);
    return esito;
}

void voceImmagine() {
    QString id = IdCollegato;
    if (immagineVisualizzabile(id)) {
        CambiaImmagineAlberoDaMenu(IdCorrente, qint32(ChiaveCorrente.toLongLong()));
    } else {
        avviso(623, 1);
        ValoreLavoro = Variante(QVariant::fromValue<qint16>(0));
        InContesto = false;
    }
}

void voceInfoRapide() {
    if (!MenuPrincipale) return;
    const bool premuto = MenuPrincipale->PulsantePremuto(26);
    MenuPrincipale->ImpostaPulsante(26, !premuto, premuto ? 41 : 32);
    MenuPrincipale->SpuntaVoce(QStringLiteral("mnuAlberoItem"), 56, !premuto);
}

// Empties and refills the nucleus window for its own person.
void rifaiNucleo() {
    SvuotaListeNucleo();
    const auto* riga = FinestrePrincipali.Voce(IndicePrincipale);
    ChiamaServizio(Servizi().PrincipaleRiempi, riga ? riga->campi.persona : IdCorrente);
}

// Rebuilds the active chart tree for its record.
void rifaiGrafico() {
    AlberoTag* a = AlberoAttivo();
    if (!a) return;
    a->Svuota();
    // The chart is drawn again for the person it was opened for.
    const auto* riga = FinestreAlbero.Voce(IndiceAlbero);
    const QString radice = riga ? riga->campi.id : IdCorrente;
    IndiceLavoro = IndiceAlbero;
    ChiamaServizio(Servizi().AlberoLavoro, radice, 0, FonteSelezione == 3);
}

// Item 90: the reorder dialog's outcome (cancelled also when it is not there) is the
// item's.
quint8 voceMuovi() {
    const bool annullato = ChiediConServizio(Servizi().MostraSposta, EsitoFinestra{.annullato = 1}).Annullato();
    if (!annullato) {
        if (TipoFinestraAttiva == 5) {
            avviso(617, 1);
        } else if (FonteSelezione == 1) {
            rifaiNucleo();
        } else if (FonteSelezione == 2 || FonteSelezione == 3) {
            rifaiGrafico();
        } else if (FonteSelezione == 4) {
            AggiornaAlberoCorrente();
        }
    }
    ImpostaAzioneSuScelta(false);
    return annullato ? 1 : 0;
}

// An item that links a record: it is picked first in the list of its kind.
AzioneInAttesa scegli(int voce, quint8 tipo) {
    ImpostaTipoSelettore(tipo);
    return {.sceltaInElenco = true,
            .legame = {.codice = quint8(voce), .selettore = tipo, .elenco = tipo, .collegato = IdCollegato}};
}

// Item 10: the name is edited where it stands, as a new row of the selection (or, in a
// tag tree, a row of the tag the dictionary gives).
std::optional<AzioneInAttesa> voceNome() {
    NomeNonPersona = tag({"NAME", "INDI"}) ? 0 : 1;
    if (TipoFinestraAttiva == 0 || TipoFinestraAttiva == 1) FormAttiva = Elenco(TipoRecord::Indi);
    if ((TipoFinestraAttiva == 2 || TipoFinestraAttiva == 6) && (FonteSelezione == 4 || FonteSelezione == 5))
        ImpostaTipoSelettore(11);
    return AzioneInAttesa{.modo = ModoFinestra::NuovaRiga};
}

// The items that pick a record with the selector of a kind: their range and the selector.
struct VoceScelta {
    int da, a;
    quint8 selettore;
};
constexpr VoceScelta kVociScelta[] = {{14, 14, 9}, {18, 18, 2}, {19, 19, 3}, {20, 20, 1}, {21, 21, 0},
                                      {22, 22, 6}, {23, 23, 7}, {24, 24, 4}, {30, 37, 9}, {38, 41, 10},
                                      {42, 47, 9}, {48, 49, 6}, {94, 95, 8}};

// An item that picks a record: the selector set for it, and the pick it prepares; the
// family items also mark a family pick on. Nothing for any other item.
std::optional<AzioneInAttesa> voceScelta(int voce) {
    for (const VoceScelta& v : kVociScelta) {
        if (voce < v.da || voce > v.a) continue;
        const AzioneInAttesa azione = scegli(voce, v.selettore);
        if (v.selettore == 10) FamigliaDaSelettore = true;
        return azione;
    }
    return std::nullopt;
}

// Runs the item; what it leaves for the menu's follow-up (VoceAzioneSuScelta and the
// cancelled flag).
EsitoVoce esegui(int voce) {
    if (voce >= 1 && voce <= 4) {
        CambiaSelezione({.fonte = quint8(voce)});
        if (!reindirizza()) return kFermata;
    }
    switch (voce) {
    case 1:
        MostraConServizio(Servizi().ApriFinestraPrincipale);
        ChiamaServizio(Servizi().PrincipaleRiempi, IdCorrente);
        return coda();
    case 2:
    case 3:
        MostraConServizio(Servizi().ApriFinestraAlbero, IdCorrente, NomeCorrente);
        ChiamaServizio(Servizi().AlberoLavoro, IdCorrente, 0, voce == 3);
        return coda();
    case 4: return voceInformazioni();
    case 7: return voceApri();
    case 8: return voceElimina();
    case 9:
        return {.annullato = ApriFinestraRecord(TipoRecord::Tipo(TipoSelettore), AperturaSelezione(ModoFinestra::Nuovo, IdCorrente)).annullato};
    case 10: return {.azione = voceNome()};
    case 50: return voceRelazione();
    // Items that finish their work themselves leave no follow-up to open a window.
    case 52:
        MostraConServizio(Servizi().MostraOpzioni);
        ImpostaAzioneSuScelta(false);
        break;
    case 54: {
        // The bookmark's cancelled flag is the item's; without the command, cancelled.
        const auto& marca = Servizi().CambiaMarcatura;
        std::optional<quint8> annullato = 1;
        if (marca) annullato = marca();
        else FinestraNonDisponibile(NomeFinestraServizio(&marca));
        ImpostaAzioneSuScelta(false);
        return {.registrata = true, .annullato = annullato};
    }
    case 55:
        voceImmagine();
        return kConclusa;
    case 56:
        voceInfoRapide();
        ImpostaAzioneSuScelta(false);
        break;
    case 90: return {.annullato = voceMuovi()};
    default: return {.azione = voceScelta(voce)};
    }
    return {};
}

// The list window of the current kind, by its name.
QString finestraElenco() {
    if (FormAttiva == Elenco(TipoRecord::Fam)) return NomeFinestra(FormAttiva);
    return NomeFinestra(Elenco(TipoRecordCorrente));
}

void rifaiVista() {
    switch (FonteSelezione) {
    case 1: rifaiNucleo(); break;
    case 2:
    case 3: rifaiGrafico(); break;
    case 4: AggiornaAlberoCorrente(); break;
    default: break;
    }
}

// The follow-up of a popup over a browsing window: opens what the item prepared (azione)
// unless the item ended cancelled.
void seguito(const AzioneInAttesa& azione, bool annullato) {
    if (SoloSottomenu == 1) return;
    if (!annullato && AzioneSuScelta) {
        if (VoceAzioneSuScelta == 10 && FonteSelezione != 4) SceltaInContesto = 1;
        EsitoFinestra esito;
        if (!azione.sceltaInElenco) {
            esito = ApriFinestraPreparata(TipoRecord::Tipo(TipoSelettore), azione);
        } else if (const auto& scegli = Servizi().ApriElencoSelezione) {
            // The list keeps the link the item started, whatever pick runs meanwhile.
            Apertura apertura = AperturaVoce(azione);
            apertura.scelta = azione.legame;
            esito = scegli(TipoRecord::Tipo(TipoSelettore), apertura);
        } else {
            FinestraNonDisponibile(NomeFinestra(Elenco(TipoSelettore)));
            esito.annullato = 1;
        }
        if (!esito.Annullato() && esito.Modificato()) rifaiVista();
    } else {
        ImpostaAzioneSuScelta(true);
    }
}

}  // namespace

bool ArrangiaMenuAlbero() {
    const bool senzaRiga = alberoSenzaRiga();
    if (!senzaRiga) LeggiSelezione();
    EventoComeValore = false;
    // The node's check (campo) says what this arranging prepared, if anything.
    if (MenuPrincipale) MenuPrincipale->ImpostaAzioneArrangiata(std::nullopt);
    if (senzaRiga) {
        // No row to read or check, so nothing to report missing: the menu shows with the
        // items that act on a row greyed.
        imposta("Ter 18, Ter 19, Ter 20 on; 57 off");
        imposta(kVociDiRiga);
        ContestoMenu = 6;
        return true;
    }
    bool pronto = true;
    passoMuovi(pronto);
    if (TipoFinestraAttiva == 5) return pronto;
    imposta("Ter 18, Ter 19, Ter 20 on; 57 off");
    switch (TipoFinestraAttiva) {
    case 0: elencoAttivo(); break;
    case 1: nucleoAttivo(); break;
    case 2: alberoAttivoMenu(pronto); break;
    default: break;
    }
    return pronto;
}

EsitoMenu mnuAlberoFn(int voce) {
    EsitoMenu risultato;
    std::optional<quint8> annullato;
    try {
        const EsitoVoce esito = esegui(voce);
        if (esito.registrata) ImpostaVoceAzioneSuScelta(quint8(voce));
        risultato.azione = esito.azione;
        annullato = esito.annullato;
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("mnuAlberoFn"), 0);
        // A command that failed half-way must not have its follow-up open what it prepared.
        annullato = 1;
    }
    // What the item's steps returned is its outcome; the procedure leaves it in the shared
    // flag the system names as it ends, and reads nothing back from there.
    risultato.annullato = annullato.value_or(0) == 1;
    EsitoAnnullato = risultato.annullato ? 1 : 0;
    return risultato;
}

EsitoMenu MostraMenuContesto(quint8& SoloAzione, const EsitoMenu& voce) {
    // The outcome the follow-up goes by: the popup's item's, else the command's run before.
    EsitoMenu esito = voce;
    // What the follow-up opens: the item's action, else what was prepared before.
    auto preparata = [&esito] {
        if (esito.azione) return *esito.azione;
        if (MenuPrincipale && MenuPrincipale->AzioneArrangiata()) return *MenuPrincipale->AzioneArrangiata();
        return AzioneInAttesa{};
    };
    try {
        auto popup = [&](const char* menu, const QString& finestra) {
            if (SoloAzione != 0 || !MenuPrincipale) return;
            if (std::optional<EsitoMenu> scelta = MenuPrincipale->MostraPopup(QString::fromLatin1(menu), finestra)) {
                esito.annullato = scelta->annullato;
                if (scelta->azione) esito.azione = std::move(scelta->azione);
            }
        };
        switch (ContestoMenu) {
        case 1:
            popup("mnuAlbero", NomeFinestra(Elenco(TipoRecord::Indi)));
            FuoriMenuContesto = 0;
            break;
        case 2:
            popup("mnuAlbero", finestraElenco());
            FuoriMenuContesto = 0;
            break;
        case 3:
        case 5: popup("mnuSeleziona", NomeFinestra(Elenco(TipoRecord::Indi))); break;
        case 6:
            popup("mnuAlbero", NomeFinestra(Vista::Domo));
            seguito(preparata(), esito.annullato);
            break;
        case 7:
        case 8:
        case 9:
            if (SoloAzione == 0) SoloSottomenu = 1;
            popup("mnuArchivio", NomeFinestra(Vista::Domo));
            if (SoloSottomenu == 0) {
                if (!esito.annullato) ApriElencoDaMenu(TipoRecord::Tipo(TipoSelettore), preparata());
            }
            break;
        case 12:
        case 13:
            if (SoloAzione != 0) break;
            popup("mnuSeleziona", TipoSelettore == 9    ? NomeFinestra(Elenco(TipoRecord::Indi))
                                  : TipoSelettore == 10 ? NomeFinestra(Elenco(TipoRecord::Fam))
                                                        : NomeFinestra(Elenco(TipoRecordCorrente)));
            // The item chosen over an editor runs once the popup has closed, and decides.
            if (EditorInCorso && SoloSottomenu == 0) {
                if (const auto& scelta = Servizi().mnuSelezionaFn) {
                    if (const std::optional<quint8> annullato = scelta(VoceSelezionaInAttesa)) esito.annullato = *annullato == 1;
                } else {
                    FinestraNonDisponibile(NomeFinestraServizio(&scelta));
                }
            }
            break;
        default: break;
        }
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("MostraMenuContesto"), 0);
    }
    esito.azione = preparata();
    return esito;
}

Apertura AperturaSelezione(ModoFinestra modo, const QString& id) {
    return {.modo = modo, .id = id, .tag = TagCorrente, .chiave = ChiaveCorrente, .chiamante = -1};
}

Apertura AperturaVoce(const AzioneInAttesa& azione) {
    return AperturaSelezione(azione.modo, azione.id.isEmpty() ? IdCorrente : azione.id);
}

EsitoFinestra ApriFinestraPreparata(TipoRecord::Tipo tipo, const AzioneInAttesa& azione) {
    return ApriFinestraRecord(tipo, AperturaVoce(azione));
}

void ApriElencoDaMenu(TipoRecord::Tipo tipo, const AzioneInAttesa& azione) {
    if (!ChiamaServizio(Servizi().ApriElencoSelezione, tipo, AperturaVoce(azione)))
        FinestraNonDisponibile(NomeFinestra(Elenco(tipo)));
}

void AzzeraMenuAlbero() {
    EventoComeValore = false;
    SceltaInContesto = 0;
    ListaVuota = 0;
    ModoEvento = 0;
    VoceSelezionaInAttesa = 0;
    FamigliaDaSelettore = false;
    ValoreLavoro = Variante();
    if (MenuPrincipale) MenuPrincipale->ImpostaAzioneArrangiata(std::nullopt);
}

}  // namespace stirpo
