// The file window's commands on the rows selected in its list (OutMenu1_MenuItemClick):
// every command locks the window, works through the selected rows and ends with the
// window unlocked and listed again.
#include "files/Condivise.h"
#include "ui/files/window/fmFiles.h"

#include "files/ControlloArchivio.h"
#include "files/CopiaArchivio.h"
#include "files/DimensioneTesto.h"
#include "gedcom/GedcomControlla.h"
#include "gedcom/GedcomImporta.h"
#include "platform/presenter/Presenter.h"
#include "shell/ComandiMenu.h"
#include "shell/Condivise.h"
#include "shell/OggettiInserisci.h"
#include "shell/ServiziSistema.h"
#include "store/Archivio.h"
#include "store/Avvisi.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Messaggi.h"
#include "store/OperazioniFile.h"
#include "store/Testi.h"
#include "ui/transfer/widgets/fmImpex.h"
#include "ui/windows/widgets/AlberoCartelle.h"
#include "windows/Attivazione.h"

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

namespace {

QString percorso(const fmFiles& f, int riga) { return f.CartellaRiga(riga) + f.NomeRiga(riga); }

void didascalia(fmFiles& f, const QString& testo, const QString& p) {
    f.ImpostaDidascalia(VocStr(654) + QStringLiteral(" - ") + testo + QStringLiteral(" - ") + p);
}

// Calls fai(path) for each selected row.
template <typename F>
void perSelezionate(const fmFiles& f, F&& fai) {
    const int righe = f.NumeroRighe();
    for (int i = 0; i < righe; ++i)
        if (f.RigaSelezionata(i)) fai(percorso(f, i));
}

// The last selected row, -1 when none is.
int ultimaSelezionata(const fmFiles& f) {
    int ultima = -1;
    for (int i = 0; i < f.NumeroRighe(); ++i)
        if (f.RigaSelezionata(i)) ultima = i;
    return ultima;
}

// The object and chart files of the selection open with one program: the one the desktop
// gives the first selected file, or, without one, the program the user picks. Each file
// is handed to it as its one argument; a file that is itself a program is never run.
void apriConUnProgramma(fmFiles& f, const QString&) {
    int prima = -1;
    for (int i = 0; i < f.NumeroRighe() && prima < 0; ++i)
        if (f.RigaSelezionata(i)) prima = i;
    if (prima < 0) return;
    QString programma = EseguibileAssociato(percorso(f, prima));
    if (programma.isEmpty()) {
        Chiedi({.testo = 773, .icona = 2});
        FileRequest r;
        r.title = VocStr(1201);
        r.folder = QStringLiteral("/usr/bin");
        r.filter = QStringLiteral("Programmi|*");
        if (!presenter().chooseFile(r, &programma) || programma.isEmpty()) return;
    }
    perSelezionate(f, [&](QString p) {
        if (FileEseguibile(p)) Chiedi({.testo = 10780, .icona = 2, .parametri = {p}});
        else AvviaProgramma(programma, p);
        Eventi();
    });
}

// An old copy, a file of the trash or an archive's backup goes back where it came from.
void recupera(fmFiles& f, const QString&) {
    perSelezionate(f, [&](QString p) {
        QString destinazione;
        didascalia(f, VocStr(102), p);
        const quint8 modo = p.right(4).compare(QLatin1String(".old"), Qt::CaseInsensitive) == 0 ? 32 : 30;
        // A cancelled folder or a failed copy does not stop the next row.
        ChiediPercorsoArchivio(modo, ChiaveEsportazioneFiles, true, p, destinazione);
        Eventi();
    });
}

// The archives' backup (the objects asked about first, each archive to the folder asked; a
// cancel stops the run), then the objects' backup when wanted; the objects' backup alone,
// with its question, for "Back up Oggetti".
void backUp(fmFiles& f, const QString& chiave) {
    QString ultimo;
    if (chiave.compare(QLatin1String("RdbBack up/RecuperaBack up Rdb"), Qt::CaseInsensitive) == 0) {
        // The object files are asked about before the archives are copied.
        const bool oggetti = ChiediCopiaOggetti(1);
        bool continua = true;
        CodiceOperazione = 140;
        const int righe = f.NumeroRighe();
        for (int i = 0; i < righe && continua; ++i) {
            if (!f.RigaSelezionata(i)) continue;
            QString p = percorso(f, i);
            QString destinazione;
            didascalia(f, VocStr(101), p);
            continua = ChiediPercorsoArchivio(0, ChiaveEsportazioneFiles, true, p, destinazione);
            ultimo = p;
            Eventi();
        }
        if (continua && oggetti) {
            CodiceOperazione = 141;
            CopiaOggettiArchivio(1, true, ultimo);
        }
        return;
    }
    CodiceOperazione = 141;
    CopiaApriArchivio(1, true, ultimo);
}

void recuperaOggetti(fmFiles& f, const QString&) {
    CodiceOperazione = 133;
    QString primo = f.NumeroRighe() > 0 ? percorso(f, 0) : QString();
    CopiaApriArchivio(33, true, primo);
}

// The archive jobs run on each selected file in turn; one refused or failed does not
// stop the next.
template <typename F>
void perArchivio(const fmFiles& f, F&& fai) {
    perSelezionate(f, [&](QString p) { fai(p); });
}

void clona(fmFiles& f, const QString&) {
    perArchivio(f, [&](QString& p) {
        f.ImpostaDidascalia(VocStr(674) + QStringLiteral(" - ") + p);
        ClonaArchivio(p);
        Interruzione = 0;
    });
    f.CercaFiles();
}

void compatta(fmFiles& f, const QString&) {
    perArchivio(f, [&](QString& p) {
        f.ImpostaDidascalia(VocStr(98) + QStringLiteral(" - ") + p);
        CompattaArchivio(p, true);
        Interruzione = 0;
    });
}

void controllaArchivio(fmFiles& f, const QString&) {
    perArchivio(f, [&](QString& p) {
        didascalia(f, VocStr(105), p);
        bool trovato = false;
        RdbControlla(true, p, true, trovato);
        Eventi();
    });
}

void aggiorna(fmFiles& f, const QString&) {
    perArchivio(f, [&](QString& p) {
        f.ImpostaDidascalia(VocStr(690) + QStringLiteral(" - ") + p);
        ApriData(p);
        Interruzione = 0;
    });
}

void lunghezzaTesti(fmFiles& f, const QString&) {
    perArchivio(f, [&](QString& p) {
        f.ImpostaDidascalia(VocStr(654) + QStringLiteral(" - ") + VocStr(668) + QStringLiteral(" - ") + VocStr(675) +
                            QStringLiteral(" - ") + p);
        CambiaDimensioneTesto(p, 0);
        Eventi();
    });
}

void controllaGedcom(fmFiles& f, const QString&) {
    perArchivio(f, [&](QString& p) {
        didascalia(f, VocStr(105), p);
        GedControlla(true, p, true);
        Eventi();
    });
}

// One selected file deleted, after the question for a plain file; an archive through
// EliminaArchivio, which asks its own. True when it is gone.
bool eliminaFile(const QString& chiave, QString p) {
    if (chiave.compare(QLatin1String("CestinoElimina"), Qt::CaseInsensitive) == 0 ||
        p.right(3).compare(QLatin1String("rdb"), Qt::CaseInsensitive) != 0) {
        // A file deleted, not moved to the trash: Enter answers no.
        if (Chiedi({.testo = 52, .icona = 3, .pulsanti = {6, 7}, .parametri = {p}, .predefinito = 1}) != 6)
            return false;
        return OperazioneFile(QStringLiteral("Cancella"), p, QString(), false, true).Esito == 0;
    }
    const bool fatto = EliminaArchivio(p) && !QFileInfo::exists(p);
    if (fatto) AvvisaArchivio(p);
    return fatto;
}

void elimina(fmFiles& f, const QString& chiave) {
    // Rows leave the list as their files go: the walk reads the count each time.
    for (int i = 0; i < f.NumeroRighe(); ++i) {
        if (!f.RigaSelezionata(i)) continue;
        const QString p = percorso(f, i);
        didascalia(f, VocStr(125), p);
        if (eliminaFile(chiave, p)) {
            delete f.ListView1->takeTopLevelItem(i);
            --i;
            Eventi();
        }
    }
    if (f.ListView1->topLevelItemCount() > 0 && f.ListView1->selectedItems().isEmpty())
        f.ListView1->topLevelItem(0)->setSelected(true);
}

// One archive, exactly, is exported to the GEDCOM file asked.
void esportaGedcom(fmFiles& f, const QString&) {
    int scelte = 0;
    int riga = -1;
    for (int i = 0; i < f.NumeroRighe(); ++i)
        if (f.RigaSelezionata(i)) {
            ++scelte;
            if (riga < 0) riga = i;
        }
    if (scelte > 1) {
        Chiedi({.testo = 662});
        return;
    }
    if (scelte == 0) return;
    CodiceOperazione = 151;
    if (!f.ChiediFileImpex()) return;
    f.ImpostaDidascalia(VocStr(654) + QStringLiteral(" - ") + VocStr(686) + QStringLiteral(" GEDCOM - ") +
                        percorso(f, riga));
    LavoriFiles().ApriImpex(&f, 151, f.FileImpex);
}

void trasferisciRdb(fmFiles& f, const QString& chiave) {
    const bool importa = chiave.compare(QLatin1String("RdbImporta/EsportaImporta da Rdb"), Qt::CaseInsensitive) == 0;
    CodiceOperazione = importa ? 153 : 154;
    if (!f.ChiediFileImpex()) return;
    if (!QFileInfo(f.FileImpex).isFile()) {
        // An export writes into a new archive; an import needs one to read.
        if (importa || !NuovoArchivio(f.FileImpex, false, 0)) return;
    }
    LavoriFiles().ApriImpex(&f, CodiceOperazione, f.FileImpex);
}

// The GEDCOM file asked is imported into each selected archive.
void importaGedcom(fmFiles& f, const QString&) {
    CodiceOperazione = 50;
    if (!f.ChiediFileImpex()) return;
    const int ultima = ultimaSelezionata(f);
    QString archivio;
    const int righe = f.NumeroRighe();
    for (int i = 0; i < righe; ++i) {
        if (!f.RigaSelezionata(i)) continue;
        archivio = percorso(f, i);
        const QString fase = i == ultima ? QStringLiteral("Ultimo") : QStringLiteral("Primo");
        f.ImpostaDidascalia(VocStr(654) + QStringLiteral(" - ") + VocStr(685) + QStringLiteral(" GEDCOM - ") + archivio);
        QString ged = f.FileImpex;
        LavoriFiles().GedImporta(8, ged, archivio, true, fase);
        Eventi();
    }
    if (archivio.isEmpty()) return;
    AggiornaAlberoCorrente();
    LavoriFiles().Verifiche(archivio);
}

// The selected GEDCOM files go into one archive: the first file asks it.
void gedcomInRdb(fmFiles& f, const QString&) {
    const int ultima = ultimaSelezionata(f);
    QString archivio;
    const int righe = f.NumeroRighe();
    for (int i = 0; i < righe; ++i) {
        if (!f.RigaSelezionata(i)) continue;
        const QString fase = archivio.isEmpty() ? QString()
                             : i == ultima      ? QStringLiteral("Ultimo")
                                                : QStringLiteral("Primo");
        QString ged = percorso(f, i);
        f.ImpostaDidascalia(VocStr(654) + QStringLiteral(" - ") + VocStr(685) + QStringLiteral(" GEDCOM - ") + ged);
        LavoriFiles().GedImporta(8, ged, archivio, true, fase);
        Eventi();
    }
    if (!archivio.isEmpty()) LavoriFiles().Verifiche(archivio);
}

// A new archive in the folder chosen in the tree; one of that name is replaced only when
// the user says so.
void nuovoRdb(fmFiles& f, const QString&) {
    QString nome;
    if (!ChiediNomeArchivio(nome)) return;
    f.CartellaCorrente = f.DirList->CartellaSelezionata();
    if (!f.CartellaCorrente.endsWith(QLatin1Char('/'))) f.CartellaCorrente += QLatin1Char('/');
    const QString file = f.CartellaCorrente + nome + QStringLiteral(".rdb");
    bool scrivi = true;
    if (QFileInfo::exists(file)) scrivi = Chiedi({.testo = 84, .icona = 3, .pulsanti = {6, 7}, .parametri = {file}}) == 6;
    if (scrivi) NuovoArchivio(file, false, 0);
    f.CercaFiles();
    Interruzione = 0;
}

// Texts open in the chosen word processor, else in the desktop's program.
void apriTesti(fmFiles& f, const QString&) {
    perSelezionate(f, [&](QString p) {
        if (p.right(3).compare(QLatin1String("ged"), Qt::CaseInsensitive) == 0) Chiedi({.testo = 323, .parametri = {p}});
        if (ElaboratoreTestiScelto->isEmpty()) {
            ApriConProgramma(p);
        } else if (BuonFile(ElaboratoreTestiScelto, false, false, true)) {
            AvviaProgramma(ElaboratoreTestiScelto, p);
        }
        Eventi();
    });
}

void inserisciOggetti(fmFiles& f, const QString&) { OggettiInserisci(f); }

// The commands by their words (kind, command, submenu), compared without regard to case.
struct ComandoFile {
    const char* chiave;
    void (*esegui)(fmFiles& f, const QString& chiave);
};
constexpr ComandoFile kComandiFile[] = {
    {"OldRecupera", recupera},
    {"CestinoRecupera", recupera},
    {"RdbBack up/RecuperaRecupera Rdb", recupera},
    {"RdbBack up/RecuperaBack up Rdb", backUp},
    {"RdbBack up/RecuperaBack up Oggetti", backUp},
    {"RdbBack up/RecuperaRecupera Oggetti", recuperaOggetti},
    {"RdbClona", clona},
    {"RdbCompatta e Ripara", compatta},
    {"RdbControlla", controllaArchivio},
    {"RdbAggiorna", aggiorna},
    {"RdbLunghezza Testi", lunghezzaTesti},
    {"GEDCOMControlla", controllaGedcom},
    {"OldElimina", elimina},
    {"TestiElimina", elimina},
    {"RdbElimina", elimina},
    {"CestinoElimina", elimina},
    {"SVGElimina", elimina},
    {"OggettiElimina", elimina},
    {"RdbImporta/EsportaEsporta verso GEDCOM", esportaGedcom},
    {"RdbImporta/EsportaImporta da Rdb", trasferisciRdb},
    {"RdbImporta/EsportaEsporta da Rdb", trasferisciRdb},
    {"RdbImporta/EsportaImporta da GEDCOM", importaGedcom},
    {"GEDCOMEsporta in Rdb", gedcomInRdb},
    {"RdbNuovo", nuovoRdb},
    {"TestiApri", apriTesti},
    {"GEDCOMApri", apriTesti},
    {"CestinoApri", apriTesti},
    {"OggettiApri", apriConUnProgramma},
    {"SVGApri", apriConUnProgramma},
    {"OggettiInserisci", inserisciOggetti},
};

}  // namespace

void fmFiles::OutMenu1_MenuItemClick(const QString& Tipo, const QString& Voce, const QString& Sottovoce) {
    ultimoComando_ = {Tipo, Voce, Sottovoce};
    const QString chiave = Tipo + Voce + Sottovoce;
    // Archive jobs wait while another long job runs.
    if (LavoroInCorso.inCorso) {
        Chiedi({.testo = 1981, .parametri = {LavoroInCorso.titolo ? VocStr(LavoroInCorso.titolo) : QString()}});
        return;
    }
    BloccaControlli();
    try {
        for (const ComandoFile& c : kComandiFile) {
            if (chiave.compare(QLatin1String(c.chiave), Qt::CaseInsensitive) != 0) continue;
            c.esegui(*this, chiave);
            break;
        }
    } catch (const std::exception& ex) {
        ImpostaErrore(ex);
        SegnalaErrore(QStringLiteral("OutMenu1_MenuItemClick"), 0);
    }
    AggiornaElenco();
}

}  // namespace stirpo
