#include "dates/Condivise.h"
#include "forms/ChiusuraProva.h"
#include "platform/registry/Registro.h"
#include "shell/Impostazioni.h"
#include "shell/NomeTag.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Ricerche.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/AperturaProva.h"
#include "support/ClicProva.h"
#include "support/FinestreFinte.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/dialogs/fmTesto.h"
#include "ui/windows/widgets/EditorRecord.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCatalogo.h"
#include "windows/FinestreRelazione.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMap>
#include <QTreeWidget>
#include <QtTest/QTest>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// A record editor that receives the catalogue's value in its boxes.
class EditorCatalogo : public EditorFinto {
public:
    int indiceCatalogo = -1;
    QVector<std::pair<QString, QString>> impostati;
    int IndiceCatalogo() const override { return indiceCatalogo; }
    bool ImpostaTestoControllo(const QString& nome, const QString& testo) override {
        impostati.push_back({nome, testo});
        return true;
    }
    // What the editor's boxes hold, by name.
    QMap<QString, QString> caselle;
    bool TestoControllo(const QString& nome, QString* testo) const override {
        if (!caselle.contains(nome)) return false;
        *testo = caselle.value(nome);
        return true;
    }
};

QByteArray impronta(const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class Catalogo : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // Another archive of the archive folder, with its own values and a text size of 120.
        altro = env.copyModule("Altro.rdb");
        {
            jet::DatabasePtr db = WsArchivio.OpenDatabase(altro, true, false, PasswordArchivio());
            db->SetFieldSize("Dati", "TagTesto", 120);
            db->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) VALUES ('I9', 'PLAC', 'I9', 30000000, 'Torino')");
            db->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) VALUES ('I8', 'PLAC', 'I8', 30000000, ?)",
                        {lungo});
            db->Close();
        }
        lavoro = apriArchivioNuovo();
        qint64 k = 30000000;
        for (const char* v : {"Milano", "Roma", "Sant'Anna"}) Riga("I1", "PLAC", k += 10000000, {}, v);
        Riga("I2", "PLAC", 30000000, {}, QVariant());
        Riga("I3", "PLAC", 30000000, {}, "");
        Riga("I4", "PLAC", 30000000, {}, "  ");
        Riga("I4", "PLAC", 40000000, {}, "Milazzo");
        TagCatalogo = QStringLiteral("PLAC");
    }
    void TearDown() override {
        FormEditor.clear();
        PilaFinestre.clear();
        EditorInCorso = false;
        StoreFixture::TearDown();
    }
    // A record editor of kind tipo named nome on top of the stack, whose catalogue button
    // opens the window for its box indice.
    void sottoEditore(GenereFinestra finestra, int tipo, int indice) {
        chiamante = tipo;
        editore.genere = finestra;
        editore.indiceCatalogo = indice;
        campoContesto = indice;
        FormEditor.push_back(&editore);
        VocePila v;
        v.genere = editore.genere;
        v.tipoSelettore = quint8(tipo);
        PilaFinestre.push_back(v);
        EditorAperto[size_t(tipo)] = true;
        EditorInCorso = true;
    }
    // The tag window alone on the stack, its chooser on d, and a birth row of I1 whose
    // value the dialog writes.
    void dalDizionario(DizionarioFinto& d) {
        d.tag = QStringLiteral("PLAC");
        FinestraTags = &d;
        StatoElenchi[11] = 1;
        VocePila v;
        v.genere = Editor(TipoRecord::Tags);
        v.elenco = true;
        PilaFinestre.push_back(v);
        EditorInCorso = true;
        Riga("I1", "BIRT", 90000000);
        chiaveContesto = Variante(qint64(90000000));
    }
    // What the catalogue's opener hands over: the record, the tag and the key of the field.
    QString idContesto = QStringLiteral("I1"), tagContesto = QStringLiteral("PLAC");
    Variante chiaveContesto;
    int campoContesto = -1;
    int chiamante = -1;   // the kind of the editor that opens the catalogue, -1 none
    std::optional<QString> testoContesto;   // the text of the editor's box, handed over
    std::unique_ptr<fmTesto> apri() {
        Apertura a = AperturaRiga(Modo::Record, idContesto, tagContesto, chiaveContesto, chiamante);
        a.campo = campoContesto;
        a.testo = testoContesto;
        auto f = CreaDialogo<fmTesto>(a);
        f->Form_Load();
        f->show();
        return f;
    }
    static QStringList valori(const fmTesto& f) {
        QStringList out;
        for (int i = 0; i < f.ListView1->topLevelItemCount(); ++i) out << f.ListView1->topLevelItem(i)->text(0);
        return out;
    }
    static QStringList record(const fmTesto& f) {
        QStringList out;
        for (int i = 0; i < f.ListView2->topLevelItemCount(); ++i) out << f.ListView2->topLevelItem(i)->text(0);
        out.sort();
        return out;
    }
    static void scegli(fmTesto& f, const QString& testo) {
        const auto r = f.ListView1->findItems(testo, Qt::MatchExactly, 0);
        ASSERT_EQ(r.size(), 1) << testo.toStdString();
        f.ListView1->setCurrentItem(r[0]);
    }
    // The box ticked or cleared as the user does it: a click, when it is not so already.
    static void spunta(fmTesto& f, int i, bool si) {
        if (f.Check1[i]->isChecked() != si) f.Check1[i]->click();
        ASSERT_EQ(f.Check1[i]->isChecked(), si);
    }
    // A double click on the value selected.
    static void doppioClic(fmTesto& f) {
        QTreeWidgetItem* r = f.ListView1->currentItem();
        ASSERT_NE(r, nullptr);
        DoppioClicVoce(f.ListView1, r);
    }
    // The archive nome picked from the drop-down list: F4 opens it, the arrows reach the
    // entry, Enter chooses it (even the entry already shown).
    static void scegliArchivio(fmTesto& f, const QString& nome) {
        f.Combo1->setFocus();
        QTest::keyClick(f.Combo1, Qt::Key_F4);
        QAbstractItemView* elenco = f.Combo1->view();
        ASSERT_TRUE(elenco->isVisible());
        int voce = f.Combo1->currentIndex();
        const int meta = f.Combo1->findText(nome);
        ASSERT_GE(meta, 0) << nome.toStdString();
        for (; voce < meta; ++voce) QTest::keyClick(elenco, Qt::Key_Down);
        for (; voce > meta; --voce) QTest::keyClick(elenco, Qt::Key_Up);
        QTest::keyClick(elenco, Qt::Key_Return);
        ASSERT_FALSE(elenco->isVisible());
        ASSERT_EQ(f.Combo1->currentText(), nome);
    }
    const QString lungo = QString(100, QLatin1Char('x'));
    QString altro, lavoro;
    EditorCatalogo editore;
};

TEST_F(Catalogo, AnEditorsCatalogueButtonShowsOnlyTheValuesOfItsPrefix) {
    sottoEditore(Editor(TipoRecord::Repo), 0, 12);
    PrefissoCatalogo = QStringLiteral("Mil");
    auto f = apri();
    EXPECT_TRUE(f->CatalogoPerEditor);
    EXPECT_TRUE(f->Check1[0]->isChecked());
    EXPECT_EQ(f->AltezzaTwip(), 4200);
    EXPECT_TRUE(f->Frame1[0]->isVisible());
    EXPECT_FALSE(f->Frame1[1]->isVisible());
    EXPECT_EQ(valori(*f), QStringList({"Milano", "Milazzo"}));
    EXPECT_TRUE(PrefissoCatalogo.isEmpty());
    EXPECT_EQ(f->windowTitle(), NomeTag("PLAC"));
}

TEST_F(Catalogo, BothPanelsListEveryValueOnceAndDoNotRefill) {
    auto f = apri();
    EXPECT_EQ(f->AltezzaTwip(), 1600);
    spunta(*f, 1, true);
    EXPECT_EQ(f->AltezzaTwip(), 2900);
    PrefissoCatalogo = QStringLiteral("Rom");
    spunta(*f, 0, true);
    EXPECT_EQ(f->AltezzaTwip(), 5600);
    const QStringList tutti = valori(*f);
    EXPECT_EQ(tutti.size(), 5);
    EXPECT_EQ(tutti.count(VocStr(236)), 1);
    Riga("I7", "PLAC", 30000000, {}, "Bari");
    spunta(*f, 0, false);
    EXPECT_EQ(f->AltezzaTwip(), 2900);
    spunta(*f, 0, true);
    EXPECT_EQ(valori(*f), tutti);
    spunta(*f, 1, false);
    EXPECT_EQ(f->AltezzaTwip(), 4200);
    EXPECT_EQ(f->Label2->text(), NotaTag("PLAC"));
}

TEST_F(Catalogo, TheEmptyRowAndAnApostropheGoInUnchanged) {
    auto f = apri();
    f->Text1->setText("qualcosa");
    spunta(*f, 0, true);
    scegli(*f, VocStr(236));
    f->Command5->click();
    EXPECT_EQ(record(*f), QStringList({"I2", "I3", "I4"}));
    f->Command4->click();
    EXPECT_EQ(f->Text1->text(), "");
    scegli(*f, "Sant'Anna");
    doppioClic(*f);
    EXPECT_EQ(f->Text1->text(), "Sant'Anna");
    EXPECT_EQ(record(*f), QStringList({"I1"}));
    EXPECT_EQ(TestoComposto, "Sant'Anna");
}

TEST_F(Catalogo, FileRowsCountAsUnknownAndFindTheirRecordsByTheTrimmedPath) {
    Riga("O1", "FILE", 10000000, {}, QVariant(), "C:/foto/a.jpg ");
    Riga("O2", "FILE", 10000000, {}, QVariant(), "C:/foto/a.jpg");
    tagContesto = QStringLiteral("FILE");
    auto f = apri();
    spunta(*f, 0, true);
    ASSERT_EQ(f->ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(f->ListView1->topLevelItem(0)->text(1), "?");
    f->ListView1->setCurrentItem(f->ListView1->topLevelItem(0));
    f->Command5->click();
    EXPECT_EQ(record(*f), QStringList({"O1", "O2"}));
    // A path is a long text: no limit.
    const QString percorso = QString(300, QLatin1Char('p'));
    f->Text1->setText(percorso);
    EXPECT_EQ(f->Text1->text(), percorso);
}

// Salva into the box of the editor on top: by its name and IndiceCatalogo.
// The value chosen for an editor's box goes back in the catalogue's outcome, never into
// the editor below; the editor puts it into the box its catalogue field names.
TEST_F(Catalogo, TheValueGoesIntoTheBoxTheEditorNames) {
    struct Caso {
        GenereFinestra finestra;
        int tipo, indice;
        const char* casella;
    };
    const Apritore primo = Apritori()[TipoRecord::Catalogo];
    for (const Caso c : {Caso{Editor(TipoRecord::Repo), 0, 12, "Text2_2"}, Caso{Editor(TipoRecord::Sour), 1, 20, "Text2_0"}, Caso{Editor(TipoRecord::Repo), 0, -1, ""}}) {
        SCOPED_TRACE(NomeFinestra(c.finestra).toStdString());
        sottoEditore(c.finestra, c.tipo, c.indice);
        editore.impostati.clear();
        EsitoFinestra esito;
        // The catalogue as its opener shows it: the value typed, then Salva.
        Apritori()[TipoRecord::Catalogo] = [&](const Apertura& a) {
            auto f = CreaDialogo<fmTesto>(a);
            f->Form_Load();
            f->show();
            f->Text1->setText("Roma");
            f->Command1->click();
            EXPECT_FALSE(f->isVisible());
            EXPECT_TRUE(editore.impostati.isEmpty());
            esito = f->Esito();
            return esito;
        };
        const QStringList prima = Righe("I1");
        ApriCatalogoDellEditore(editore, {.id = idContesto, .tag = tagContesto, .chiamante = c.tipo, .campo = c.indice});
        EXPECT_EQ(esito.testo, std::optional<QString>(QStringLiteral("Roma")));
        if (*c.casella) EXPECT_EQ(editore.impostati, (QVector<std::pair<QString, QString>>{{c.casella, "Roma"}}));
        else EXPECT_TRUE(editore.impostati.isEmpty());
        EXPECT_EQ(Righe("I1"), prima);
        FormEditor.clear();
        PilaFinestre.clear();
    }
    Apritori()[TipoRecord::Catalogo] = primo;
}

TEST_F(Catalogo, WithoutAChangeNothingIsWritten) {
    chiaveContesto = Variante(qint64(40000000));
    auto f = apri();
    EXPECT_EQ(f->Text1->text(), "Milano");
    const QStringList prima = Righe("I1");
    f->Command1->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_EQ(Righe("I1"), prima);
}

TEST_F(Catalogo, FromTheChooserANewRowGoesUnderTheContextAndARefusedKeyKeepsTheWindow) {
    DizionarioFinto dizionario;
    dalDizionario(dizionario);
    auto f = apri();
    f->Text1->setText("Napoli");
    f->Command1->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(Campo("I1", 90100000, "TagTesto").toString(), "Napoli");
    EXPECT_EQ(Campo("I1", 90100000, "TagProp").toString(), "90000000");

    // A parent whose second level is full: message 77, nothing written, the window open.
    for (int i = 1; i <= 99; ++i) Sotto("I1", "NOTE", 80000000, 80000000 + i * 100000, "n");
    Riga("I1", "BIRT", 80000000);
    chiaveContesto = Variante(qint64(80000000));
    auto g = apri();
    g->Text1->setText("Bari");
    g->Command1->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{77});
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(g->Text1->text(), "Bari");
    EXPECT_TRUE(g->Esito().Annullato());
    EXPECT_EQ(Conta("SELECT Count(*) FROM Dati WHERE TagTesto = 'Bari'"), 0);
    FinestraTags = nullptr;
}

TEST_F(Catalogo, FromATagTreeTheCurrentRowIsUpdatedAndTheTreeRefilled) {
    AlberoFinto albero;
    RigaAlbero riga(FinestreAlbero, &albero, ArchivioCorrente, CampiAlbero{41, "I1"});
    IndiceAlbero = riga.Riga();
    int riempito = 0;
    const auto riempiPrima = Servizi().AlberoIndividuoRiempi;
    Servizi().AlberoIndividuoRiempi = [&](const QString&) { ++riempito; };
    chiaveContesto = Variante(qint64(50000000));
    auto f = apri();
    EXPECT_EQ(f->Text1->text(), "Roma");
    f->Text1->setText("Roma antica");
    f->Command1->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(Campo("I1", 50000000, "TagTesto").toString(), "Roma antica");
    EXPECT_EQ(riempito, 1);
    Servizi().AlberoIndividuoRiempi = riempiPrima;
}

// A value written into the archive refills the tree in the dialog itself: the caller is
// left nothing to refresh, whether the value came from a tag tree or from the chooser.
TEST_F(Catalogo, AValueWrittenIntoTheArchiveLeavesTheCallerNothingToRefresh) {
    for (const bool scelta : {false, true}) {
        SCOPED_TRACE(scelta ? "chooser" : "tag tree");
        DizionarioFinto dizionario;
        if (scelta) dalDizionario(dizionario);
        else chiaveContesto = Variante(qint64(50000000));
        auto f = apri();
        f->Text1->setText("Messina");
        ArchivioModificato = 1;
        f->Command1->click();
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(Conta("SELECT Count(*) FROM Dati WHERE TagTesto = 'Messina'"), 1);
        EXPECT_EQ(ArchivioModificato, 0);
        DbArchivio->Execute("DELETE FROM Dati WHERE TagTesto = 'Messina'");
        PilaFinestre.clear();
        EditorInCorso = false;
        FinestraTags = nullptr;
    }
}

TEST_F(Catalogo, ArchiveFoldersAreListedAsTheSettingsNameThem) {
    registry::SaveSetting(AppImpostazioni, SezioneGenerale, "dir0", env.dir());
    registry::SaveSetting(AppImpostazioni, SezioneGenerale, "dir3", env.dir());
    auto f = apri();
    f->ElencaArchiviCatalogo();
    QStringList voci;
    for (int i = 0; i < f->Combo1->count(); ++i) voci << QFileInfo(f->Combo1->itemText(i)).fileName();
    EXPECT_EQ(voci.count("Altro.rdb"), 2);
    EXPECT_EQ(voci.count("Prova.rdb"), 2);
}

TEST_F(Catalogo, AnotherArchiveIsReadBesideTheWorkingOneAndLeftAsItWas) {
    const QByteArray prima = impronta(altro);
    const auto aperto = DbArchivio;
    auto f = apri();
    spunta(*f, 0, true);
    // The working archive chosen again changes nothing.
    const QStringList propri = valori(*f);
    scegliArchivio(*f, lavoro);
    EXPECT_EQ(valori(*f), propri);
    f->Combo1->addItem(altro);
    scegliArchivio(*f, altro);
    EXPECT_EQ(valori(*f), QStringList({"Torino", lungo}));
    scegli(*f, "Torino");
    f->Command5->click();
    EXPECT_EQ(record(*f), QStringList{"I9"});
    EXPECT_EQ(DbArchivio, aperto);
    EXPECT_EQ(ArchivioCorrente, lavoro);
    // The meaning panel opened beside the list keeps it and the name of its archive.
    spunta(*f, 1, true);
    EXPECT_EQ(valori(*f), QStringList({"Torino", lungo}));
    EXPECT_EQ(f->Combo1->currentText(), altro);
    // A value longer than this archive's rows hold is refused, never cut.
    f->Text1->setText("prima");
    scegli(*f, lungo);
    f->Command4->click();
    doppioClic(*f);
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{201, 201}));
    EXPECT_EQ(f->Text1->text(), "prima");
    f->close();
    f.reset();
    EXPECT_EQ(impronta(altro), prima);
}

TEST_F(Catalogo, AnUnreadableArchiveListsNothingAndSaysSo) {
    const QString rotto = QDir(env.dir()).filePath("rotto.rdb");
    {
        QFile file(rotto);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("questo non è un archivio");
    }
    auto f = apri();
    spunta(*f, 0, true);
    f->Combo1->addItem(rotto);
    scegliArchivio(*f, rotto);
    EXPECT_EQ(f->ListView1->topLevelItemCount(), 0);
    ASSERT_EQ(ui->messageNumbers(), QVector<int>{10691});
    EXPECT_TRUE(ui->messages[0].text.contains(rotto));
}

TEST_F(Catalogo, TheReportWritesTheHeadingAndOneLinePerValue) {
    std::unique_ptr<RelazioneFinta> relazione;
    std::unique_ptr<RigaRelazione> riga;
    Servizi().NuovaFinestraRelazione = [&](const QString&, const QString&, const CampiRelazione& c) {
        relazione = std::make_unique<RelazioneFinta>();
        riga = std::make_unique<RigaRelazione>(FinestreRelazione, relazione.get(), ArchivioCorrente, c);
        IndiceRelazione = riga->Riga();
    };
    PrefissoCatalogo = QStringLiteral("Mil");
    auto f = apri();
    spunta(*f, 0, true);
    f->Command3->click();
    ASSERT_TRUE(relazione);
    ASSERT_EQ(relazione->intestazioni.size(), 1);
    EXPECT_EQ(relazione->intestazioni[0].testo, "Prova.rdb, PLAC\r\n\r\n");
    EXPECT_EQ(relazione->intestazioni[0].dimensione, 22);
    EXPECT_TRUE(relazione->testo.contains("1 Milano\r\n1 Milazzo\r\n") || relazione->documento.toPlainText().contains("1 Milano"));
    riga.reset();
}

}  // namespace

namespace {

// Opened for an editor's field that holds a value, the box shows that value and its row is
// the selected one; the tag chooser's new row starts empty.
TEST_F(Catalogo, TheBoxShowsTheValueOfTheEditorsField) {
    sottoEditore(Editor(TipoRecord::Repo), 0, 12);
    editore.caselle["Text2_2"] = "Roma";
    // The editor hands its box's text over as it opens the catalogue.
    const Apritore primo = Apritori()[TipoRecord::Catalogo];
    Apritori()[TipoRecord::Catalogo] = [this](const Apertura& a) {
        testoContesto = a.testo;
        return EsitoFinestra{.annullato = 1};
    };
    ApriCatalogoDellEditore(editore, {.id = idContesto, .tag = tagContesto, .chiamante = 0, .campo = 12});
    Apritori()[TipoRecord::Catalogo] = primo;
    EXPECT_EQ(testoContesto, std::optional<QString>(QStringLiteral("Roma")));
    EXPECT_TRUE(editore.impostati.isEmpty());   // a cancelled catalogue changes no box
    auto f = apri();
    EXPECT_EQ(f->Text1->text(), "Roma");
    ASSERT_NE(f->ListView1->currentItem(), nullptr);
    EXPECT_EQ(f->ListView1->currentItem()->text(0), "Roma");
    // Salva without a change hands nothing back.
    f->Command1->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(editore.impostati.isEmpty());
    FormEditor.clear();
    PilaFinestre.clear();

    DizionarioFinto d;
    dalDizionario(d);
    testoContesto.reset();
    auto g = apri();
    EXPECT_TRUE(g->Text1->text().isEmpty());
    FinestraTags = nullptr;
}

// A value typed, then the window left by Chiudi, Esc or the close box: the same question
// every way, and each answer does what it says.
TEST_F(Catalogo, LeavingWithTypingAsksTheSameEveryWay) {
    sottoEditore(Editor(TipoRecord::Repo), 0, 12);
    editore.caselle["Text2_2"] = "Roma";
    ProvaChiusura<fmTesto> p;
    // The editor hands its box's text over; the value saved comes back in the outcome.
    fmTesto* aperto = nullptr;
    p.apri = [this, &aperto] {
        testoContesto = QStringLiteral("Roma");
        auto f = apri();
        aperto = f.get();
        return f;
    };
    p.digita = [](fmTesto& f, const QString& testo) {
        f.Text1->setFocus();
        f.Text1->end(false);
        QTest::keyClicks(f.Text1, testo);
    };
    p.chiudi = [](fmTesto& f) { return f.Command2; };
    p.mostrato = [](fmTesto& f) { return f.Text1->text(); };
    p.scritto = [&aperto](const QString& testo) {
        return aperto && aperto->Esito().testo == std::optional<QString>(QStringLiteral("Roma") + testo);
    };
    ControllaChiusura(*ui, p);
    EXPECT_TRUE(editore.impostati.isEmpty());   // the catalogue writes into no editor
}

}  // namespace
