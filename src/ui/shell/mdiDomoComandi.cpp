// The main window's File and Help commands, the menu dispatch and the file named on the
// command line.

#include "files/Condivise.h"
#include "files/ControlloArchivio.h"
#include "gedcom/Condivise.h"
#include "gedcom/GedcomControlla.h"
#include "gedcom/GedcomImporta.h"
#include "platform/NonCopiabile.h"
#include "platform/desktop/Processi.h"
#include "platform/presenter/Presenter.h"
#include "platform/registry/Registro.h"
#include "shell/AlberoArchivi.h"
#include "shell/ComandiMenu.h"
#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/Guida.h"
#include "shell/Impostazioni.h"
#include "shell/MenuAlbero.h"
#include "shell/RaccogliOggetti.h"
#include "shell/ServiziSistema.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Messaggi.h"
#include "store/OperazioniFile.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "ui/reports/fmOggi.h"
#include "ui/reports/fmRelArc.h"
#include "ui/shell/fmAbout.h"
#include "ui/shell/mdiDomo.h"
#include "ui/transfer/widgets/fmImpex.h"
#include "ui/windows/fmGuida.h"
#include "windows/Attivazione.h"
#include "windows/Condivise.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenu>
#include <QTabBar>
#include <QTreeWidget>

namespace stirpo {

namespace {

// What a menu item that no handler takes answers: text 9701, not available in this version.
void NonDisponibile() { Avviso(9701, 1); }

// The busy state around a command, unless a list or tree runs its own popup.
class Occupazione : NonCopiabile {
public:
    Occupazione() : attiva_(FuoriMenuContesto == 1) {
        if (attiva_) ImpostaAttesa(true);
    }
    ~Occupazione() {
        if (attiva_) ImpostaAttesa(false);
    }

private:
    bool attiva_ = false;
};

}  // namespace

void mdiDomo::VoceScelta(const QString& matrice, int indice) {
    if (matrice == QLatin1String("mnuArchivioItem")) mnuArchivioItem_Click(indice);
    else if (matrice == QLatin1String("mnuArchivioItem4")) mnuArchivioItem4_Click(indice);
    else if (matrice == QLatin1String("mnuArchivioItem5")) mnuArchivioItem5_Click(indice);
    else if (matrice == QLatin1String("mnuAiutoItem")) mnuAiutoItem_Click(indice);
    else if (matrice == QLatin1String("mnuFinestraItem")) mnuFinestraItem_Click(indice);
    else if (matrice == QLatin1String("mnuLinguaItem")) mnuLinguaItem_Click(indice);
    else if (matrice == QLatin1String("mnuCalendarioItem")) mnuCalendarioItem_Click(indice);
    else if (matrice == QLatin1String("mnuCalendarioItemBis")) mnuCalendarioItemBis_Click(indice);
    else if (matrice == QLatin1String("mnuCalendarioItemTer")) mnuCalendarioItemTer_Click(indice);
    else if (VoceSceltaComandi(matrice, indice)) return;
    else NonDisponibile();
}

void mdiDomo::ProntoLavoro() {
    // While a long job runs nothing may touch an archive or start another job.
    if (!LavoroInCorso()) return;
    for (int i : {1, 2, 3, 4, 5, 6, 7, 14, 15, 18, 19}) Voce(QStringLiteral("mnuArchivioItem"), i)->setEnabled(false);
    for (int i : {1, 2, 3}) {
        Voce(QStringLiteral("mnuArchivioItem4"), i)->setEnabled(false);
        Voce(QStringLiteral("mnuArchivioItem5"), i)->setEnabled(false);
    }
}

void mdiDomo::mnuArchivio_Click() {
    SoloSottomenu = 1;
    if (auto* dock = qobject_cast<QDockWidget*>(Picture1()->parentWidget()); dock && !dock->isVisible()) dock->show();
    if (stirpo::SchedaPrincipale != 0) {
        stirpo::SchedaPrincipale = 0;
        TabStrip1->setCurrentIndex(0);
        TreeView1->setFocus();
        AggiornaBarraStato();
    }
    // The commands are on again unless the node or a running job turns them off.
    for (int i : {1, 2, 7, 14, 15}) Voce(QStringLiteral("mnuArchivioItem"), i)->setEnabled(true);
    for (int i : {3}) {
        Voce(QStringLiteral("mnuArchivioItem4"), i)->setEnabled(true);
        Voce(QStringLiteral("mnuArchivioItem5"), i)->setEnabled(true);
    }
    if (FuoriMenuContesto == 1) SelezionaMenuArchivio();
    ProntoLavoro();
}

void mdiDomo::mnuArchivioItem_Click(int Index) {
    if (Index == 8 || Index == 9 || Index == 11 || Index == 12) return;
    SoloSottomenu = 0;
    ImpostaAzioneSuScelta(Index == 1);
    {
        Occupazione attesa;
        const bool concluso = mnuArchivioFn(Index);
        // The follow-up opens the list or editor the entry asked for: always after
        // "Apri archivio parziale", after the others only on the archive tree's choice.
        const bool seguito = Index == 1 || (Index < 22 && Index != 17 &&
                                            FormAttiva == Vista::Albero &&
                                            FonteSelezione == 5);
        if (FuoriMenuContesto == 1 && seguito) {
            quint8 soloAzione = 1;
            MostraMenuContesto(soloAzione, {.annullato = concluso});
        }
    }
}

bool mdiDomo::mnuArchivioFn(int item) {
    bool concluso = false;
    try {
        const std::optional<bool> albero = ComandoAlberoArchivi(item);
        concluso = albero ? *albero : ComandoFuoriLavoro(item);
    } catch (const std::exception& e) {
        // An unexpected failure is reported, never passed over in silence.
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("mnuArchivioFn"), 0);
        concluso = true;
    }
    // A command that finished its work leaves nothing for the menu's follow-up to open.
    EsitoVoce().annullato = concluso;
    return concluso;
}

std::optional<bool> mdiDomo::ComandoAlberoArchivi(int item) {
    switch (item) {
    case 1:
        ApriArchivioParziale();
        return false;
    case 2:
        if (NuovoArchivio(QString(), false, 0)) ArchivioNuovoCorrente();
        return true;
    case 5:
        // The copy closed the archives: the menu's follow-up opens nothing.
        ClonaArchivio(QString());
        return true;
    case 6:
        registry::SaveSetting(AppImpostazioni, SezioneGenerale, QStringLiteral("arc"), ArchivioCorrente);
        ArchivioPredefinito = ArchivioCorrente;
        Chiedi({.testo = 87, .parametri = {ArchivioCorrente}});
        return true;
    case 7:
        AggiornaArchivi();
        return true;
    case 14:
    case 15:
        if (ScegliCartellaDati(item == 14)) {
            AlberoGeneraleRiempi();
            AggiornaBarraStato();
        }
        return true;
    case 23:
        close();
        return false;
    case 50:
        return ImportaGedcom();
    default:
        return std::nullopt;
    }
}

void mdiDomo::ApriArchivioParziale() {
    const QTreeWidgetItem* n = TreeView1->currentItem();
    const QTreeWidgetItem* padre = n ? n->parent() : nullptr;
    if (!padre || padre->data(0, Qt::UserRole).toString() == QLatin1String("K0")) return;
    if (QAction* a = Voce(QStringLiteral("mnuAlberoItemBis"), 10)) a->setEnabled(false);
    ImpostaSelezioneSegueLista(1);
    SceltaInContesto = 0;
    // The dictionary node opens the plain dictionary.
    if (TagCorrente.compare(QLatin1String("TAG"), Qt::CaseInsensitive) == 0) TagsDaMenu = true;
    TipoFinestraAttiva = 0;
}

bool mdiDomo::ComandoFuoriLavoro(int item) {
    // None of these starts while a long job runs.
    if (LavoroInCorso()) return false;
    switch (item) {
    case 52: {
        QString file;
        GedControlla(false, file, false);
        return true;
    }
    case 19:
        ApriRelazioneCompleta(this);
        return true;
    case 18:
        ApriCronologia(this);
        return true;
    case 3:
        EliminaArchivioScelto();
        return true;
    case 4: {
        QString percorso;
        CompattaArchivio(percorso, false);
        return true;
    }
    case 55:
        ControllaArchivioScelto();
        return true;
    case 51:
    case 53:
    case 54:
        CodiceOperazione = quint8(item);
        ComandoImpex(this, item);
        return true;
    case 16:
        RaccogliOggetti();
        return true;
    default:
        return false;
    }
}

void mdiDomo::EliminaArchivioScelto() {
    QString percorso;
    if (EliminaArchivio(percorso)) {
        // The tree is read again from the folders: the node in hand after the deletion's
        // own refresh may be another archive, still on disk.
        ArchivioCorrente.clear();
        AlberoGeneraleRiempi();
        EsistenzaArchivi();
        AggiornaBarraStato();
    }
}

void mdiDomo::ControllaArchivioScelto() {
    // The check may leave another archive current; the one chosen before comes back
    // unless the tree still lists the new one.
    const QString prima = ArchivioCorrente;
    QString percorso;
    bool trovato = false;
    RdbControlla(false, percorso, false, trovato);
    if (!NodoArchivio(ArchivioCorrente)) ArchivioCorrente = prima;
}

void mdiDomo::ArchivioNuovoCorrente() {
    const QString nuovo = ArchivioCorrente;
    // The view in front would make its own archive current again at its next activation,
    // which the focus coming back from the name's dialog brings: the views step back.
    mdiArea_->setActiveSubWindow(nullptr);
    TreeView1->setFocus();
    presenter().yield();
    ArchivioCorrente = nuovo;
    AlberoGeneraleRiempi();
    if (QTreeWidgetItem* n = NodoArchivio(nuovo)) TreeView1->setCurrentItem(n);
    ArchivioCorrente = nuovo;
    ApriData(nuovo);
    EsistenzaArchivi();
    AggiornaBarraStato();
}

void mdiDomo::AggiornaArchivi() {
    const QTreeWidgetItem* n = TreeView1->currentItem();
    const QString archivio = ArchivioCorrente;
    const QString nodo = n ? n->data(0, Qt::UserRole).toString() : QString();
    AlberoGeneraleRiempi();
    if (!archivio.isEmpty()) {
        if (QTreeWidgetItem* trovato = NodoArchivio(archivio)) {
            TreeView1->setCurrentItem(trovato);
            ArchivioCorrente = PercorsoDaNodo();
        }
    } else {
        // No current archive before: a folder or kind node selected stays without one.
        for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == nodo) TreeView1->setCurrentItem(*it);
        ArchivioCorrente.clear();
    }
    AggiornaBarraStato();
}

bool mdiDomo::ImportaGedcom() {
    if (LavoroInCorso()) return false;
    // The file first: the two questions (check the archive? check the file?) come once
    // there is a file to import, and each is asked once.
    // The file goes into the archive current when the command was chosen, whatever
    // window comes back to the front as each of the dialogs below closes.
    QString archivio = ArchivioCorrente;
    QString file = ScegliFileGedcom(archivio);
    if (file.isEmpty() || !QFileInfo(file).isFile()) return true;
    // The archive the file goes into is offered a check and repair first.
    if (!archivio.isEmpty()) Verifiche(archivio);
    const bool controlla = Chiedi({.testo = 279, .icona = 3, .pulsanti = {6, 7}}) == 6;
    if (!archivio.isEmpty()) ArchivioCorrente = archivio;
    // The check writes its report into a report window of its own and the import goes
    // on with the same file; a check that cannot read the file has said why.
    if (controlla && !GedControlla(true, file, true)) return true;
    const bool cambiato = CambiaArchivio([&] {
        GedImporta(2, file, archivio, false, controlla ? QStringLiteral("Ultimo") : QStringLiteral("Primo"));
    });
    AvvisaImportazioneConclusa(archivio);
    // The import's "archive reloaded" notice has refilled the tree and the status bar:
    // an import that changed the archive is finished.
    return cambiato;
}

// The main window's one archive-changed flag. It learns that an archive changed from the
// change notices alone: a job that writes an archive (an import, a copy) ends with one
// "archive reloaded" saying whether it changed it (store/Avvisi.h), which the window hears
// while it lives. The flag is cleared as a job starts and read as it ends, here, where
// the outcome becomes the main window's refresh; nothing else of the window keeps one.
bool mdiDomo::CambiaArchivio(const std::function<void()>& lavoro) {
    cambioArchivio_.cambiato = false;
    lavoro();
    return cambioArchivio_.cambiato;
}

void mdiDomo::mnuAiutoFn(int item) {
    const QString sito = SenzaSeparatoreFinale(
        registry::GetSetting(AppImpostazioni, SezioneGenerale, QStringLiteral("sito")).trimmed());
    auto apri = [&sito](const QString& pagina) {
        if (sito.isEmpty()) {
            Avviso(9702, 1);
            return;
        }
        desktop::Start(QStringLiteral("xdg-open"), {sito + pagina});
    };
    switch (item) {
    case 1:
        MostraGuida(PaginaIndiceGuida);
        break;
    case 2: {
        fmAbout about(this);
        about.exec();
        break;
    }
    case 4:
        apri(QStringLiteral("/RadiInst.exe"));
        break;
    case 5:
        apri(CodiceLingua == QLatin1String("2") ? QStringLiteral("/stirpoen.htm") : QStringLiteral("/stirpo.htm"));
        break;
    case 6:
        apri(QStringLiteral("/PHP/scrivicrea.php"));
        break;
    default:
        break;
    }
}

void mdiDomo::LineaComando(bool& gestito) {
    try {
        const QString percorso = lineaComando_.trimmed();
        if (percorso.isEmpty()) return;
        const bool gedcom = QFileInfo(percorso).suffix().compare(QLatin1String("ged"), Qt::CaseInsensitive) == 0;
        const int r = Chiedi({.testo = 232, .icona = 3, .pulsanti = {gedcom ? 12 : 2, 13, 14},
                              .parametri = {percorso}});
        if (gedcom && r == 12) {
            if (ElaboratoreTestiScelto->isEmpty() || !QFileInfo(ElaboratoreTestiScelto).isFile()) {
                Chiedi({.testo = 17});
                return;
            }
            Chiedi({.testo = 323, .parametri = {percorso}});
            // The path is the program's one argument, never part of a command line.
            AvviaProgramma(ElaboratoreTestiScelto, percorso);
            gestito = true;
        } else if (gedcom && r == 13) {
            QString file = percorso;
            QString archivio;
            const QString prima = ArchivioCorrente;
            const bool cambiato = CambiaArchivio([&] { GedImporta(3, file, archivio, false, QString()); });
            AvvisaImportazioneConclusa(archivio);
            AggiornaAlberoCorrente();
            // The status bar follows the archive the import changed, or the one it chose
            // and opened before the user stopped it.
            if (cambiato || ArchivioCorrente != prima) AggiornaBarraStato();
            gestito = true;
            if (!ArchivioCorrente.isEmpty()) Verifiche(ArchivioCorrente);
        } else if (gedcom && r == 14) {
            QString file = percorso;
            GedControlla(true, file, false);
            gestito = true;
        } else if (!gedcom && r == 14) {
            Verifiche(percorso);
            gestito = true;
        } else if (!gedcom && r == 13) {
            CodiceOperazione = ImpexDaArchivio;
            ApriImpex(this, ImpexDaArchivio, percorso);
            gestito = true;
        }
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("LineaComando"), 0);
    }
}

}  // namespace stirpo
