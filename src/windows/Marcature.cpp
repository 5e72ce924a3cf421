#include "windows/Marcature.h"

#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "store/NomiTag.h"
#include "store/RigheTag.h"
#include "store/TipiFinestre.h"
#include "windows/Attivazione.h"
#include "windows/Condivise.h"
#include "windows/Finestre.h"
#include "windows/RigheSelettore.h"

#include <optional>

namespace stirpo {

namespace {

bool uguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// Step 1 ends here without a row to toggle.
struct Fermo {};

// The list of a kind, loaded and showing the current archive, with the row of a key
// selected; otherwise messages 21 and 22 or, for a key it lacks, nothing at all.
void selezionaRiga(int tipo, const QString& chiave) {
    ElencoRecord* e = ElencoCaricato(tipo);
    if (!e) {
        Avviso(21, 1);
        throw Fermo{};
    }
    if (e->Archivio().compare(ArchivioCorrente, Qt::CaseInsensitive) != 0) {
        Avviso(22, 1);
        throw Fermo{};
    }
    const int r = e->RigaDaChiave(chiave);
    if (r < 0) throw Fermo{};
    e->SelezionaRiga(r);
}

// The record kind of a tag tree's record node.
int tipoDelRecord() {
    for (const char* t : {"_HIST", "HIST", "EVEN"})
        if (uguale(TagCorrente, t)) return TipoRecord::Even;
    for (const char* t : {"_GROUP", "GROUP"})
        if (uguale(TagCorrente, t)) return TipoRecord::Group;
    const quint8 tipo = TipoDaTag(TagCorrente);
    return tipo <= TipoRecord::Fam ? tipo : 0;
}

// How step 1 ended.
enum class Passo {
    Avanti,     // on to the toggle of a list row
    Fine,       // the procedure ends here: no tree, or the tag itself marked
    Rifiutato,  // the mark row was refused: the procedure ends as done, with the flag clear
};

// Step 1: the kind whose list row was chosen, none when no row was chosen.
Passo scegliRiga(std::optional<int>& scelto) {
    const bool albero = FormAttiva == Vista::Albero;
    if (albero && FonteSelezione == 4) {
        AlberoTag* t = AlberoAttivo();
        if (!t) return Passo::Fine;
        const QString tag = t->TagSelezionato();
        if (uguale(tag, "INDI")) {
            selezionaRiga(9, IdCollegato);
            scelto = 9;
        } else if (uguale(tag, "FAM")) {
            selezionaRiga(10, t->ChiaveSelezionata());
            scelto = 10;
        } else if (t->SelezionatoPrimo()) {
            const int k = tipoDelRecord();
            selezionaRiga(k, t->ChiaveSelezionata());
            scelto = k;
        } else {
            // A tag inside the record: the mark is a row of the archive, added each time.
            const RigaScritta segno = SalvaTag(IdCorrente, ChiaveCorrente, true, QStringLiteral("Y"), QStringLiteral("_MARK"), 0);
            CambiaSelezione({.chiave = segno.genitore});
            if (Rifiutata(segno)) return Passo::Rifiutato;
            AggiornaAlberoCorrente();
            return Passo::Fine;
        }
    } else if (albero && FonteSelezione == 5) {
        // Chosen in the archive tree: no row of a list stands for it.
    } else if (albero || FormAttiva == Vista::Principale || FormAttiva == Vista::Anteprima) {
        selezionaRiga(9, SelezioneScelta[0]);
        scelto = 9;
    }
    return Passo::Avanti;
}

// Step 2: toggles the state column of the selected row of the list of kind k.
void commuta(int k) {
    ElencoRecord* e = ElencoCaricato(k);
    if (!e) return;
    const int r = e->RigaSelezionata();
    if (r < 0) return;
    const int colonna = ColonnaStato(k);
    const QString s = e->Testo(r, colonna);
    if (s.isEmpty()) {
        e->ImpostaTesto(r, colonna, NomeTag(QStringLiteral("_MARK")));
    } else if (uguale(s, "Marcato") || uguale(s, "Marked")) {
        if (ChiediSiNo(12)) e->ImpostaTesto(r, colonna, QString());
    } else if ((uguale(s, "Nuovo") || uguale(s, "New")) && k != 9) {
        if (ChiediSiNo(12)) e->ImpostaTesto(r, colonna, NomeTag(QStringLiteral("_MARK")));
    }
}

}  // namespace

std::optional<quint8> CambiaMarcatura() {
    std::optional<int> scelto;
    if (!EditorInCorso) {
        try {
            switch (scegliRiga(scelto)) {
            case Passo::Fine: return std::nullopt;
            case Passo::Rifiutato: return 0;
            case Passo::Avanti: break;
            }
        } catch (const Fermo&) {
            return 1;
        }
    }
    int k = TipoRecordCorrente;
    if (EditorInCorso && !PilaFinestre.empty() && PilaFinestre.back().tipoRecord) k = *PilaFinestre.back().tipoRecord;
    else if (scelto) k = *scelto;
    commuta(k);
    return 1;
}

}  // namespace stirpo
