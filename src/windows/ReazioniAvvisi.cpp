#include "windows/ReazioniAvvisi.h"

#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Famiglie.h"
#include "store/Testi.h"
#include "windows/Condivise.h"
#include "windows/Elenchi.h"
#include "windows/Finestre.h"

namespace stirpo {

namespace {

constexpr int kTestoModificato = 692;
constexpr int kColonnaStatoFamiglia = 5;

bool uguale(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The families list's row of a family after a change of the family (the modes of
// ModoFamiglia); the list's toolbar follows.
void rigaFamiglia(int modo, const QString& famiglia) {
    ElencoRecord* elenco = ElencoDellArchivio(10);
    if (!elenco) return;
    if ((modo == FamigliaCreata || modo == FamigliaCreataConFiglio) && elenco->RigaDaChiave(famiglia) < 0)
        elenco->AggiungiRiga(famiglia);
    const int riga = elenco->RigaDaChiave(famiglia);
    if (riga >= 0) {
        elenco->SelezionaRiga(riga);
        if (modo == FamigliaEliminata) {
            elenco->RimuoviRiga(riga);
        } else {
            if (modo != FamigliaFigli) {
                if (modo == FamigliaConiugeTolto)
                    for (int c = 0; c <= 3; ++c) elenco->ImpostaTesto(riga, c, QString());
                for (const Coniuge& c : ConiugiFamiglia(famiglia)) {
                    const auto [prima, dopo] = DividiNome(c.nome);
                    const bool marito = uguale(c.sesso, QStringLiteral("M"));
                    if (!marito && !uguale(c.sesso, QStringLiteral("F"))) continue;
                    elenco->ImpostaTesto(riga, marito ? 0 : 2, prima);
                    elenco->ImpostaTesto(riga, marito ? 1 : 3, dopo);
                }
            }
            if (modo == FamigliaConiugeAggiunto || modo == FamigliaConiugeTolto || modo == FamigliaRiscritta ||
                modo == FamigliaFigli)
                elenco->ImpostaTesto(riga, kColonnaStatoFamiglia, VocStr(kTestoModificato));
        }
    }
    elenco->Pulsanti(elenco->NumeroRighe() > 0 ? 0 : 2);
}

// The spouse columns of a family's row after its spouses were renamed or changed sex:
// the first spouse's columns are emptied first, a second one counts only as a wife.
void coniugiFamiglia(const QString& famiglia) {
    ElencoRecord* elenco = ElencoDellArchivio(10);
    const int riga = elenco ? elenco->RigaDaChiave(famiglia) : -1;
    if (riga < 0) return;
    bool primo = true;
    for (const Coniuge& c : ConiugiFamiglia(famiglia)) {
        const auto [prima, dopo] = DividiNome(c.nome);
        const bool uomo = uguale(c.sesso, QStringLiteral("M"));
        if (primo) {
            elenco->ImpostaTesto(riga, 0, QString());
            elenco->ImpostaTesto(riga, uomo ? 0 : 2, prima);
            elenco->ImpostaTesto(riga, uomo ? 1 : 3, dopo);
            primo = false;
        } else if (uguale(c.sesso, QStringLiteral("F"))) {
            elenco->ImpostaTesto(riga, 2, prima);
            elenco->ImpostaTesto(riga, 3, dopo);
        }
    }
    elenco->ImpostaTesto(riga, kColonnaStatoFamiglia, VocStr(kTestoModificato));
}

// Kind of a list window from a record ID's letter (kinds 0 to 8), -1 for the others.
int tipoDaLettera(const QString& id) {
    static const QString lettere = QStringLiteral("RSNOEHMCG");
    return id.isEmpty() ? -1 : int(lettere.indexOf(id[0].toUpper()));
}

void togliRiga(ElencoRecord* elenco, const QString& id) {
    const int riga = elenco->RigaDaChiave(id);
    if (riga >= 0) elenco->RimuoviRiga(riga);
}

// The row of a deleted record leaves its list, found by its key, never by the
// selection. A list on show needs no refill for it.
void aggiornaElenco(ElencoRecord* elenco, const QString& id, bool mostrato, int pulsanteVuoto) {
    if (mostrato) ArchivioModificato = 0;
    togliRiga(elenco, id);
    if (elenco->NumeroRighe() == 0 && !elenco->PulsanteAbilitato(pulsanteVuoto)) elenco->Pulsanti(2);
}

void recordEliminato(int tipo, const QString& id) {
    // The individual list keeps its own rows.
    if (tipo == 9) return;
    // The list of the current list context, as the deletion was asked from it.
    const int contesto = TipoRecordCorrente;
    if (ElencoRecord* elenco = contesto <= 8 ? ElencoCaricato(contesto) : nullptr) {
        aggiornaElenco(elenco, id, StatoElenchi[size_t(contesto)] == 1, 5);
        AzioneSuScelta = false;
        return;
    }
    AlberoTag* albero = AlberoInLavoro();
    if (AlberiAperti == 1 && albero && albero->InUso())
        if (ElencoRecord* elenco = ElencoCaricato(tipoDaLettera(id))) togliRiga(elenco, id);
}

void svuotaNucleo() {
    if (FinestraNucleo* nucleo = NucleoAttivo())
        for (int i = 0; i <= 6; ++i) nucleo->SvuotaLista(i);
}

class Reazioni : public OsservatoreAvvisi {
public:
    void FamigliaCambiata(int modo, const QString& famiglia) override { rigaFamiglia(modo, famiglia); }

    void RecordCambiato(int tipo, const QString& id, CambioRecord cambio) override {
        switch (cambio) {
        case CambioRecord::Creato:
        case CambioRecord::Nome:
        case CambioRecord::Sesso:
            break;
        case CambioRecord::Coniugi:
            if (tipo == 10) coniugiFamiglia(id);
            break;
        case CambioRecord::Eliminato:
            recordEliminato(tipo, id);
            break;
        case CambioRecord::Parenti:
            svuotaNucleo();
            break;
        }
    }

    // The individuals list steps aside: before the chooser of families when it is the
    // active window, and after a couple is made when it is the top of the window stack.
    void LegameInCorso(FaseLegame fase) override {
        if (fase == FaseLegame::Scelta) {
            if (StatoElenchi[9] == 1 && ElencoIndividui && uguale(NomeFinestraAttiva(), QStringLiteral("fmSelIndi")))
                ElencoIndividui->Disattiva();
            return;
        }
        if (EditorInCorso && !PilaFinestre.empty() && uguale(PilaFinestre.back().nome, QStringLiteral("fmSelIndi")))
            if (ElencoRecord* elenco = ElencoCaricato(9)) elenco->Disattiva();
    }

    // The archive tree and the status bar show every archive and the current one: they
    // are rebuilt once, after the change, not after each step of it.
    // The list windows forget their rows of the archive themselves.
    void ArchivioRicaricato(const QString&, bool cambiato) override {
        if (!cambiato) return;
        if (const auto& riempi = AgganciArchivio().AlberoGeneraleRiempi) riempi();
        if (const auto& barra = AgganciArchivio().AggiornaBarraStato) barra();
    }
};

}  // namespace

OsservatoreAvvisi& ReazioniFinestre() {
    static Reazioni r;
    return r;
}

}  // namespace stirpo
