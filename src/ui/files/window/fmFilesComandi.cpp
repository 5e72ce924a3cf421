// The file window's commands on the rows selected in its list (OutMenu1_MenuItemClick):
// every command locks the window, works through the selected rows and ends with the
// window unlocked and listed again.
#include "files/Condivise.h"
#include "ui/files/window/fmFiles.h"

#include "files/ControlloArchivio.h"
#include "files/CopiaArchivio.h"
#include "files/DimensioneTesto.h"
#include "files/OperazioniFile.h"
#include "ui/windows/widgets/AlberoCartelle.h"
#include "gedcom/GedcomControlla.h"
#include "gedcom/GedcomImporta.h"
#include "platform/presenter/Presenter.h"
#include "shell/ComandiMenu.h"
#include "shell/Condivise.h"
#include "shell/OggettiInserisci.h"
#include "shell/ServiziSistema.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/Domanda.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "ui/transfer/widgets/fmImpex.h"
#include "windows/Attivazione.h"
#include "windows/Avvisi.h"

#include <QApplication>
#include <QFileInfo>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace stirpo {

namespace {

void Eventi() { presenter().yield(); }

// The name of a new archive, without extension: asked until it is a plain file name;
// false for an empty answer or a cancel.
bool ChiediNomeArchivio(QString& nome) {
    for (;;) {
        InputRequest r;
        r.prompt = VocStr(324);
        r.title = QStringLiteral("Radicario");
        nome.clear();
        if (!presenter().input(r, &nome) || nome.isEmpty()) return false;
        bool valido = NomeFileValido(nome) && nome != QLatin1String(".") && nome != QLatin1String("..");
        for (QChar c : nome)
            if (c.unicode() < 32) valido = false;
        if (valido) return true;
        Chiedi({.testo = 88, .icona = 2});
    }
}

void GedImportaVero(quint8 tipo, QString& fileGed, QString& archivio, bool silenzioso, const QString& fase) {
    GedImporta(tipo, fileGed, archivio, silenzioso, fase);
}

LavoriFinestraFile LavoriVeri() {
    return {GedImportaVero, [](const QString& archivio) { Verifiche(archivio); },
            [](QWidget* parent, quint8 codice, const QString& file) { ApriImpex(parent, codice, file); }};
}

}  // namespace

LavoriFinestraFile& LavoriFiles() {
    static LavoriFinestraFile lavori = LavoriVeri();
    return lavori;
}

void RipristinaLavoriFiles() { LavoriFiles() = LavoriVeri(); }

// The object and chart files of the selection open with one program: the one the desktop
// gives the first selected file, or, without one, the program the user picks. Each file
// is handed to it as its one argument; a file that is itself a program is never run.
void fmFiles::ApriConUnProgramma() {
    int prima = -1;
    for (int i = 0; i < NumeroRighe() && prima < 0; ++i)
        if (RigaSelezionata(i)) prima = i;
    if (prima < 0) return;
    QString programma = EseguibileAssociato(CartellaRiga(prima) + NomeRiga(prima));
    if (programma.isEmpty()) {
        Chiedi({.testo = 773, .icona = 2});
        FileRequest r;
        r.title = VocStr(1201);
        r.folder = QStringLiteral("/usr/bin");
        r.filter = QStringLiteral("Programmi|*");
        if (!presenter().chooseFile(r, &programma) || programma.isEmpty()) return;
    }
    const int righe = NumeroRighe();
    for (int i = 0; i < righe; ++i) {
        if (!RigaSelezionata(i)) continue;
        const QString p = CartellaRiga(i) + NomeRiga(i);
        if (FileEseguibile(p)) {
            Chiedi({.testo = 10780, .icona = 2, .parametri = {p}});
        } else {
            AvviaProgramma(programma, p);
        }
        Eventi();
    }
}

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
        Chiedi({.testo = 1981, .parametri = {LavoroInCorso.titolo ? VocStr(LavoroInCorso.titolo) : QString()}});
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
                    if (Chiedi({.testo = 52, .icona = 3, .pulsanti = {6, 7}, .parametri = {p}}) == 6)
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
            int riga = -1;
            for (int i = 0; i < righe; ++i)
                if (RigaSelezionata(i)) {
                    ++scelte;
                    if (riga < 0) riga = i;
                }
            if (scelte > 1) {
                Chiedi({.testo = 662});
            } else if (scelte == 1) {
                CodiceOperazione = 151;
                ChiediFileImpex();
                if (EsitoAnnullato == 0) {
                    ImpostaDidascalia(VocStr(654) + QStringLiteral(" - ") + VocStr(686) + QStringLiteral(" GEDCOM - ") +
                                      percorso(riga));
                    LavoriFiles().ApriImpex(this, 151, FileImpex);
                }
            }
        } else if (e("RdbImporta/EsportaImporta da Rdb") || e("RdbImporta/EsportaEsporta da Rdb")) {
            const bool importa = e("RdbImporta/EsportaImporta da Rdb");
            CodiceOperazione = importa ? 153 : 154;
            ChiediFileImpex();
            if (EsitoAnnullato == 0) {
                if (!QFileInfo(FileImpex).isFile()) {
                    // An export writes into a new archive; an import needs one to read.
                    if (importa) EsitoAnnullato = 1;
                    else NuovoArchivio(FileImpex, false, 0);
                }
                if (EsitoAnnullato == 0) LavoriFiles().ApriImpex(this, CodiceOperazione, FileImpex);
            }
        } else if (e("RdbImporta/EsportaImporta da GEDCOM")) {
            CodiceOperazione = 50;
            ChiediFileImpex();
            if (EsitoAnnullato == 0) {
                int ultima = -1;
                for (int i = 0; i < righe; ++i)
                    if (RigaSelezionata(i)) ultima = i;
                QString archivio;
                for (int i = 0; i < righe; ++i) {
                    if (!RigaSelezionata(i)) continue;
                    archivio = percorso(i);
                    const QString fase = i == ultima ? QStringLiteral("Ultimo") : QStringLiteral("Primo");
                    ImpostaDidascalia(VocStr(654) + QStringLiteral(" - ") + VocStr(685) + QStringLiteral(" GEDCOM - ") +
                                      archivio);
                    QString ged = FileImpex;
                    LavoriFiles().GedImporta(8, ged, archivio, true, fase);
                    Eventi();
                }
                if (!archivio.isEmpty()) {
                    AggiornaAlberoCorrente();
                    EsitoAnnullato = 1;
                    LavoriFiles().Verifiche(archivio);
                }
            }
        } else if (e("GEDCOMEsporta in Rdb")) {
            int ultima = -1;
            for (int i = 0; i < righe; ++i)
                if (RigaSelezionata(i)) ultima = i;
            QString archivio;
            for (int i = 0; i < righe; ++i) {
                if (!RigaSelezionata(i)) continue;
                // The first file asks the archive; the others go into the same one.
                const QString fase = archivio.isEmpty() ? QString()
                                     : i == ultima      ? QStringLiteral("Ultimo")
                                                        : QStringLiteral("Primo");
                QString ged = percorso(i);
                ImpostaDidascalia(VocStr(654) + QStringLiteral(" - ") + VocStr(685) + QStringLiteral(" GEDCOM - ") + ged);
                LavoriFiles().GedImporta(8, ged, archivio, true, fase);
                Eventi();
            }
            if (!archivio.isEmpty()) LavoriFiles().Verifiche(archivio);
        } else if (e("RdbNuovo")) {
            QString nome;
            if (ChiediNomeArchivio(nome)) {
                CartellaCorrente = DirList->CartellaSelezionata();
                if (!CartellaCorrente.endsWith(QLatin1Char('/'))) CartellaCorrente += QLatin1Char('/');
                const QString file = CartellaCorrente + nome + QStringLiteral(".rdb");
                // An archive of that name is replaced only when the user says so.
                bool scrivi = true;
                if (QFileInfo::exists(file)) {
                    scrivi = Chiedi({.testo = 84, .icona = 3, .pulsanti = {6, 7}, .parametri = {file}}) == 6;
                }
                if (scrivi) NuovoArchivio(file, false, 0);
                CercaFiles();
                Interruzione = 0;
            }
        } else if (e("TestiApri") || e("GEDCOMApri") || e("CestinoApri")) {
            for (int i = 0; i < righe; ++i) {
                if (!RigaSelezionata(i)) continue;
                const QString p = percorso(i);
                if (NomeRiga(i).right(3).compare(QLatin1String("ged"), Qt::CaseInsensitive) == 0) {
                    Chiedi({.testo = 323, .parametri = {p}});
                }
                if (ElaboratoreTestiScelto.isEmpty()) {
                    ApriConProgramma(p);
                } else if (BuonFile(ElaboratoreTestiScelto, false, false, true)) {
                    AvviaProgramma(ElaboratoreTestiScelto, p);
                }
                Eventi();
            }
        } else if (e("OggettiApri") || e("SVGApri")) {
            ApriConUnProgramma();
        } else if (e("OggettiInserisci")) {
            OggettiInserisci(*this);
        }
    } catch (const std::exception& ex) {
        ImpostaErrore(ex);
        SegnalaErrore(QStringLiteral("OutMenu1_MenuItemClick"), 0);
    }
    AggiornaElenco();
}

}  // namespace stirpo
