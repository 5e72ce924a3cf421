// The file window's commands on the rows selected in its list (OutMenu1_MenuItemClick):
// every command locks the window, works through the selected rows and ends with the
// window unlocked and listed again.
#include "files/window/fmFiles.h"

#include "files/ControlloArchivio.h"
#include "files/CopiaArchivio.h"
#include "files/DimensioneTesto.h"
#include "files/OperazioniFile.h"
#include "gedcom/GedcomControlla.h"
#include "platform/presenter/Presenter.h"
#include "shell/ComandiInAttesa.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "windows/Avvisi.h"

#include <QApplication>
#include <QFileInfo>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace stirpo {

namespace {

void Eventi() { presenter().yield(); }

}  // namespace

void fmFiles::OutMenu1_MenuItemClick(const QString& Tipo, const QString& Voce, const QString& Sottovoce) {
    ultimoComando_ = {Tipo, Voce, Sottovoce};
    const QString chiave = Tipo + Voce + Sottovoce;
    auto e = [&chiave](const char* k) { return chiave.compare(QLatin1String(k), Qt::CaseInsensitive) == 0; };
    auto percorso = [this](int riga) { return CartellaRiga(riga) + NomeRiga(riga); };
    auto didascalia = [this](const QString& testo, const QString& p) {
        ImpostaDidascalia(VocStr(654) + QStringLiteral(" - ") + testo + QStringLiteral(" - ") + p);
    };
    // A command that starts from a clean flag: a compaction or check ends with it set.
    EsitoAnnullato = 0;
    // Archive jobs wait while another long job runs.
    if (LavoroInCorso.inCorso) {
        ParametroMessaggio[1] = LavoroInCorso.titolo ? VocStr(LavoroInCorso.titolo) : QString();
        CodicePulsante1 = 1;
        MostraMessaggio(1981, 1, 0);
        return;
    }
    BloccaControlli();
    try {
        const int righe = NumeroRighe();
        if (e("OldRecupera") || e("CestinoRecupera") || e("RdbBack up/RecuperaRecupera Rdb")) {
            for (int i = 0; i < righe; ++i) {
                if (!RigaSelezionata(i)) continue;
                QString p = percorso(i);
                QString destinazione;
                didascalia(VocStr(102), p);
                const quint8 modo = p.right(4).compare(QLatin1String(".old"), Qt::CaseInsensitive) == 0 ? 32 : 30;
                ChiediPercorsoArchivio(modo, ChiaveEsportazioneFiles, true, p, destinazione);
                // A cancelled folder or a failed copy does not stop the next row.
                EsitoAnnullato = 0;
                Eventi();
            }
        } else if (e("RdbBack up/RecuperaBack up Rdb") || e("RdbBack up/RecuperaBack up Oggetti")) {
            QString ultimo;
            bool continua = true;
            if (e("RdbBack up/RecuperaBack up Rdb")) {
                CodiceOperazione = 140;
                for (int i = 0; i < righe && continua; ++i) {
                    if (!RigaSelezionata(i)) continue;
                    QString p = percorso(i);
                    QString destinazione;
                    didascalia(VocStr(101), p);
                    ChiediPercorsoArchivio(0, ChiaveEsportazioneFiles, true, p, destinazione);
                    if (EsitoAnnullato == 1) {
                        EsitoAnnullato = 0;
                        continua = false;
                    }
                    ultimo = p;
                    Eventi();
                }
            }
            if (continua) {
                CodiceOperazione = 141;
                CopiaApriArchivio(1, true, ultimo);
            }
        } else if (e("RdbBack up/RecuperaRecupera Oggetti")) {
            CodiceOperazione = 133;
            QString primo = righe > 0 ? percorso(0) : QString();
            CopiaApriArchivio(33, true, primo);
        } else if (e("RdbClona") || e("RdbCompatta e Ripara") || e("RdbControlla") || e("RdbAggiorna") ||
                   e("RdbLunghezza Testi") || e("GEDCOMControlla")) {
            for (int i = 0; i < righe; ++i) {
                if (!RigaSelezionata(i)) continue;
                QString p = percorso(i);
                if (e("RdbClona")) {
                    ImpostaDidascalia(VocStr(674) + QStringLiteral(" - ") + p);
                    ClonaArchivio(p);
                    Interruzione = 0;
                } else if (e("RdbCompatta e Ripara")) {
                    ImpostaDidascalia(VocStr(98) + QStringLiteral(" - ") + p);
                    CompattaArchivio(p, true);
                    Interruzione = 0;
                } else if (e("RdbControlla")) {
                    didascalia(VocStr(105), p);
                    bool trovato = false;
                    RdbControlla(true, p, true, trovato);
                    Eventi();
                } else if (e("RdbAggiorna")) {
                    ImpostaDidascalia(VocStr(690) + QStringLiteral(" - ") + p);
                    ApriData(p);
                    Interruzione = 0;
                } else if (e("RdbLunghezza Testi")) {
                    ImpostaDidascalia(VocStr(654) + QStringLiteral(" - ") + VocStr(668) + QStringLiteral(" - ") +
                                      VocStr(675) + QStringLiteral(" - ") + p);
                    CambiaDimensioneTesto(p, 0);
                    Eventi();
                } else {
                    didascalia(VocStr(105), p);
                    GedControlla(true, p, true);
                    Eventi();
                }
                EsitoAnnullato = 0;
            }
            if (e("RdbClona")) CercaFiles();
        } else if (e("OldElimina") || e("TestiElimina") || e("RdbElimina") || e("CestinoElimina") || e("SVGElimina") ||
                   e("OggettiElimina")) {
            // Rows leave the list as their files go: the walk reads the count each time.
            for (int i = 0; i < NumeroRighe(); ++i) {
                if (!RigaSelezionata(i)) continue;
                QString p = percorso(i);
                didascalia(VocStr(125), p);
                bool fatto = false;
                if (e("CestinoElimina") || p.right(3).compare(QLatin1String("rdb"), Qt::CaseInsensitive) != 0) {
                    ParametroMessaggio[1] = p;
                    CodicePulsante1 = 6;
                    CodicePulsante2 = 7;
                    if (MostraMessaggio(52, 3, 1) == 6)
                        fatto = OperazioneFile(QStringLiteral("Cancella"), p, QString(), false, true).Esito == 0;
                } else {
                    EliminaArchivio(p);
                    fatto = EsitoAnnullato == 0 && !QFileInfo::exists(p);
                    if (fatto) AvvisaArchivio(p);
                }
                if (fatto && EsitoAnnullato == 0) {
                    delete ListView1->takeTopLevelItem(i);
                    --i;
                    Eventi();
                } else {
                    EsitoAnnullato = 0;
                }
            }
            if (ListView1->topLevelItemCount() > 0 && ListView1->selectedItems().isEmpty())
                ListView1->topLevelItem(0)->setSelected(true);
        } else if (e("RdbImporta/EsportaEsporta verso GEDCOM")) {
            int scelte = 0;
            for (int i = 0; i < righe; ++i) scelte += RigaSelezionata(i) ? 1 : 0;
            if (scelte > 1) {
                CodicePulsante1 = 1;
                MostraMessaggio(662, 1, 0);
            } else if (scelte == 1) {
                // pending: the GEDCOM export of the selected archive through fmImpex (code 151).
                Avviso(9701, 1);
            }
        } else if (!chiave.isEmpty() && chiave.compare(QLatin1String("CestinoApri"), Qt::CaseInsensitive) != 0) {
            // pending: opening files, creating an archive, the transfers and GEDCOM jobs
            // and the insertion of object records from the selected files.
            Avviso(9701, 1);
        }
    } catch (const std::exception& ex) {
        ImpostaErrore(ex);
        SegnalaErrore(QStringLiteral("OutMenu1_MenuItemClick"), 0);
    }
    AggiornaElenco();
}

}  // namespace stirpo
