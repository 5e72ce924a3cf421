// The tag page of the person and family editors: the catalogue by tab, the loader, the
// toolbar's rules and actions, and the rows written at Salva.

#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/NomeTag.h"
#include "store/Apertura.h"
#include "store/Chiavi.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Ricerche.h"
#include "store/RigheTag.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "store/Transazioni.h"
#include "support/AperturaProva.h"
#include "support/ClicProva.h"
#include "support/FinestreFinte.h"
#include "support/ModaleProva.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/editors/event/fmEvento.h"
#include "ui/editors/family/fmFam.h"
#include "ui/editors/person/fmIndi.h"
#include "ui/editors/shared/widgets/PaginaTag.h"
#include "ui/windows/widgets/MenuPopBut.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCollegamenti.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QtTest/QTest>

using namespace stirpo;
using namespace stirpo::test;

namespace {

const QDateTime kOra(QDate(2024, 3, 3), QTime(10, 4, 5));

class PaginaTagTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        apritoriPrima_ = Apritori();
        popupPrima_ = MenuPopButSostituito();
        attivaPrima_ = Servizi().FinestraAttiva;
        Servizi().FinestraAttiva = [] { return Editor(TipoRecord::Fam); };
        Persona("I1", "Marco /Rossi/", "M");
        Persona("I2", "Lucia /Bianchi/", "F");
        FamigliaProva("F1", "I1", "I2");
        EventiCollegati = 0;
    }
    void TearDown() override {
        MenuPopButSostituito() = popupPrima_;
        Apritori() = apritoriPrima_;
        Servizi().FinestraAttiva = attivaPrima_;
        StoreFixture::TearDown();
    }

    // The family's editor with its tag page shown.
    std::unique_ptr<fmFam> apri(const QString& id = QStringLiteral("F1")) {
        auto f = ApriEditore<fmFam>(AperturaProva(Modo::Record, id), kOra);
        f->show();
        f->TabStrip1->setCurrentIndex(1);
        return f;
    }
    // The person's editor on its tag page; nullptr when it could not load.
    std::unique_ptr<fmIndi> apriPersona(const QString& id = QStringLiteral("I1")) {
        auto f = CreaEditore<fmIndi>(AperturaProva(Modo::Record, id));
        if (!f->Carica()) return nullptr;
        f->show();
        f->TabStrip1->setCurrentIndex(1);
        return f;
    }
    // A page of its own for a person's record (no editor around it), shown.
    std::unique_ptr<PaginaTag> paginaPersona(const QString& id) {
        auto p = std::make_unique<PaginaTag>(true);
        p->IdRecord = [id] { return id; };
        p->Traduci();
        p->resize(900, 600);
        p->show();
        return p;
    }

    static QStringList testi(const ListaVoci& l) {
        QStringList out;
        for (int i = 0; i < l.NumeroVoci(); ++i) out << l.Testo(i);
        return out;
    }
    // "TAG icon" per catalogue row, in the list's order.
    static QStringList catalogo(PaginaTag& p, int scheda) {
        p.TabStrip2->setCurrentIndex(scheda - 1);
        p.RiempiCatalogo();
        QStringList out;
        for (int i = 0; i < p.Catalogo->NumeroVoci(); ++i)
            out << QStringLiteral("%1 %2").arg(p.Catalogo->Colonna(i, 1)).arg(p.Catalogo->Icona(i));
        out.sort();
        return out;
    }
    static int riga(const ListaVoci& l, const QString& testo) {
        for (int i = 0; i < l.NumeroVoci(); ++i)
            if (l.Testo(i) == testo) return i;
        return -1;
    }
    // Clicks the catalogue row of a tag, the tab showing it clicked first.
    static void scegliTag(PaginaTag& p, const QString& tag, int scheda = 5) {
        QTest::mouseClick(p.TabStrip2, Qt::LeftButton, {}, p.TabStrip2->tabRect(scheda - 1).center());
        ASSERT_EQ(p.TabStrip2->currentIndex(), scheda - 1);
        for (int i = 0; i < p.Catalogo->NumeroVoci(); ++i)
            if (p.Catalogo->Colonna(i, 1) == tag) {
                ClicVoce(p.Catalogo, p.Catalogo->topLevelItem(i));
                ASSERT_EQ(p.Catalogo->VoceSelezionata(), i);
                return;
            }
        ADD_FAILURE() << "no catalogue row " << tag.toStdString();
    }
    // Clicks the record's row showing testo.
    static void scegliRiga(PaginaTag& p, const QString& testo) {
        const int r = riga(*p.Lista0, testo);
        ASSERT_GE(r, 0) << testo.toStdString();
        ClicVoce(p.Lista0, p.Lista0->topLevelItem(r));
        ASSERT_EQ(p.Lista0->VoceSelezionata(), r);
    }
    // The toolbar button of key k pressed.
    static void premi(PaginaTag& p, const char* k) {
        QAction* a = p.Pulsanti.value(QString::fromLatin1(k));
        ASSERT_TRUE(a) << k;
        a->trigger();
    }
    // The right button released over the list's current row, or its first row.
    static void clicDestro(ListaTag& l) {
        QTreeWidgetItem* r = l.currentItem() ? l.currentItem() : l.topLevelItem(0);
        ASSERT_TRUE(r);
        ClicVoce(&l, r, Qt::RightButton);
    }
    static bool attivo(PaginaTag& p, const char* k) { return p.Pulsanti.value(QString::fromLatin1(k))->isEnabled(); }

    // Saves a page's rows as the editor's Salva does, in one transaction.
    static bool salva(PaginaTag& p, const QString& id, bool completa = true) {
        VociTagScritte fatte;
        EsitoAnnullato = 0;
        if (!InTransazioneAnnullabile([&] { p.ScriviVociTag(id, completa, fatte); })) return false;
        p.ApplicaVociTag(fatte);
        return true;
    }

    std::array<Apritore, 16> apritoriPrima_;
    RispostaMenuPopBut popupPrima_;
    std::function<GenereFinestra()> attivaPrima_;
};

// ---- The catalogue ----------------------------------------------------------------------

TEST_F(PaginaTagTest, EachTabOffersItsTagsWithTheirPictures) {
    auto persona = paginaPersona("I1");
    EXPECT_EQ(catalogo(*persona, 4), (QStringList{"ALIA 6", "ANCI 4", "DESI 4", "NOTE 10", "OBJE 11", "SOUR 9",
                                                  "SUBM 4", "_GROUP 31"}));
    auto f = apri();
    PaginaTag& p = *f->PaginaTagFam;
    EXPECT_EQ(catalogo(p, 3), QStringList{"NCHI 23"});
    EXPECT_EQ(catalogo(p, 5),
              (QStringList{"ANUL 22", "CENS 22", "DIV 22", "DIVF 22", "ENGA 22", "EVEN 22", "MARB 22", "MARC 22",
                           "MARL 22", "MARR 22", "MARS 22", "NCHI 23", "NOTE 10", "OBJE 11", "SOUR 9", "SUBM 4",
                           "_GROUP 31"}));
    // Names and descriptions in the current language.
    EXPECT_EQ(p.Catalogo->Testo(riga(*p.Catalogo, NomeTag("MARR"))), NomeTag("MARR"));
}

TEST_F(PaginaTagTest, ATagStoredInLowerCaseIsListedAndAnUnlistedTagNever) {
    DbArchivio->Execute("UPDATE Tags SET TagId = 'birt' WHERE TagId = 'BIRT'");
    auto p = paginaPersona("I1");
    const QStringList eventi = catalogo(*p, 2);
    EXPECT_TRUE(eventi.contains("BIRT 22"));
    for (int s = 1; s <= 5; ++s)
        for (const QString& r : catalogo(*p, s)) EXPECT_FALSE(r.startsWith("ADDR")) << s;
}

TEST_F(PaginaTagTest, AnEmptyDictionaryGivesEmptyListsAndNoError) {
    DbArchivio->Execute("DELETE FROM Tags");
    Riga("F1", "MARR", 50000000);
    auto f = apri();
    EXPECT_TRUE(ui->messageNumbers().isEmpty());
    EXPECT_EQ(f->PaginaTagFam->Catalogo->NumeroVoci(), 0);
    EXPECT_EQ(f->PaginaTagFam->Lista0->NumeroVoci(), 0);
    EXPECT_TRUE(f->TagCaricatiFam);
    // Nothing selected in the catalogue: nothing can be made.
    QTest::keyClick(f->PaginaTagFam->Catalogo, Qt::Key_Down);
    for (const char* k : {"EMBED", "LINK", "ARCHIVE", "OPEN", "DELETE", "UNDELETE"})
        EXPECT_FALSE(attivo(*f->PaginaTagFam, k)) << k;
}

// ---- The loader -------------------------------------------------------------------------

TEST_F(PaginaTagTest, LinkedAndInlineRowsAreNumberedInReadingOrderAndListedByText) {
    Riga("F1", "SOUR", 50000000, {}, "S5");
    Riga("F1", "SOUR", 51000000, {}, QVariant(), "una fonte");
    Riga("F1", "NOTE", 52000000, {}, QVariant(), "una nota");
    Riga("F1", "MARR", 53000000);
    Riga("F1", "_GROUP", 54000000, {}, "G3");
    Riga("F1", "marr", 55000000);
    // A link with both a value and a long text adds no item.
    Riga("F1", "NOTE", 56000000, {}, "N9", "testo");
    Sotto("F1", "SOUR", 53000000, 53100000, "S5");
    auto f = apri();
    const ListaTag& l = *f->PaginaTagFam->Lista0;
    EXPECT_EQ(testi(l), (QStringList{"(N1)", "(S2)", "G3", NomeTag("MARR"), NomeTag("MARR"), "S5"}));
    EXPECT_EQ(l.Tag(riga(l, "(S2)")), "51000000");
    EXPECT_EQ(l.Icona(riga(l, "(S2)")), 9);
    EXPECT_EQ(l.Icona(riga(l, "(N1)")), 10);
    const int g = riga(l, "G3");
    EXPECT_EQ(l.Chiave(g), "G3!5");
    EXPECT_EQ(l.Icona(g), 31);
    EXPECT_EQ(l.Colonna(g, 1), "_GROUP");
    // The event with a citation under it counts it; "marr" is the event MARR.
    int citato = -1;
    for (int i = 0; i < l.NumeroVoci(); ++i)
        if (l.Tag(i) == "53000000") citato = i;
    ASSERT_GE(citato, 0);
    EXPECT_EQ(l.Colonna(citato, 2), "1");
    EXPECT_EQ(l.Icona(citato), 22);
    EXPECT_EQ(f->PaginaTagFam->ProgressivoSorgenti, 2);
    EXPECT_EQ(f->PaginaTagFam->ProgressivoNote, 2);
}

TEST_F(PaginaTagTest, AnObjectWithItsPictureMarkShowsThePictureAndKeepsItsKey) {
    Riga("I1", "OBJE", 30000000, {}, "O1");
    Riga("I1", "OBJE", 40000000, {}, "O2");
    Sotto("I1", "_TPIC", 30000000, 30100000, "x");
    auto p = paginaPersona("I1");
    p->RiempiTag();
    const ListaTag& l = *p->Lista0;
    EXPECT_EQ(l.Icona(riga(l, "O1")), 33);
    EXPECT_EQ(l.Tag(riga(l, "O1")), "30000000");
    // The mark names its own object, not the item read last.
    EXPECT_EQ(l.Icona(riga(l, "O2")), 11);
}

TEST_F(PaginaTagTest, TheBoxesShowTheLastRefnWithItsTypeAndTheNewestChange) {
    Riga("F1", "REFN", 50000000, {}, "A-1");
    Sotto("F1", "TYPE", 50000000, 50100000, "primo");
    Riga("F1", "REFN", 60000000, {}, "B-2");
    Sotto("F1", "TYPE", 60000000, 60100000, QVariant());
    Riga("F1", "CHAN", 70000000, {}, QVariant());
    Sotto("F1", "DATE", 70000000, 70100000, "!!/$$");
    Riga("F1", "CHAN", 80000000, {}, QVariant());
    Sotto("F1", "DATE", 80000000, 80100000, "!!/$$");
    DbArchivio->Execute("UPDATE Dati SET TagData1 = 45000 WHERE TagKey = 70100000");
    DbArchivio->Execute("UPDATE Dati SET TagData1 = 45100 WHERE TagKey = 80100000");
    Sotto("F1", "TIME", 80100000, 80110000, "09:08:07");
    auto f = apri();
    EXPECT_FALSE(f->Text3[0]->isEnabled());
    EXPECT_EQ(f->Text3[0]->text(), "B-2");
    EXPECT_EQ(f->Text3[1]->text(), "");
    EXPECT_EQ(f->CambiFam[1][fmFam::kRefn], 60000000);
    EXPECT_EQ(f->CambiFam[1][fmFam::kType], 60100000);
    EXPECT_EQ(f->CambiFam[1][fmFam::kData], 80100000);
    EXPECT_EQ(f->CambiFam[1][fmFam::kOra], 80110000);
    EXPECT_EQ(f->Label6->text(), "09:08:07");
    EXPECT_EQ(f->PaginaTagFam->ChiaveVariazione, 80000000);
    EXPECT_EQ(f->Label1->text(), QLocale().toString(QDate(1899, 12, 30).addDays(45100), QLocale::ShortFormat));
    for (qint32 c : f->CambiFam[0]) EXPECT_EQ(c, 0);
    // The person's boxes: the same rule for AFN and RFN.
    Riga("I1", "RFN", 50000000, {}, "r1");
    Riga("I1", "RFN", 60000000, {}, "r2");
    const TagRecordLetti l = LeggiTagRecord("I1", false);
    EXPECT_TRUE(l.caselle[4].bloccata);
    EXPECT_EQ(l.caselle[4].testo, "r2");
    EXPECT_EQ(l.caselle[4].chiave, 60000000);
}

// ---- Rules of the buttons -----------------------------------------------------------------

TEST_F(PaginaTagTest, TheCatalogueTagDecidesWhatCanBeMadeOfIt) {
    auto f = apri();
    PaginaTag& p = *f->PaginaTagFam;
    struct Caso {
        const char* tag;
        int eventiCollegati;
        bool embed, link, archive;
    } casi[] = {{"OBJE", 0, false, true, true},  {"SUBM", 0, false, true, true}, {"NOTE", 0, true, true, true},
                {"MARR", 0, true, false, false}, {"MARR", 1, true, true, true},  {"NCHI", 0, true, false, false}};
    for (const Caso& c : casi) {
        EventiCollegati = qint16(c.eventiCollegati);
        scegliTag(p, c.tag);
        EXPECT_EQ(attivo(p, "EMBED"), c.embed) << c.tag;
        EXPECT_EQ(attivo(p, "LINK"), c.link) << c.tag;
        EXPECT_EQ(attivo(p, "ARCHIVE"), c.archive) << c.tag;
        EXPECT_EQ(p.StatoPopup.inserisci, c.embed) << c.tag;
        EXPECT_FALSE(p.StatoPopup.apri);
    }
    // The ARCHIVE picture follows the kind: notes 4, objects 6.
    scegliTag(p, "NOTE");
    EXPECT_EQ(p.Pulsanti.value("ARCHIVE")->property("Immagine").toInt(), 4);
    scegliTag(p, "OBJE");
    EXPECT_EQ(p.Pulsanti.value("ARCHIVE")->property("Immagine").toInt(), 6);
}

// ---- Actions ----------------------------------------------------------------------------

TEST_F(PaginaTagTest, EmbeddedNotesGoOnCountingAndACancelledOneUsesNoNumber) {
    Riga("F1", "NOTE", 50000000, {}, QVariant(), "a");
    Riga("F1", "NOTE", 60000000, {}, QVariant(), "b");
    bool scrive = true;
    Apritori()[12] = [&](const Apertura& a) {
        EXPECT_TRUE(InContesto);
        EXPECT_EQ(quint8(a.modo), 2);
        EXPECT_EQ(TagCollegamento, "NOTE");
        if (!scrive) {
            EsitoAnnullato = 1;
            return EsitoFinestra{};
        }
        Riga("F1", "NOTE", 70000000, {}, QVariant(), "c");
        return EsitoFinestra{.annullato = 0, .chiave = Variante(qlonglong(70000000))};
    };
    auto f = apri();
    PaginaTag& p = *f->PaginaTagFam;
    scegliTag(p, "NOTE", 4);
    scrive = false;
    premi(p, "EMBED");
    EXPECT_EQ(testi(*p.Lista0), (QStringList{"(N1)", "(N2)"}));
    scrive = true;
    premi(p, "EMBED");
    EXPECT_EQ(testi(*p.Lista0), (QStringList{"(N1)", "(N2)", "(N3)"}));
    EXPECT_EQ(p.Lista0->Tag(2), "70000000");
    EXPECT_TRUE(f->isVisible());
}

// The editor may have been opened on a name row of a tag tree (TagCorrente "NAME"): a
// note embedded at the person's top level still leaves the name and sex positions free.
TEST_F(PaginaTagTest, AnEmbeddedNoteOfAPersonKeepsClearOfTheNameAndSex) {
    Riga("I1", "NOTE", 30000000, {}, QVariant(), "prima");
    Apritori()[12] = [](const Apertura& a) {
        // What the long-text editor's Salva does with a person's top-level text.
        Variante genitore(MarcatoreFamIndi);
        const EsitoScrittura esito = SalvaNota(a.id, genitore, true, 0, QStringLiteral("nuova"), TagCollegamento, false);
        EXPECT_EQ(esito, EsitoScrittura::Fatto);
        return EsitoFinestra{.annullato = 0, .chiave = Variante(esito.chiave)};  // and hands the new row back
    };
    auto p = paginaPersona("I1");
    p->RiempiTag();
    SelezionaTag(QStringLiteral("NAME"));
    scegliTag(*p, "NOTE", 4);
    premi(*p, "EMBED");
    EXPECT_EQ(Campo("I1", 40000000, "TagNota").toString(), "nuova");
    EXPECT_FALSE(Esiste("I1", 10000000));
    EXPECT_EQ(testi(*p->Lista0), (QStringList{"(N1)", "(N2)"}));
}

TEST_F(PaginaTagTest, ALinkedEventBecomesAHistRowWrittenAtSalva) {
    EventiCollegati = 1;
    Apritori()[4] = [] {
        EXPECT_EQ(ModoEvento, 5);
        EXPECT_EQ(TagCollegamento, "MARR");
        Riga("E1", "NAME", 10000000, {}, "Nozze");
        EsitoAnnullato = 0;
        return EsitoFinestra{.id = "E1"};
    };
    auto f = apri();
    PaginaTag& p = *f->PaginaTagFam;
    scegliTag(p, "MARR", 2);
    premi(p, "LINK");
    ListaTag& l = *p.Lista0;
    ASSERT_EQ(testi(l), QStringList{"E1"});
    EXPECT_EQ(l.Icona(0), 12);
    EXPECT_EQ(l.Colonna(0, 1), "_HIST");
    EXPECT_EQ(l.Tag(0), "0");
    f->Command2[0]->click();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'F1' AND TagTipo = '_HIST' AND TagTesto = 'E1' AND TagProp = 'F1'"), 1);
    EXPECT_EQ(f->CambiFam[0][fmFam::kTagLista], 1);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(PaginaTagTest, DeletingTheOnlyNewRowEmptiesTheListAndTheRowButtons) {
    auto p = paginaPersona("I1");
    p->RiempiTag();
    p->Lista0->AggiungiRiga("O1", 11, "0");
    p->Lista0->ImpostaColonna(0, 1, "OBJE");
    scegliRiga(*p, "O1");
    EXPECT_TRUE(attivo(*p, "PICTURE"));
    premi(*p, "DELETE");
    EXPECT_EQ(p->Lista0->NumeroVoci(), 0);
    for (const char* k : {"OPEN", "DELETE", "UNDELETE", "PICTURE"}) EXPECT_FALSE(attivo(*p, k)) << k;
}

TEST_F(PaginaTagTest, ATickIsOnlyTheProgramsAndUndeleteTakesItBack) {
    Riga("F1", "SOUR", 50000000, {}, "S1");
    auto f = apri();
    PaginaTag& p = *f->PaginaTagFam;
    scegliRiga(p, "S1");
    // A click on the box leaves it as it was.
    p.Lista0->topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_FALSE(p.Lista0->RigaSpuntata(0));
    premi(p, "DELETE");
    EXPECT_TRUE(p.Lista0->RigaSpuntata(0));
    EXPECT_TRUE(attivo(p, "UNDELETE"));
    premi(p, "UNDELETE");
    EXPECT_FALSE(p.Lista0->RigaSpuntata(0));
    const QStringList prima = Righe("F1");
    f->Command2[0]->click();
    EXPECT_EQ(Righe("F1"), prima);
}

TEST_F(PaginaTagTest, TickedRowsGoOnceWithTheirSubRowsAndOnesAlreadyGoneArePassedOver) {
    Riga("F1", "SOUR", 50000000, {}, "S1");
    Sotto("F1", "PAGE", 50000000, 50100000, "p. 3");
    Riga("F1", "MARR", 60000000);
    Sotto("F1", "DATE", 60000000, 60100000, "!!/$$");
    DbArchivio->Execute("UPDATE Dati SET TagData1 = 45000 WHERE TagKey = 60100000");
    Riga("F1", "NOTE", 70000000, {}, "N1");
    auto f = apri();
    PaginaTag& p = *f->PaginaTagFam;
    for (const QString& t : {QStringLiteral("S1"), NomeTag("MARR"), QStringLiteral("N1")}) {
        scegliRiga(p, t);
        premi(p, "DELETE");
    }
    // N1's row goes meanwhile, in another window.
    DbArchivio->Execute("DELETE FROM Dati WHERE TagKey = 70000000");
    f->Command2[0]->click();
    EXPECT_TRUE(ui->messageNumbers().isEmpty());
    EXPECT_FALSE(f->isVisible());
    for (qint64 k : {50000000, 50100000, 60000000, 60100000}) EXPECT_FALSE(Esiste("F1", k)) << k;
    EXPECT_TRUE(f->MembriModificati);
    EXPECT_EQ(ArchivioModificato, 1);
}

TEST_F(PaginaTagTest, ALinkToARecordDeletedMeanwhileIsNotWrittenAndTheWindowStays) {
    Riga("S7", "TITL", 10000000, {}, "Registro");
    auto f = apri();
    PaginaTag& p = *f->PaginaTagFam;
    scegliTag(p, "SOUR", 4);
    p.Lista0->AggiungiRiga("S7", 9, "0");
    p.Lista0->ImpostaColonna(0, 1, "SOUR");
    p.Lista0->AggiungiRiga("S8", 9, "0");
    p.Lista0->ImpostaColonna(1, 1, "SOUR");
    f->Text3[2]->setText("99");
    f->Command2[0]->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{10660});
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->Command2[0]->isEnabled());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'F1' AND TagTipo IN ('SOUR', 'RIN')"), 0);
    EXPECT_EQ(p.Lista0->Tag(0), "0");
    // The row deleted from the list, the save goes through.
    scegliRiga(p, "S8");
    premi(p, "DELETE");
    f->Command2[0]->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'F1' AND TagTipo = 'SOUR' AND TagTesto = 'S7'"), 1);
}

TEST_F(PaginaTagTest, ThePopupClosedWithoutAChoiceRunsNothing) {
    Riga("F1", "SOUR", 50000000, {}, "S1");
    int aperti = 0;
    for (int k = 0; k < 16; ++k) Apritori()[size_t(k)] = [&] { ++aperti; return EsitoFinestra{}; };
    MenuPopButSostituito() = [](QPoint) { SoloSottomenu = 1; return quint8(0); };
    auto f = apri();
    PaginaTag& p = *f->PaginaTagFam;
    scegliRiga(p, "S1");
    premi(p, "DELETE");
    premi(p, "UNDELETE");
    ASSERT_FALSE(p.Lista0->RigaSpuntata(0));
    premi(p, "DELETE");
    ASSERT_TRUE(p.Lista0->RigaSpuntata(0));
    // The last toolbar action (DELETE) is not run again by the empty popup, nor F8's.
    clicDestro(*p.Lista0);
    QTest::keyClick(p.Catalogo, Qt::Key_F8);
    EXPECT_TRUE(p.Lista0->RigaSpuntata(0));
    EXPECT_EQ(aperti, 0);
    // A choice runs.
    MenuPopButSostituito() = [](QPoint) { return quint8(5); };
    clicDestro(*p.Lista0);
    EXPECT_FALSE(p.Lista0->RigaSpuntata(0));
}

TEST_F(PaginaTagTest, ADoubleClickOrF7OpensTheSelectedRowOfTheRecordsOwnListOnly) {
    Riga("F1", "SOUR", 50000000, {}, "S1");
    struct Aperto {
        int tipo;
        quint8 annullato, codice;
        QString scelto;
    };
    std::vector<Aperto> aperti;
    for (int k = 0; k < 16; ++k)
        Apritori()[size_t(k)] = [&aperti, k](const Apertura& a) {
            aperti.push_back({k, EsitoAnnullato, a.azione, SelezioneScelta[0]});
            return EsitoFinestra{};
        };
    auto f = apri();
    PaginaTag& p = *f->PaginaTagFam;
    scegliRiga(p, "S1");
    scegliTag(p, "NOTE");
    // The catalogue opens nothing: F7 there shows the tag's explanation.
    p.Text4->clear();
    DoppioClicVoce(p.Catalogo, p.Catalogo->currentItem());
    QTest::keyClick(p.Catalogo, Qt::Key_F7);
    EXPECT_TRUE(aperti.empty());
    EXPECT_EQ(p.Text4->toPlainText(), NotaTag("NOTE"));
    // The record's list opens its selected row, from a cleared cancel flag, as the "open"
    // action; the context is cleared afterwards.
    const std::function<void()> gesti[] = {[&p] { DoppioClicVoce(p.Lista0, p.Lista0->topLevelItem(0)); },
                                           [&p] { QTest::keyClick(p.Lista0, Qt::Key_F7); }};
    for (const auto& gesto : gesti) {
        aperti.clear();
        EsitoAnnullato = 1;
        InContesto = true;
        gesto();
        ASSERT_EQ(aperti.size(), 1u);
        EXPECT_EQ(aperti[0].tipo, 1);  // the source editor
        EXPECT_EQ(aperti[0].annullato, 0);
        EXPECT_EQ(aperti[0].codice, 3);
        EXPECT_EQ(aperti[0].scelto, "S1");
        EXPECT_FALSE(InContesto);
    }
    // Rows without a selected one: nothing opens, but the gesture is still a step of the
    // editor that ended done (an earlier refusal is no cancel for its close any more).
    aperti.clear();
    p.Lista0->setCurrentItem(nullptr);
    f->PassoConcluso(1);
    QTest::keyClick(p.Lista0, Qt::Key_F7);
    EXPECT_TRUE(aperti.empty());
    EXPECT_EQ(f->Lasciato().annullato, std::optional<quint8>(0));
    // An empty list opens nothing and leaves the flags as they were.
    auto vuota = paginaPersona("I1");
    aperti.clear();
    EsitoAnnullato = 1;
    QTest::mouseDClick(vuota->Lista0->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QTest::keyClick(vuota->Lista0, Qt::Key_F7);
    EXPECT_TRUE(aperti.empty());
    EXPECT_EQ(EsitoAnnullato, 1);
}

// A row's description comes from the record the page shows, whatever record a window
// opened from the editor left as the current one.
TEST_F(PaginaTagTest, ARowIsDescribedFromThePagesOwnRecord) {
    Riga("F1", "NOTE", 50000000, {}, QVariant(), "Nota della famiglia");
    Riga("I1", "NOTE", 50000000, {}, QVariant(), "Nota di Marco");
    ASSERT_NE(NotaPerChiave("F1", 50000000), NotaPerChiave("I1", 50000000));
    auto f = apri();
    PaginaTag& p = *f->PaginaTagFam;
    Seleziona("I1");
    scegliRiga(p, "(N1)");
    EXPECT_EQ(p.Lista0->Colonna(riga(*p.Lista0, "(N1)"), 4), NotaPerChiave("F1", 50000000));
}

// ---- The person's picture -------------------------------------------------------------

TEST_F(PaginaTagTest, APictureChosenForANewObjectIsMarkedUnderItsNewRow) {
    Riga("O1", "FILE", 10000000, {}, QVariant(), "/foto/nonno.JPG");
    auto p = paginaPersona("I1");
    p->RiempiTag();
    p->Lista0->AggiungiRiga("O1", 11, "0");
    p->Lista0->ImpostaColonna(0, 1, "OBJE");
    scegliRiga(*p, "O1");
    premi(*p, "PICTURE");
    EXPECT_EQ(p->Lista0->Tag(0), "Y0");
    EXPECT_EQ(p->Lista0->Icona(0), 33);
    ASSERT_TRUE(salva(*p, "I1"));
    const QVariant k = DbArchivio->Scalar("SELECT TagKey FROM Dati WHERE TagIndiId = 'I1' AND TagTipo = 'OBJE'");
    ASSERT_FALSE(k.isNull());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'I1' AND TagTipo = '_TPIC' AND TagProp = ? AND TagTesto = ?",
                    {k.toString(), VocStr(622)}),
              1);
    EXPECT_EQ(p->Lista0->Tag(0), k.toString());
}

TEST_F(PaginaTagTest, ASecondPictureUnmarksTheStoredOneAndOnlyItsMarkGoes) {
    for (const char* o : {"O1", "O2"}) Riga(o, "FILE", 10000000, {}, QVariant(), "/foto/a.png");
    Riga("I1", "OBJE", 30000000, {}, "O1");
    Sotto("I1", "_TPIC", 30000000, 30100000, "x");
    Sotto("I1", "TITL", 30000000, 30200000, "ritratto");
    Riga("I1", "OBJE", 40000000, {}, "O2");
    auto p = paginaPersona("I1");
    p->RiempiTag();
    scegliRiga(*p, "O2");
    premi(*p, "PICTURE");
    EXPECT_EQ(p->Lista0->Tag(riga(*p->Lista0, "O1")), "N30000000");
    EXPECT_EQ(p->Lista0->Tag(riga(*p->Lista0, "O2")), "Y40000000");
    ASSERT_TRUE(salva(*p, "I1"));
    EXPECT_FALSE(Esiste("I1", 30100000));
    EXPECT_TRUE(Esiste("I1", 30200000));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'I1' AND TagTipo = '_TPIC' AND TagProp = '40000000'"), 1);
    EXPECT_EQ(p->Lista0->Tag(riga(*p->Lista0, "O1")), "30000000");
    EXPECT_EQ(p->Lista0->Tag(riga(*p->Lista0, "O2")), "40000000");
}

TEST_F(PaginaTagTest, ATickedNewPictureWritesNothingAndAFileThatIsNoPictureGives623) {
    Riga("O1", "FILE", 10000000, {}, QVariant(), "/suoni/canto.wav");
    Riga("O2", "FILE", 10000000, {}, QVariant(), "/foto/b.gif");
    auto p = paginaPersona("I1");
    p->RiempiTag();
    p->Lista0->AggiungiRiga("O1", 11, "0");
    p->Lista0->ImpostaColonna(0, 1, "OBJE");
    scegliRiga(*p, "O1");
    premi(*p, "PICTURE");
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{623});
    EXPECT_EQ(p->Lista0->Tag(0), "0");
    EXPECT_EQ(p->Lista0->Icona(0), 11);
    p->Lista0->ImpostaTag(0, "Y0");
    p->Lista0->SpuntaRiga(0, true);
    const QStringList prima = Righe("I1");
    ASSERT_TRUE(salva(*p, "I1"));
    EXPECT_EQ(Righe("I1"), prima);
}

}  // namespace

// In an editor opened on its whole record (a list's "open"), a new event embedded from
// the tag page is still this record's own event, never a historical one.
TEST_F(PaginaTagTest, ANewEmbeddedEventIsTheRecordsOwnAfterAWholeRecordOpening) {
    bool aperto = false, intero = true;
    int modo = 0;
    Apritori()[4] = [&](const Apertura& a) {
        aperto = true;
        intero = a.Intero();
        modo = ModoEvento;
        EsitoAnnullato = 1;
        return EsitoFinestra{};
    };
    auto f = apri();
    PaginaTag& p = *f->PaginaTagFam;
    scegliTag(p, "MARR", 5);
    ModoEvento = 5;
    premi(p, "EMBED");
    ASSERT_TRUE(aperto);
    EXPECT_FALSE(intero);
    EXPECT_EQ(modo, 3);
}

// A new event saved from its editor with nothing typed is a row of the record all the same
// (its tag without a value): the person's and the family's tag list show it as soon as the
// event editor closes, not only after the record is opened again.
TEST_F(PaginaTagTest, ANewEventSavedWithNothingTypedIsListedAtOnce) {
    int aperti = 0;
    Apritori()[4] = [&](const Apertura& a) {
        ++aperti;
        return ApriFinestraEvento(a);
    };
    const auto prova = [&](PaginaTag& p, const QString& id, const QString& tag) {
        const int prima = p.Lista0->NumeroVoci();
        scegliTag(p, tag, 5);
        // The user's Salva on the event editor, once it shows.
        bool salvato = false;
        auto salva = QuandoAppare(NomeFinestra(Editor(TipoRecord::Even)), [&salvato](QWidget* w) {
            salvato = true;
            QTest::mouseClick(static_cast<fmEvento*>(w)->Command2[0], Qt::LeftButton);
        });
        aperti = 0;
        premi(p, "EMBED");
        ASSERT_EQ(aperti, 1);
        ASSERT_TRUE(salvato);
        EXPECT_TRUE(ui->messages.isEmpty());
        const QString chiave = DbArchivio->Scalar("SELECT TagKey FROM Dati WHERE TagIndiId = ? AND TagTipo = ?", {id, tag}).toString();
        ASSERT_FALSE(chiave.isEmpty()) << "no " << tag.toStdString() << " row";
        ASSERT_EQ(p.Lista0->NumeroVoci(), prima + 1);
        const int r = riga(*p.Lista0, p.Catalogo->Testo(p.Catalogo->VoceSelezionata()));
        ASSERT_GE(r, 0);
        EXPECT_EQ(p.Lista0->Colonna(r, 1), tag);
        EXPECT_EQ(p.Lista0->Tag(r), chiave);
    };
    {
        SCOPED_TRACE("person");
        Servizi().FinestraAttiva = [] { return Editor(TipoRecord::Indi); };
        auto f = apriPersona("I1");
        ASSERT_TRUE(f);
        prova(*f->PaginaTagIndi, "I1", "CHR");
    }
    {
        SCOPED_TRACE("family");
        Servizi().FinestraAttiva = [] { return Editor(TipoRecord::Fam); };
        auto f = apri("F1");
        prova(*f->PaginaTagFam, "F1", "MARR");
    }
}

// An inline entry waits for its editor's partial save: a save the editor turns down (a
// TYPE without its REFN) opens nothing and leaves the cancel flag clear behind it; once
// the check passes, the entry's editor opens, from the toolbar as from the popup.
TEST_F(PaginaTagTest, AnInlineEntryOpensOnlyAfterTheEditorsPartialSaveStood) {
    int aperti = 0;
    Apritori()[12] = [&] {
        ++aperti;
        return EsitoFinestra{.annullato = 1};
    };
    auto prova = [&](PaginaTag& p, QLineEdit* refn, QLineEdit* tipo) {
        scegliTag(p, "NOTE", 4);
        tipo->setText("tipo");
        ui->messages.clear();
        aperti = 0;
        EsitoAnnullato = 0;
        p.Pulsanti.value("EMBED")->trigger();
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{32});
        EXPECT_EQ(aperti, 0);
        EXPECT_EQ(EsitoAnnullato, 0);
        refn->setText("R-1");
        ui->messages.clear();
        p.Pulsanti.value("EMBED")->trigger();
        EXPECT_TRUE(ui->messages.isEmpty());
        EXPECT_EQ(aperti, 1);
        MenuPopButSostituito() = [](QPoint) { return quint8(10); };
        clicDestro(*p.Catalogo);
        EXPECT_EQ(aperti, 2);
    };
    {
        SCOPED_TRACE("the family's editor");
        auto f = apri();
        prova(*f->PaginaTagFam, f->Text3[0], f->Text3[1]);
    }
    {
        SCOPED_TRACE("the person's editor");
        auto f = apriPersona();
        ASSERT_TRUE(f);
        ASSERT_EQ(f->TabStrip1->currentIndex(), 1);
        prova(*f->PaginaTagIndi, f->Text3[0], f->Text3[1]);
    }
}

// The tag rows the person's partial save writes first: when the archive refuses them the
// error is reported, the row stays and the inline entry's window does not open.
TEST_F(PaginaTagTest, AnInlineEntryOfAPersonWaitsForItsTagRowsToBeWritten) {
    int aperti = 0;
    Apritori()[12] = [&] {
        ++aperti;
        return EsitoFinestra{.annullato = 1};
    };
    Riga("I1", "SOUR", 50000000, {}, "S1");
    auto f = apriPersona();
    ASSERT_TRUE(f);
    PaginaTag& p = *f->PaginaTagIndi;
    scegliRiga(p, "S1");
    premi(p, "DELETE");
    ASSERT_TRUE(p.Lista0->RigaSpuntata(0));
    scegliTag(p, "NOTE", 4);
    auto righe = [] {
        return DbArchivio->Scalar("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'I1' AND TagKey = 50000000").toLongLong();
    };
    DbArchivio->Execute(
        "CREATE TRIGGER guasto BEFORE DELETE ON Dati WHEN OLD.TagTipo = 'SOUR' "
        "BEGIN SELECT RAISE(ABORT, 'guasto'); END");
    ui->messages.clear();
    p.Pulsanti.value("EMBED")->trigger();
    EXPECT_FALSE(ui->messages.isEmpty());
    EXPECT_EQ(aperti, 0);
    EXPECT_EQ(righe(), 1);
    DbArchivio->Execute("DROP TRIGGER guasto");
    ui->messages.clear();
    p.Pulsanti.value("EMBED")->trigger();
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(aperti, 1);
    EXPECT_EQ(righe(), 0);
    f->close();
}
