// The archive commands of the main window as a user meets them in a day's work: the
// salvage of a damaged archive while windows show its records, deleting an archive in a
// fresh data folder, the commands after the search tab, new archives in one run, the
// target of a transfer and the text length in the options. The real main window, with its
// real message boxes and file dialogs answered by keys.

#include "charts/ComandoGrafico.h"
#include "charts/Condivise.h"
#include "charts/ImpostazioniGrafica.h"
#include "charts/output/Stampante.h"
#include "charts/preview/Anteprime.h"
#include "dates/Condivise.h"
#include "files/DimensioneTesto.h"
#include "forms/Schermata.h"
#include "platform/presenter/Presenter.h"
#include "platform/registry/Registro.h"
#include "shell/AlberoArchivi.h"
#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/Impostazioni.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Individui.h"
#include "store/OperazioniFile.h"
#include "store/Riscrittura.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/AperturaProva.h"
#include "support/ClicProva.h"
#include "support/DannoProva.h"
#include "support/FileProva.h"
#include "support/GedcomProva.h"
#include "support/ModaleProva.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/charts/preview/fmAnteprima.h"
#include "ui/dialogs/fmOpzioni.h"
#include "ui/lists/widgets/ListaRighe.h"
#include "ui/reports/fmRelazione.h"
#include "ui/shell/mdiDomo.h"
#include "ui/shell/widgets/PresenterFinestre.h"
#include "ui/store/fmMessaggio.h"
#include "ui/transfer/widgets/fmImpex.h"
#include "ui/views/fmPrincipale.h"
#include "ui/windows/widgets/FinestraVista.h"
#include "windows/Condivise.h"
#include "windows/FinestreRelazione.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QSlider>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <deque>
#include <functional>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// Lets the window system run until fatto holds, at most ms milliseconds.
bool aspetta(const std::function<bool()>& fatto, int ms = 3000) {
    QElapsedTimer t;
    t.start();
    while (!fatto() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return fatto();
}

// The user at the keyboard: each modal window the program shows is answered as it
// shows, with keys: a path typed into a file dialog and Enter, a name typed into an
// input box and Enter, the next keys of the list on a message box (Enter when the list
// is empty). Every window met is written down. A file dialog that comes back (its own
// question was answered no) is cancelled with Esc; any other window with Esc.
class Utente {
public:
    std::deque<QString> percorsi;
    std::deque<QString> nomi;
    std::deque<QVector<Qt::Key>> tasti;   // an empty list closes the box with its close box
    QStringList messaggi;   // the texts of the program's message boxes met
    QStringList altre;      // any other modal window met: its class and its text
    // Windows of these names are handed to their function instead of closed with Esc.
    QMap<QString, std::function<void(QWidget*)>> perNome;
    // Runs once when more than limite message boxes came: the test ends a loop there.
    std::function<void()> oltre;
    int limite = 12;

    Utente() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { guarda(); });
        timer_.start();
    }

private:
    void guarda() {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || !m->isVisible() || inMano_.contains(m)) return;
        inMano_.insert(m);
        QPointer<QWidget> p(m);
        // The keys go from a turn of their own: what they open runs its own loop, in
        // which this watcher goes on answering.
        QTimer::singleShot(0, &timer_, [this, p, m] {
            if (p && p->isVisible()) rispondi(p);
            inMano_.remove(m);
        });
    }
    static QWidget* bersaglio(QWidget* m) {
        QWidget* f = QApplication::focusWidget();
        return f && m->isAncestorOf(f) ? f : m;
    }
    void rispondi(QWidget* m) {
        if (auto* box = qobject_cast<fmMessaggio*>(m)) {
            messaggi << box->lbMessaggio->text();
            if (messaggi.size() > limite && oltre) std::exchange(oltre, nullptr)();
            const QVector<Qt::Key> ks = tasti.empty() ? QVector<Qt::Key>{Qt::Key_Return} : tasti.front();
            if (!tasti.empty()) tasti.pop_front();
            // No key at all: the box is closed by its title bar's close command.
            if (ks.isEmpty()) {
                box->close();
                return;
            }
            for (Qt::Key k : ks) {
                if (!box->isVisible()) break;
                QTest::keyClick(bersaglio(box), k, k == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            }
            return;
        }
        if (auto* d = qobject_cast<QFileDialog*>(m)) {
            altre << QStringLiteral("QFileDialog");
            auto* campo = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (percorsi.empty() || !campo || giaVisti_.contains(d)) {
                QTest::keyClick(bersaglio(d), Qt::Key_Escape);
                return;
            }
            giaVisti_.insert(d);
            QObject::connect(d, &QObject::destroyed, &timer_, [this, d] { giaVisti_.remove(d); });
            campo->setFocus();
            campo->clear();
            QTest::keyClicks(campo, percorsi.front());
            percorsi.pop_front();
            QTest::keyClick(campo, Qt::Key_Return);
            return;
        }
        if (auto* d = qobject_cast<QInputDialog*>(m)) {
            altre << QStringLiteral("QInputDialog");
            auto* campo = d->findChild<QLineEdit*>();
            if (nomi.empty() || !campo) {
                QTest::keyClick(bersaglio(d), Qt::Key_Escape);
                return;
            }
            campo->setFocus();
            campo->selectAll();
            QTest::keyClicks(campo, nomi.front());
            nomi.pop_front();
            QTest::keyClick(campo, Qt::Key_Return);
            return;
        }
        if (auto* b = qobject_cast<QMessageBox*>(m)) altre << QStringLiteral("QMessageBox: ") + b->text();
        else altre << (m->objectName().isEmpty() ? QString::fromLatin1(m->metaObject()->className()) : m->objectName());
        if (perNome.contains(m->objectName())) perNome.value(m->objectName())(m);
        else QTest::keyClick(bersaglio(m), Qt::Key_Escape);
    }

    QTimer timer_;
    QSet<QWidget*> inMano_;
    QSet<QWidget*> giaVisti_;
};

class ArchiviMenu : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        ImpostaNodiAlberoCorrenti({});
        registry::SaveSetting(AppImpostazioni, SezioneGenerale, "PathMod", env.dir());
        registry::SaveSetting(AppImpostazioni, SezioneGenerale, "mostrapos", "0");
        QDir().mkpath(env.path("Rdb"));
    }
    void TearDown() override {
        utente.reset();
        for (int r = 0; r < Anteprime.Righe(); ++r)
            if (auto* f = dynamic_cast<fmAnteprima*>(Anteprime.Finestra(r))) delete f;
        for (int r = 0; r < FinestreRelazione.Righe(); ++r)
            if (FinestraRelazione* f = FinestreRelazione.Finestra(r)) delete dynamic_cast<QWidget*>(f);
        w.reset();
        QApplication::processEvents();
        if (prima_) installPresenter(std::move(prima_));
        ImpostaNodiAlberoCorrenti({});
        CaselleAlbero.clear();
        CodiceLingua = "1";
        StoreFixture::TearDown();
    }

    // An archive of this version in the data folder's Rdb, closed again.
    QString archivio(const QString& nome) {
        const QString p = apriArchivioNuovo("Rdb/" + nome);
        DbArchivio->Close();
        ArchivioCorrente.clear();
        return p;
    }
    // The program started on the data folder, its questions asked by its own windows from
    // here on, and a user answering them.
    void avvia() {
        w = std::make_unique<mdiDomo>();
        w->SenzaApertura(true);
        auto veloce = QuandoAppare("fmIniVel", [](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
        w->Load();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w.get());
        prima_ = installPresenter(nullptr);
        InstallaPresenterFinestre(w.get());
        utente = std::make_unique<Utente>();
    }
    // The entry chosen as the user does: its menu opened first.
    void scegli(const char* matrice, int indice) {
        emit w->Menu("mnuArchivio")->aboutToShow();
        QAction* a = w->Voce(matrice, indice);
        ASSERT_NE(a, nullptr) << matrice << " " << indice;
        ASSERT_TRUE(a->isEnabled()) << matrice << " " << indice;
        a->trigger();
        QApplication::processEvents();
    }
    qint64 conta(const QString& percorso, const QString& sql) {
        if (!ApriData(percorso)) return -1;
        return DbArchivio->Scalar(sql).toLongLong();
    }
    // A paper chart of a person's ancestors in a preview, as the chart command makes it.
    fmAnteprima* anteprima(const QString& radice) {
        Stampante = RecordStampante{};
        Stampante.LarghezzaStampabile = 11340;
        Stampante.AltezzaStampabile = 17010;
        TwipPerUnita = 567;
        ColoreSfondo = 0xFFFFFF;
        ContenutoCasella = 0;
        PosizioneGenerazioni = 0;
        LineaAlbero = 0;
        TipoGrafico = 0;
        NumeroGenerazioni = 4;
        Seleziona(radice);
        CambiaSelezione({.riga = radice, .didascalia = NomeIndividuo(radice)});
        ComandoGrafico(GraficoCarta);
        return dynamic_cast<fmAnteprima*>(Anteprime.Attiva());
    }

    std::unique_ptr<mdiDomo> w;
    std::unique_ptr<Utente> utente;

private:
    std::unique_ptr<Presenter> prima_;
};

}  // namespace

// File > Radicario > Controlla on a damaged archive whose chart and report are open,
// answered yes and OK: the recovery ends with its own message and no error, the preview
// shows the chart of the recovered archive, and the report window is still there. The
// windows coming back to the front after each message ask nothing of a closed archive.
TEST_F(ArchiviMenu, ASalvageWithAPreviewAndAReportOpenEndsWithoutAnError) {
    const QString a = apriArchivioNuovo("Rdb/Regina.rdb");
    DbArchivio->BeginTrans();
    for (int i = 1; i <= 1500; ++i) {
        const QString id = QString("I%1").arg(i);
        Persona(id, QString("Nome%1 /Cognome%1/").arg(i), i % 2 ? "M" : "F");
        Riga(id, "OCCU", 30000000, {}, QString("Mestiere numero %1 con un testo di una certa lunghezza").arg(i));
        Riga(id, "NOTE", 40000000, {}, QVariant(), QString("Nota %1 ").arg(i).repeated(8));
    }
    // I1's parents and grandparents: the chart has boxes.
    FamigliaProva("F1", "I2", "I3", {"I1"});
    FamigliaProva("F2", "I4", "I5", {"I2"});
    Contatore("NumIndividui", 1501);
    Contatore("NumFamiglie", 3);
    DbArchivio->CommitTrans();
    DbArchivio->Close();
    ArchivioCorrente.clear();
    avvia();
    ASSERT_TRUE(StessoFile(ArchivioCorrente, a));
    ASSERT_TRUE(ApriData(a));
    fmAnteprima* p = anteprima("I1");
    ASSERT_NE(p, nullptr);
    ASSERT_FALSE(p->Record()->Caselle.empty());
    ApriFinestraRelazione(11, QString());
    QPointer<QWidget> relazione = dynamic_cast<QWidget*>(RelazioneAttiva());
    ASSERT_NE(relazione, nullptr);
    // The preview in front, its page with the focus, as after a click on it.
    w->mdiArea()->setActiveSubWindow(p);
    p->Picture1->setFocus();
    QApplication::processEvents();

    // The file is damaged behind the program's back: cut to two thirds.
    ChiudiDatabase(a);
    DbArchivio.reset();
    {
        QFile f(a);
        ASSERT_TRUE(f.resize(f.size() * 2 / 3));
    }
    QPointer<fmAnteprima> vista(p);
    // Should the error come back after each OK, the test ends it by closing the windows.
    utente->oltre = [&] {
        if (vista) vista->close();
        if (relazione) relazione->close();
    };
    utente->percorsi = {a};
    scegli("mnuArchivioItem4", 3);
    aspetta([&] { return utente->messaggi.size() >= 2; });
    // The windows have come back to the front: nothing more is said.
    QTest::qWait(300);
    QApplication::processEvents();
    ASSERT_EQ(utente->messaggi.size(), 2) << utente->messaggi.join("\n---\n").toStdString();
    EXPECT_TRUE(utente->messaggi[1].contains(NomeFileDaPercorso(a)));
    for (const QString& m : utente->messaggi) EXPECT_FALSE(m.contains("Identifica")) << m.toStdString();
    // The preview let go of the archive while it was salvaged and shows it again now.
    ASSERT_TRUE(vista);
    EXPECT_TRUE(aspetta([&] { return vista->Record() && !vista->Record()->Caselle.empty(); }));
    EXPECT_TRUE(relazione);
    EXPECT_GT(conta(a, "SELECT COUNT(*) FROM Individuo"), 0);
    // Clicked again, the preview names its person without a word.
    vista->Picture1->setFocus();
    w->mdiArea()->setActiveSubWindow(vista);
    QTest::qWait(100);
    EXPECT_EQ(utente->messaggi.size(), 2) << utente->messaggi.join("\n---\n").toStdString();
    EXPECT_EQ(SelezioneScelta[0], "I1");
    for (const char* lingua : {"1", "2"}) {
        w->Voce("mnuLinguaItem", lingua[0] - '0')->trigger();
        QApplication::processEvents();
        Schermata(w.get(), QString("h104salva-anteprima-dopo-recupero-%1").arg(lingua[0] == '1' ? "it" : "en"));
    }
}

// File > Delete archive in a data folder that has no trash folder yet: the archive goes
// into the trash, made for it, and the tree, read again from the folder, keeps the other
// archives.
TEST_F(ArchiviMenu, DeletingAnArchiveMakesTheTrashAndKeepsTheOtherArchivesInTheTree) {
    const QString a = archivio("Alfa.rdb");
    const QString b = archivio("Beta.rdb");
    const QString c = archivio("Gamma.rdb");
    ASSERT_FALSE(QFileInfo::exists(env.path("Cestino")));
    avvia();
    // Beta chosen in the tree.
    QTreeWidgetItem* nodo = w->NodoArchivio(b);
    ASSERT_NE(nodo, nullptr);
    ClicVoce(w->TreeView1, nodo);
    ASSERT_TRUE(StessoFile(ArchivioCorrente, b));
    utente->tasti = {{Qt::Key_Return}};   // yes, delete it
    scegli("mnuArchivioItem", 3);
    ASSERT_EQ(utente->messaggi.size(), 1) << utente->messaggi.join("\n---\n").toStdString();
    EXPECT_TRUE(utente->messaggi[0].contains("Beta.rdb"));
    EXPECT_FALSE(QFileInfo::exists(b));
    EXPECT_TRUE(QFileInfo::exists(env.path("Cestino/Beta.rdb")));
    EXPECT_NE(w->NodoArchivio(a), nullptr);
    EXPECT_NE(w->NodoArchivio(c), nullptr);
    EXPECT_EQ(w->NodoArchivio(b), nullptr);
    EXPECT_FALSE(StessoFile(ArchivioCorrente, b));
    EXPECT_TRUE(QFileInfo(ArchivioCorrente).isFile()) << ArchivioCorrente.toStdString();
    EXPECT_EQ(w->SB1(1)->text(), ArchivioCorrente);
    for (const char* lingua : {"1", "2"}) {
        w->Voce("mnuLinguaItem", lingua[0] - '0')->trigger();
        QApplication::processEvents();
        Schermata(w.get(), QString("h104salva-albero-dopo-eliminazione-%1").arg(lingua[0] == '1' ? "it" : "en"));
    }
}

// After the search tab is used (a search run, a hit clicked and double-clicked, its
// ancestors' tree opened from its menu) and the user comes back to the archives tab, the
// File menu offers every archive command of the selected archive, and GEDCOM > Esporta
// chosen from it writes that archive.
TEST_F(ArchiviMenu, TheArchiveCommandsStayOnAfterTheSearchTab) {
    const QString a = archivio("Alfa.rdb");
    ApriData(a);
    Persona("I1", "Mario /Rossi/", "M");
    DbArchivio->Close();
    ArchivioCorrente.clear();
    avvia();
    ASSERT_TRUE(StessoFile(ArchivioCorrente, a));
    ClicVoce(w->TreeView1, w->NodoArchivio(a));
    QTest::mouseClick(w->TabStrip1, Qt::LeftButton, {}, w->TabStrip1->tabRect(1).center());
    ASSERT_EQ(w->TabStrip1->currentIndex(), 1);
    // A search of the persons for Rossi; its hit clicked, then double-clicked: the person
    // is the selection.
    ClicRiga(w->List1, 0);
    ClicRiga(w->List1, 1);
    ASSERT_EQ(w->List1->currentRow(), 1);
    QTest::keyClicks(w->Text1[0], "Rossi");
    QTest::mouseClick(w->Command2[0], Qt::LeftButton);
    aspetta([&] { return w->ListView1->NumeroRighe() > 0; });
    ASSERT_GT(w->ListView1->NumeroRighe(), 0);
    const QRect riga = w->ListView1->visualRect(w->ListView1->model()->index(0, 0));
    QTest::mouseClick(w->ListView1->viewport(), Qt::LeftButton, {}, riga.center());
    QTest::mouseDClick(w->ListView1->viewport(), Qt::LeftButton, {}, riga.center());
    QApplication::processEvents();
    EXPECT_EQ(SelezioneScelta[0], "I1");
    // The hit's own menu, a right click away: its ancestors' tree opens.
    QTest::mouseClick(w->ListView1->viewport(), Qt::RightButton, {}, riga.center());
    QApplication::processEvents();
    QMenu* menu = w->Menu("Cerca");
    ASSERT_TRUE(menu->isVisible());
    ASSERT_TRUE(w->Voce("mnuCerca", 2)->isEnabled());
    w->Voce("mnuCerca", 2)->trigger();
    menu->close();
    aspetta([&] { return !w->mdiArea()->subWindowList().isEmpty(); });
    ASSERT_FALSE(w->mdiArea()->subWindowList().isEmpty());
    QTest::mouseClick(w->TabStrip1, Qt::LeftButton, {}, w->TabStrip1->tabRect(0).center());
    ASSERT_EQ(w->TabStrip1->currentIndex(), 0);
    ASSERT_EQ(w->TreeView1->currentItem(), w->NodoArchivio(a));
    emit w->Menu("mnuArchivio")->aboutToShow();
    for (const auto& [matrice, indice] : {std::pair{"mnuArchivioItem", 3}, {"mnuArchivioItem", 4},
                                          {"mnuArchivioItem", 5}, {"mnuArchivioItem", 6}, {"mnuArchivioItem4", 1},
                                          {"mnuArchivioItem4", 2}, {"mnuArchivioItem5", 1}, {"mnuArchivioItem5", 2}})
        EXPECT_TRUE(w->Voce(matrice, indice)->isEnabled()) << matrice << " " << indice;
    EXPECT_TRUE(utente->messaggi.isEmpty()) << utente->messaggi.join("\n---\n").toStdString();
    // GEDCOM > Esporta: the selected archive is written to the file chosen.
    const QString ged = env.path("Alfa.ged");
    utente->percorsi = {ged};
    // The export window: Procedi, then Chiudi once it has written the file.
    utente->perNome["fmImpex"] = [&](QWidget* d) {
        auto* impex = qobject_cast<fmImpex*>(d);
        ASSERT_NE(impex, nullptr);
        QPointer<fmImpex> p(impex);
        QTest::mouseClick(impex->Command1, Qt::LeftButton);
        aspetta([&] { return !p || impex->Command2->isEnabled(); }, 10000);
        if (p) QTest::mouseClick(impex->Command2, Qt::LeftButton);
    };
    scegli("mnuArchivioItem5", 2);
    aspetta([&] { return utente->percorsi.empty(); });
    aspetta([&] { return QFileInfo(ged).size() > 0 && !QApplication::activeModalWidget(); }, 5000);
    QApplication::processEvents();
    EXPECT_TRUE(StessoFile(ArchivioCorrente, a)) << ArchivioCorrente.toStdString();
    QFile f(ged);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << utente->altre.join("|").toStdString();
    EXPECT_TRUE(f.readAll().contains("Rossi"));
}

// Two new archives in one run, each made while the one before is open with a window of
// it in front, from the File menu and from the toolbar: each is the current archive, and
// a GEDCOM import after each goes into it.
TEST_F(ArchiviMenu, EachNewArchiveOfARunIsCurrentAndTakesTheNextImport) {
    const QString regina = archivio("Regina.rdb");
    avvia();
    ASSERT_TRUE(StessoFile(ArchivioCorrente, regina));
    ASSERT_TRUE(ApriData(regina));
    ApriFinestraRelazione(11, QString());
    QApplication::processEvents();
    struct Caso {
        const char* nome;
        std::function<void()> crea;
    } casi[] = {
        {"Royal92", [this] { scegli("mnuArchivioItem", 2); }},
        {"Kennedy", [this] { w->Pulsante(1)->trigger(); }},
    };
    QString precedente = regina;
    qint64 individuiPrima = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        utente->nomi = {c.nome};
        c.crea();
        QApplication::processEvents();
        const QString nuovo = env.path(QString("Rdb/%1.rdb").arg(c.nome));
        ASSERT_TRUE(QFileInfo(nuovo).isFile());
        EXPECT_TRUE(StessoFile(ArchivioCorrente, nuovo)) << ArchivioCorrente.toStdString();
        EXPECT_EQ(w->TreeView1->currentItem(), w->NodoArchivio(nuovo));
        // File > GEDCOM > Importa: no check of the archive, no check of the file, the
        // file chosen, its import confirmed.
        utente->tasti = {{Qt::Key_Escape}, {Qt::Key_Escape}};
        utente->percorsi = {GedcomSample("kennedy.ged")};
        scegli("mnuArchivioItem5", 1);
        aspetta([&] { return utente->percorsi.empty(); });
        QApplication::processEvents();
        EXPECT_GT(conta(nuovo, "SELECT COUNT(*) FROM Individuo"), 0) << utente->messaggi.join("\n---\n").toStdString();
        EXPECT_EQ(conta(precedente, "SELECT COUNT(*) FROM Individuo"), individuiPrima);
        individuiPrima = conta(nuovo, "SELECT COUNT(*) FROM Individuo");
        ApriData(nuovo);
        // A window of the new archive in front for the next one.
        ApriFinestraRelazione(11, QString());
        QApplication::processEvents();
        precedente = nuovo;
    }
    EXPECT_EQ(conta(regina, "SELECT COUNT(*) FROM Individuo"), 0);
}

// Rdb > Esporta into an archive that exists: the file dialog asks nothing about
// replacing it (the records are added), the transfer dialog comes with that archive as
// its target.
TEST_F(ArchiviMenu, AnExistingTransferTargetIsNotOfferedAsReplaced) {
    archivio("Alfa.rdb");
    const QString bersaglio = archivio("Beta.rdb");
    avvia();
    utente->percorsi = {bersaglio};
    QString etichetta;
    utente->perNome["fmImpex"] = [&](QWidget* d) {
        if (auto* l = d->findChild<QLabel*>("Label1_1")) etichetta = l->text();
        QTest::keyClick(d, Qt::Key_Escape);
    };
    scegli("mnuArchivioItem4", 2);
    aspetta([&] { return !etichetta.isEmpty(); });
    for (const QString& a : utente->altre) EXPECT_FALSE(a.startsWith("QMessageBox")) << a.toStdString();
    EXPECT_TRUE(StessoFile(etichetta, bersaglio)) << etichetta.toStdString();
    EXPECT_TRUE(utente->messaggi.isEmpty()) << utente->messaggi.join("\n---\n").toStdString();
}

// The options show the text length of new archives, not the open archive's own; a shorter
// length the open archive refuses (a stored value is longer) is kept for the archives made
// next all the same, and one notice tells the user the open archive keeps its own, and why.
TEST_F(ArchiviMenu, TheOptionsSetTheTextLengthOfNewArchivesWhatTheOpenArchiveTakes) {
    const QString a = archivio("Alfa.rdb");
    ApriData(a);
    DbArchivio->Execute("ALTER TABLE Dati ALTER COLUMN TagTesto TEXT(255);");
    DbArchivio->Execute("ALTER TABLE Individuo ALTER COLUMN Nome TEXT(255);");
    Riga("S1", "TITL", 10000000, {}, QString(120, 't'));
    DbArchivio->Close();
    ArchivioCorrente.clear();
    LunghezzaMassimaTesto = 80;
    avvia();
    ASSERT_TRUE(StessoFile(ArchivioCorrente, a));
    for (const char* lingua : {"1", "2"}) {
        CodiceLingua = lingua;
        fmOpzioni d;
        d.TabStrip1->setCurrentIndex(0);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        EXPECT_EQ(d.Slider2->value(), 80);
        EXPECT_EQ(d.Label4->text(), "80");
        Schermata(&d, QString("h104salva-opzioni-lunghezza-%1").arg(lingua[0] == '1' ? "it" : "en"));
        d.close();
    }
    CodiceLingua = "1";
    // 70 is refused: a value of 120 characters is stored.
    fmOpzioni d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.Slider2->setFocus();
    while (d.Slider2->value() > 70) QTest::keyClick(d.Slider2, Qt::Key_Left);
    ASSERT_EQ(d.Label4->text(), "70");
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    // One notice, no error before it.
    ASSERT_EQ(utente->messaggi.size(), 1) << utente->messaggi.join("\n---\n").toStdString();
    EXPECT_TRUE(utente->messaggi[0].contains("70")) << utente->messaggi[0].toStdString();
    EXPECT_TRUE(utente->messaggi[0].contains("255")) << utente->messaggi[0].toStdString();
    EXPECT_TRUE(utente->messaggi[0].contains("120")) << utente->messaggi[0].toStdString();
    EXPECT_EQ(LunghezzaMassimaTesto, 70);
    EXPECT_EQ(registry::GetSetting(AppImpostazioni, SezioneGenerale, "mlct"), "70");
    EXPECT_EQ(DimensioneTestoArchivio(a), 255);
    // The next new archive has the length chosen.
    utente->nomi = {"Nuovo"};
    scegli("mnuArchivioItem", 2);
    EXPECT_EQ(DimensioneTestoArchivio(env.path("Rdb/Nuovo.rdb")), 70);
    // A length the archive takes is kept.
    fmOpzioni e;
    e.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
    e.Slider2->setValue(150);
    // Its question stands on "no": back to "yes", and Space.
    utente->tasti = {{Qt::Key_Backtab, Qt::Key_Space}};
    utente->messaggi.clear();
    QTest::mouseClick(e.Command1, Qt::LeftButton);
    EXPECT_EQ(DimensioneTestoArchivio(env.path("Rdb/Nuovo.rdb")), 150) << utente->messaggi.join("\n---\n").toStdString();
    EXPECT_EQ(LunghezzaMassimaTesto, 150);
}

namespace {

// The report windows of the run whose text holds the given words.
QVector<fmRelazione*> RelazioniCon(const QString& parole) {
    QVector<fmRelazione*> trovate;
    for (int r = 0; r < FinestreRelazione.Righe(); ++r)
        if (auto* f = dynamic_cast<fmRelazione*>(FinestreRelazione.Finestra(r)))
            if (f->RichTextBox1->toPlainText().contains(parole)) trovate << f;
    return trovate;
}

}  // namespace

// An empty file among the archives: clicked in the archive tree, and checked with
// File > Radicario > Controlla, it is said to be no archive and stays empty.
TEST_F(ArchiviMenu, AnEmptyFileIsSaidToBeNoArchiveAndStaysEmpty) {
    const QString a = archivio("Alfa.rdb");
    const QString vuoto = env.path("Rdb/Vuoto.rdb");
    {
        QFile f(vuoto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    avvia();
    EXPECT_EQ(QFileInfo(vuoto).size(), 0);
    ClicVoce(w->TreeView1, w->NodoArchivio(a));
    ASSERT_TRUE(StessoFile(ArchivioCorrente, a));
    utente->messaggi.clear();
    QTreeWidgetItem* nodo = w->NodoArchivio(vuoto);
    ASSERT_NE(nodo, nullptr);
    ClicVoce(w->TreeView1, nodo);
    // Said once: the tree, its focus back from the message, is on the archive open again.
    QTest::qWait(200);
    EXPECT_EQ(w->TreeView1->currentItem(), w->NodoArchivio(a));
    aspetta([&] { return !utente->messaggi.isEmpty(); });
    const QString nonArchivio = VocStr(12851).section("^1^", 1);
    ASSERT_EQ(utente->messaggi.size(), 1);
    EXPECT_TRUE(utente->messaggi[0].contains(nonArchivio)) << utente->messaggi[0].toStdString();
    EXPECT_EQ(QFileInfo(vuoto).size(), 0);
    utente->percorsi = {vuoto};
    scegli("mnuArchivioItem4", 3);
    aspetta([&] { return utente->messaggi.size() >= 2; });
    ASSERT_GE(utente->messaggi.size(), 2) << utente->altre.join("|").toStdString();
    EXPECT_TRUE(utente->messaggi[1].contains(nonArchivio)) << utente->messaggi[1].toStdString();
    EXPECT_EQ(QFileInfo(vuoto).size(), 0);
}

// An archive whose header was overwritten (its first 512 bytes, say), every other page
// intact, among the archives: clicked in the archive tree, and checked with File >
// Radicario > Controlla, it is said damaged, with what was found, and the recovery offered,
// once each time; never "not an archive". No leaves it as it was; Yes on the check's offer
// recovers it, and a click then opens it with its persons.
TEST_F(ArchiviMenu, AnArchiveWhoseHeaderIsOverwrittenIsOfferedTheRecoveryOnceFromTheTreeAndTheCheck) {
    const QString a = archivio("Alfa.rdb");
    QDir().mkpath(env.path("fuori"));
    const QString fuori = apriArchivioNuovo("fuori/Beta.rdb");
    DbArchivio->BeginTrans();
    for (int i = 1; i <= 600; ++i)
        Persona(QString("I%1").arg(i), QString("Nome%1 /Cognome%1/").arg(i), i % 2 ? "M" : "F");
    Contatore("NumIndividui", 601);
    DbArchivio->CommitTrans();
    DbArchivio->Close();
    ArchivioCorrente.clear();
    QByteArray b = LeggiFile(fuori);
    for (int i = 0; i < 512; ++i) b[i] = char((i * 37 + 11) % 256);
    avvia();
    // Copied among the archives while the program runs, and met in the tree after a refresh.
    const QString beta = env.path("Rdb/Beta.rdb");
    ScriviFile(beta, b);
    scegli("mnuArchivioItem", 7);
    const QString detto = VocStr(22100).section("^1^", 1).section("^2^", 0, 0).trimmed();
    const QString trovato = VocStr(22101).left(30);
    ClicVoce(w->TreeView1, w->NodoArchivio(a));
    ASSERT_TRUE(StessoFile(ArchivioCorrente, a));
    utente->messaggi.clear();
    utente->tasti = {{Qt::Key_Tab, Qt::Key_Return}};
    QTreeWidgetItem* nodo = w->NodoArchivio(beta);
    ASSERT_NE(nodo, nullptr);
    ClicVoce(w->TreeView1, nodo);
    aspetta([&] { return !utente->messaggi.isEmpty(); });
    QTest::qWait(300);
    ASSERT_EQ(utente->messaggi.size(), 1) << utente->messaggi.join("\n---\n").toStdString();
    EXPECT_TRUE(utente->messaggi[0].contains(detto)) << utente->messaggi[0].toStdString();
    EXPECT_TRUE(utente->messaggi[0].contains(trovato)) << utente->messaggi[0].toStdString();
    EXPECT_EQ(LeggiFile(beta), b);
    // The check: No, then the check again and Yes, and OK on the recovery's report.
    for (bool si : {false, true}) {
        SCOPED_TRACE(si ? "yes" : "no");
        utente->messaggi.clear();
        utente->percorsi = {beta};
        utente->tasti = {si ? QVector<Qt::Key>{Qt::Key_Return} : QVector<Qt::Key>{Qt::Key_Tab, Qt::Key_Return}, {Qt::Key_Return}};
        scegli("mnuArchivioItem4", 3);
        aspetta([&] { return utente->messaggi.size() >= (si ? 2 : 1); }, 20000);
        QTest::qWait(400);
        ASSERT_EQ(utente->messaggi.size(), si ? 2 : 1) << utente->messaggi.join("\n---\n").toStdString();
        EXPECT_TRUE(utente->messaggi[0].contains(detto)) << utente->messaggi[0].toStdString();
        EXPECT_TRUE(utente->messaggi[0].contains(trovato)) << utente->messaggi[0].toStdString();
        if (!si) EXPECT_EQ(LeggiFile(beta), b);
    }
    EXPECT_TRUE(utente->messaggi[1].contains(VocStr(12852).section("^1^", 0, 0).trimmed())) << utente->messaggi[1].toStdString();
    utente->messaggi.clear();
    ClicVoce(w->TreeView1, w->NodoArchivio(beta));
    QTest::qWait(100);
    EXPECT_TRUE(utente->messaggi.isEmpty()) << utente->messaggi.join("\n---\n").toStdString();
    ASSERT_TRUE(DbArchivio && DbArchivio->isOpen() && StessoFile(DbArchivio->Name(), beta));
    EXPECT_EQ(DbArchivio->Scalar("SELECT COUNT(*) FROM Individuo").toLongLong(), 600);
}

// An archive cut to 40 %, copied into the data folder while the program runs, met in the
// tree after a refresh and clicked: it is said damaged with the recovery offered, once. No
// (Tab and Enter on its button, Esc, the close box) leaves it closed and the program
// usable: the tree, its focus back, asks nothing more, and another archive opens with a
// click, whether one was open before or not. Yes recovers it once, to its end (nothing
// "had not finished", no file in use), and a click then opens the recovered archive.
TEST_F(ArchiviMenu, ADamagedArchiveClickedInTheTreeIsAskedAboutOnceAndRecoveredOnce) {
    const QString alfa = archivio("Alfa.rdb");
    QDir().mkpath(env.path("fuori"));
    const QString tronco = apriArchivioNuovo("fuori/Beta.rdb");
    DbArchivio->BeginTrans();
    for (int i = 1; i <= 1500; ++i) {
        const QString id = QString("I%1").arg(i);
        Persona(id, QString("Nome%1 /Cognome%1/").arg(i), i % 2 ? "M" : "F");
        Riga(id, "OCCU", 30000000, {}, QString("Mestiere numero %1 con un testo di una certa lunghezza").arg(i));
        Riga(id, "NOTE", 40000000, {}, QVariant(), QString("Nota %1 ").arg(i).repeated(8));
    }
    Contatore("NumIndividui", 1501);
    DbArchivio->CommitTrans();
    DbArchivio->Close();
    ArchivioCorrente.clear();
    TroncaFile(tronco, 0.4);
    const QByteArray danneggiato = LeggiFile(tronco);
    avvia();
    const QString beta = env.path("Rdb/Beta.rdb");
    // Should the question come back for ever, the test ends it as the user had to: the
    // file moved away outside the program.
    utente->limite = 4;
    utente->oltre = [&] { QFile::rename(beta, env.path("fuori/Via.rdb")); };
    const QString detto = VocStr(12850).section("^1^", 1).section("#", 0, 0).trimmed();
    const auto mettiEClicca = [&](const QVector<Qt::Key>& tasti) {
        QFile::remove(beta);
        ASSERT_TRUE(QFile::copy(tronco, beta));
        scegli("mnuArchivioItem", 7);
        QTreeWidgetItem* nodo = w->NodoArchivio(beta);
        ASSERT_NE(nodo, nullptr);
        utente->messaggi.clear();
        utente->tasti = {tasti, {Qt::Key_Return}};
        ClicVoce(w->TreeView1, nodo);
        aspetta([&] { return !utente->messaggi.isEmpty(); });
    };
    struct Caso {
        const char* nome;
        QVector<Qt::Key> tasti;
        bool alfaAperto;  // a sound archive open before the click
    } casi[] = {
        {"No", {Qt::Key_Tab, Qt::Key_Return}, true},
        {"Esc", {Qt::Key_Escape}, false},
        {"chiusura", {}, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.alfaAperto) {
            ClicVoce(w->TreeView1, w->NodoArchivio(alfa));
            ASSERT_TRUE(DbArchivio && DbArchivio->isOpen() && StessoFile(DbArchivio->Name(), alfa));
        } else {
            ChiudiDatabase(QStringLiteral("*"));
        }
        ASSERT_NO_FATAL_FAILURE(mettiEClicca(c.tasti));
        QTest::qWait(400);
        // The tree takes the focus again, as after any window: nothing more is asked.
        w->mdiArea()->setFocus();
        QApplication::processEvents();
        w->TreeView1->setFocus();
        QTest::qWait(200);
        ASSERT_EQ(utente->messaggi.size(), 1) << utente->messaggi.join("\n---\n").toStdString();
        EXPECT_TRUE(utente->messaggi[0].contains(detto)) << utente->messaggi[0].toStdString();
        EXPECT_EQ(LeggiFile(beta), danneggiato);
        EXPECT_FALSE(DbArchivio && DbArchivio->isOpen() && StessoFile(DbArchivio->Name(), beta));
        ClicVoce(w->TreeView1, w->NodoArchivio(alfa));
        QTest::qWait(100);
        EXPECT_TRUE(DbArchivio && DbArchivio->isOpen() && StessoFile(DbArchivio->Name(), alfa));
        EXPECT_TRUE(StessoFile(ArchivioCorrente, alfa));
        EXPECT_EQ(utente->messaggi.size(), 1) << utente->messaggi.join("\n---\n").toStdString();
    }

    // Yes, then OK on the recovery's report.
    ASSERT_NO_FATAL_FAILURE(mettiEClicca({Qt::Key_Return}));
    aspetta([&] { return utente->messaggi.size() >= 2; }, 20000);
    QTest::qWait(400);
    ASSERT_EQ(utente->messaggi.size(), 2) << utente->messaggi.join("\n---\n").toStdString();
    EXPECT_TRUE(utente->messaggi[0].contains(detto));
    EXPECT_TRUE(utente->messaggi[1].contains(VocStr(12852).section("^1^", 0, 0).trimmed())) << utente->messaggi[1].toStdString();
    EXPECT_FALSE(QFileInfo::exists(PercorsoRiscrittura(beta)));
    EXPECT_FALSE(QFileInfo::exists(PercorsoNotaRiscrittura(beta)));
    ClicVoce(w->TreeView1, w->NodoArchivio(beta));
    QTest::qWait(100);
    EXPECT_EQ(utente->messaggi.size(), 2) << utente->messaggi.join("\n---\n").toStdString();
    ASSERT_TRUE(DbArchivio && DbArchivio->isOpen() && StessoFile(DbArchivio->Name(), beta));
    EXPECT_GT(DbArchivio->Scalar("SELECT COUNT(*) FROM Individuo").toLongLong(), 0);
}

// File > Radicario > Controlla on an archive with a second row under a unique key: the
// recovery is taken, and its message says that what was left out is in the report
// window, which is there, in view, with the row it left out.
TEST_F(ArchiviMenu, TheRecoverysReportWindowIsShown) {
    const QString a = apriArchivioNuovo("Rdb/Doppio.rdb");
    Persona("I1", "Mario /Rossi/", "M");
    const QString tag = DbArchivio->Scalar("SELECT TagId FROM Tags ORDER BY rowid LIMIT 1").toString();
    DbArchivio->Close();
    ArchivioCorrente.clear();
    CambiaDietroIndice(a, "IdxTagsId",
                       QString("INSERT INTO Tags (TagId, TagNome1) SELECT TagId, 'la seconda' FROM Tags WHERE TagId = '%1'")
                           .arg(tag));
    avvia();
    utente->percorsi = {a};
    scegli("mnuArchivioItem4", 3);
    aspetta([&] { return utente->messaggi.size() >= 2; }, 10000);
    ASSERT_EQ(utente->messaggi.size(), 2) << utente->messaggi.join("\n---\n").toStdString();
    EXPECT_TRUE(utente->messaggi[1].contains(VocStr(12829))) << utente->messaggi[1].toStdString();
    QApplication::processEvents();
    const QVector<fmRelazione*> relazioni = RelazioniCon(VocStr(12826));
    ASSERT_EQ(relazioni.size(), 1);
    EXPECT_TRUE(relazioni[0]->isVisible());
    EXPECT_TRUE(relazioni[0]->RichTextBox1->toPlainText().contains("Tags: TagId = " + tag));
    for (const char* lingua : {"1", "2"}) {
        w->Voce("mnuLinguaItem", lingua[0] - '0')->trigger();
        QApplication::processEvents();
        Schermata(w.get(), QString("h111e-relazione-recupero-%1").arg(lingua[0] == '1' ? "it" : "en"));
    }
}

// File > GEDCOM > Esporta of the archive selected in the tree, in UTF-8 and OK: the
// archive commands of the File menu are on afterwards, the archive still selected. A
// nucleus and a report of the archive are open behind, as the day's work leaves them, and
// the user left the nucleus for the tree: neither the main window coming back from busy
// nor its activation after each dialog hands the selection to the nucleus.
TEST_F(ArchiviMenu, TheArchiveCommandsStayOnAfterAGedcomExport) {
    archivio("Alfa.rdb");
    const QString b = archivio("Beta.rdb");
    ApriData(b);
    Persona("I1", "Mario /Rossi/", "M");
    DbArchivio->Close();
    ArchivioCorrente.clear();
    avvia();
    ApriData(b);
    ApriFinestraRelazione(11, QString());
    Seleziona("I1");
    CambiaSelezione({.nome = "Mario /Rossi/"});
    Servizi().ApriFinestraPrincipale();
    Servizi().PrincipaleRiempi(IdCorrente);
    QApplication::processEvents();
    auto* nucleo = qobject_cast<FinestraVista*>(w->AreaFinestre()->activeSubWindow());
    ASSERT_NE(nucleo, nullptr);
    ASSERT_EQ(nucleo->TipoVista(), 1);
    // The person's row of the nucleus clicked: the nucleus is the window in use.
    auto* lista = qobject_cast<fmPrincipale*>(nucleo)->GedL1[1];
    ASSERT_GT(lista->topLevelItemCount(), 0);
    ClicVoce(lista, lista->topLevelItem(0));
    ASSERT_EQ(TipoFinestraAttiva, 1);
    ClicVoce(w->TreeView1, w->NodoArchivio(b));
    ASSERT_TRUE(StessoFile(ArchivioCorrente, b));
    ASSERT_EQ(TipoFinestraAttiva, 6);
    const QString ged = env.path("Beta.ged");
    utente->percorsi = {ged};
    utente->perNome["fmImpex"] = [&](QWidget* d) {
        auto* impex = qobject_cast<fmImpex*>(d);
        ASSERT_NE(impex, nullptr);
        QPointer<fmImpex> p(impex);
        QTest::mouseClick(impex->Option2[1], Qt::LeftButton, {}, QPoint(8, impex->Option2[1]->height() / 2));
        EXPECT_TRUE(impex->Option2[1]->isChecked());
        QTest::mouseClick(impex->Command1, Qt::LeftButton);
        aspetta([&] { return !p || !p->isVisible(); }, 10000);
        if (p && p->isVisible()) QTest::mouseClick(impex->Command2, Qt::LeftButton);
    };
    scegli("mnuArchivioItem5", 2);
    aspetta([&] { return QFileInfo(ged).size() > 0 && !QApplication::activeModalWidget(); }, 10000);
    QTest::qWait(200);
    ASSERT_GT(QFileInfo(ged).size(), 0) << utente->altre.join("|").toStdString();
    EXPECT_EQ(w->TreeView1->currentItem(), w->NodoArchivio(b));
    EXPECT_TRUE(w->TreeView1->hasFocus());
    EXPECT_EQ(TipoFinestraAttiva, 6);
    emit w->Menu("mnuArchivio")->aboutToShow();
    for (const auto& [matrice, indice] :
         {std::pair{"mnuArchivioItem", 3}, {"mnuArchivioItem", 4}, {"mnuArchivioItem", 5}, {"mnuArchivioItem", 6},
          {"mnuArchivioItem", 18}, {"mnuArchivioItem", 19}, {"mnuArchivioItem4", 1}, {"mnuArchivioItem4", 2},
          {"mnuArchivioItem5", 1}, {"mnuArchivioItem5", 2}})
        EXPECT_TRUE(w->Voce(matrice, indice)->isEnabled()) << matrice << " " << indice;
    for (const char* lingua : {"1", "2"}) {
        w->Voce("mnuLinguaItem", lingua[0] - '0')->trigger();
        QApplication::processEvents();
        Schermata(w.get(), QString("h114a-albero-dopo-esportazione-%1").arg(lingua[0] == '1' ? "it" : "en"));
    }
    // The nucleus clicked again is the window in use, as before.
    w->activateWindow();
    (void)QTest::qWaitForWindowActive(w.get());
    ClicVoce(lista, lista->topLevelItem(0));
    EXPECT_EQ(TipoFinestraAttiva, 1);
}

