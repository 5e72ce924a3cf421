#include "shell/PopBut.h"

#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "store/Finestre.h"
#include "store/TipiFinestre.h"
#include "windows/Condivise.h"

#include <stdexcept>

namespace stirpo {

namespace {

bool uguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// Rule T: a list with rows can be opened, and its current row ticked for deletion or
// taken back, whichever it is not yet.
void regolaSpunte(const FinestraEditor::StatoLista& l, VociPopBut& v) {
    if (l.righe <= 0) return;
    v.apri = true;
    v.elimina = !l.spuntata;
    v.annulla = !v.elimina;
}

// The text of a family box Text1(i); a box the editor lacks is a failure.
QString box(const FinestraEditor& e, int i) {
    QString t;
    if (!e.TestoControllo(QStringLiteral("Text1_%1").arg(i), &t))
        throw std::runtime_error("ArrangiaPopBut: Text1(" + std::to_string(i) + ") is missing");
    return t;
}

void riquadriFamiglia(FinestraEditor& e, VociPopBut& v) {
    v.inserisci = false;
    const int r = e.RiquadroFamiglia();
    auto imposta = [&v](int nuovo, int collega, int daArchivio, bool apri, bool elimina) {
        if (nuovo >= 0) v.nuovo = nuovo;
        if (collega >= 0) v.collega = collega;
        if (daArchivio >= 0) v.daArchivio = daArchivio;
        v.apri = apri;
        v.elimina = elimina;
    };
    if (r == 14) {
        if (box(e, 0).isEmpty() && box(e, 1).isEmpty()) return imposta(0, -1, 0, false, false);
        const FinestraEditor::StatoLista figli = e.StatoList2();
        if (figli.righe <= 0) return imposta(-1, 1, 1, false, false);
        // No child highlighted (a click on the list's empty space took the highlight away):
        // the commands on a child have none to act on, as in the list windows.
        const bool figlio = figli.corrente >= 0;
        return imposta(-1, 1, 1, figlio, figlio);
    }
    if (r < 0 || r > 13) return;
    if (!box(e, r).isEmpty()) return imposta(0, -1, 0, true, true);
    if (r <= 1 || !box(e, r / 2 - 1).isEmpty()) return imposta(-1, 1, 1, false, false);
    imposta(0, -1, 0, false, false);
}

// The editor and its control the menu opens on.
struct ControlloMenu {
    GenereFinestra form;
    QString controllo;
    int indice;
};

// A tagged control: in lists 1 to 3 a new row is inserted (or linked); other tagged
// controls insert nothing, but for a source's tag 11 and its list 3.
void regolePerTag(FinestraEditor& e, VociPopBut& v, const ControlloMenu& c, const QString& t) {
    if (t == QLatin1String("1") || t == QLatin1String("2") || t == QLatin1String("3")) {
        v.inserisci = true;
        if (EventiCollegati == 1) v.collega = true;
        if (c.form == Editor(TipoRecord::Indi) && e.StatoList1(9).righe == 0 && (c.indice == 7 || c.indice == 8)) {
            v.nuovo = v.daArchivio = true;
            v.apri = v.inserisci = false;
            v.collega = true;
        }
        regolaSpunte(e.StatoList1(c.indice), v);
        return;
    }
    v.inserisci = false;
    if (EventiCollegati == 1) v.collega = true;
    if (c.form == Editor(TipoRecord::Sour)) {
        if (t == QLatin1String("11") || c.indice == 3) {
            v.inserisci = true;
            v.collega = false;
        }
        if (!uguale(c.controllo, "Command5")) regolaSpunte(e.StatoList1(c.indice), v);
    } else if (c.form == Editor(TipoRecord::Indi) && uguale(c.controllo, "Command1")) {
        regolaSpunte(e.StatoList1(c.indice), v);
    }
}

// The editors of records: a family's members, a person's relatives, the deleted rows'
// list.
void regoleRecord(FinestraEditor& e, VociPopBut& v, const ControlloMenu& c) {
    if (c.form == Editor(TipoRecord::Fam) &&
        (uguale(c.controllo, "Command4") || uguale(c.controllo, "Text1") || uguale(c.controllo, "List2"))) {
        riquadriFamiglia(e, v);
    } else if (c.form == Editor(TipoRecord::Indi) && (uguale(c.controllo, "Command4") || uguale(c.controllo, "ListView2"))) {
        // A relative is a person, never an inline sub-record: a new one is always linked
        // (choice 11), whatever the setting for linked events left from an earlier menu.
        v.inserisci = false;
        v.collega = true;
        const ListaVoci* l = e.ListView2(c.indice);
        if (l && l->NumeroVoci() > 0) v.apri = v.elimina = true;
    } else if (uguale(c.controllo, "Command5")) {
        v.nuovo = v.daArchivio = v.apri = false;
        const FinestraEditor::StatoLista l = e.StatoListView1();
        if (l.righe > 0) {
            v.elimina = !l.spuntata;
            v.annulla = l.spuntata;
        }
    }
}

// The header and the submission: their pointers to other records.
void regoleTesta(FinestraEditor& e, VociPopBut& v, const ControlloMenu& c) {
    if (uguale(c.controllo, "Command4")) {
        v.apri = v.elimina = !e.Label3(c.indice).isEmpty();
    } else if (c.form == Editor(TipoRecord::Head)) {
        const FinestraEditor::StatoLista l = e.StatoList1(0);
        if (l.righe <= 0) {
            v.apri = v.elimina = false;
        } else {
            v.apri = v.elimina = true;
            if (l.spuntata) {
                v.elimina = false;
                v.annulla = true;
            }
        }
    }
}

}  // namespace

void RegolePopBut(FinestraEditor& e, VociPopBut& v) {
    const ControlloMenu c{e.Genere(), e.ControlloAttivo(), e.IndiceControlloAttivo()};

    SoloSottomenu = 1;
    v.nuovo = v.daArchivio = true;
    v.apri = v.elimina = v.annulla = false;
    v.stampaVisibile = v.validaVisibile = false;
    v.eliminaVisibile = v.annullaVisibile = true;

    const QString t = e.TagControlloAttivo().trimmed();
    if (!t.isEmpty()) regolePerTag(e, v, c, t);
    if (c.form != Editor(TipoRecord::Subn) && c.form != Editor(TipoRecord::Head)) regoleRecord(e, v, c);
    else regoleTesta(e, v, c);
}

}  // namespace stirpo
