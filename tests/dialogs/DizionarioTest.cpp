// What the tag dictionary window decides without a widget: the rows of each use, its
// caption, when it can hand a tag back, when a closing cancels, and its layout.
#include "dialogs/Dizionario.h"
#include "store/Condivise.h"
#include "store/Testi.h"
#include "support/StoreFixture.h"
#include "windows/IconeTag.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

QSet<QString> tags(const QVector<VoceTag>& righe) {
    QSet<QString> s;
    for (const VoceTag& v : righe) s.insert(v.TagId);
    return s;
}

class Dizionario : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        // One row without a parent list at all and one with an empty one.
        DbArchivio->Execute("UPDATE Tags SET TagMaster = NULL WHERE TagId = 'TRLR'");
        DbArchivio->Execute("UPDATE Tags SET TagMaster = '' WHERE TagId = 'HEAD'");
        // The header's own source, inline (no TagTesto).
        DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey) VALUES ('H0', 'SOUR', 'H0', 10000000)");
    }
    int righeTags() { return DbArchivio->Scalar("SELECT COUNT(*) FROM Tags").toInt(); }
    QVector<VoceTag> righe(const ContestoTag& c, bool daMenu, quint8 azione) {
        return RigheDizionario(*DbArchivio, c, daMenu, azione, QStringLiteral("1"));
    }
};

TEST_F(Dizionario, ThePlainDictionaryListsEveryRowAlsoWithoutAParentList) {
    const auto tutte = righe(ContestoTag{"INDI", "", "I1", true}, true, 0);
    EXPECT_EQ(tutte.size(), righeTags());
    EXPECT_TRUE(tags(tutte).contains("TRLR"));
    EXPECT_TRUE(tags(tutte).contains("HEAD"));
}

TEST_F(Dizionario, AChooserNeverListsARowWithoutAParentList) {
    for (const ContestoTag& c : {ContestoTag{"", "", "I1", true}, ContestoTag{"INDI", "", "I1", true},
                                 ContestoTag{"BIRT", "30000000", "I1", false}}) {
        const QSet<QString> s = tags(righe(c, false, 0));
        EXPECT_FALSE(s.contains("TRLR")) << c.TagCorrente.toStdString();
        EXPECT_FALSE(s.contains("HEAD")) << c.TagCorrente.toStdString();
        EXPECT_FALSE(s.isEmpty()) << c.TagCorrente.toStdString();
    }
}

TEST_F(Dizionario, TheHeadersInlineSourceOffersOnlyNoteAndMark) {
    const QSet<QString> s = tags(righe(ContestoTag{"SOUR", "10000000", "H0", false}, false, 0));
    EXPECT_EQ(s, (QSet<QString>{"NOTE", "_MARK"}));
}

TEST_F(Dizionario, TheEventChooserKeepsOnlyEventAttributeAndChangeTagsWhateverTheContext) {
    QSet<QString> prima;
    for (const ContestoTag& c : {ContestoTag{"SOUR", "10000000", "H0", false}, ContestoTag{"", "", "", false},
                                 ContestoTag{"INDI", "I1", "I1", true}}) {
        const auto r = righe(c, false, 2);
        ASSERT_FALSE(r.isEmpty());
        for (const VoceTag& v : r) {
            const int icona = IconaTag(v.TagId);
            EXPECT_TRUE(icona == 22 || icona == 23 || icona == 24) << v.TagId.toStdString();
        }
        if (prima.isEmpty()) prima = tags(r);
        EXPECT_EQ(tags(r), prima);
    }
    EXPECT_TRUE(prima.contains("BIRT"));   // an event
    EXPECT_TRUE(prima.contains("OCCU"));   // an attribute
    EXPECT_TRUE(prima.contains("CHAN"));
    EXPECT_FALSE(prima.contains("NOTE"));
}

TEST_F(Dizionario, TheCaptionOfEachUse) {
    EXPECT_EQ(DidascaliaDizionario(true, 0, "I1 Mario"), VocStr(315));
    EXPECT_EQ(DidascaliaDizionario(false, 0, "I1 Mario"), VocStr(316) + "I1 Mario");
    EXPECT_EQ(DidascaliaDizionario(false, 2, "I1 Mario"), VocStr(357));
    EXPECT_EQ(DidascaliaDizionario(true, 2, "I1 Mario"), VocStr(357));
    EXPECT_NE(VocStr(315), VocStr(357));
}

TEST(DizionarioRegole, SelezionaIsOffOnlyInThePlainDictionaryOutsideTheSearchPanel) {
    struct Caso {
        bool daMenu;
        quint8 finestra, azione;
        bool atteso;
    } casi[] = {
        {false, 0, 0, true}, {true, 0, 0, false}, {true, 2, 0, false},
        {true, 4, 0, true},  {true, 0, 2, true},  {false, 4, 3, true},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(SelezioneDizionarioAbilitata(c.daMenu, c.finestra, c.azione), c.atteso)
            << c.daMenu << ' ' << int(c.finestra) << ' ' << int(c.azione);
}

TEST(DizionarioRegole, AClosingCancelsUnlessTheProgramClosedAfterAHandBack) {
    struct Caso {
        int modo;
        quint8 comando, eventi;
        const char* id;
        bool annullata;
    } casi[] = {
        {0, 1, 0, "I1", true},    // the close box, whatever came before
        {1, 0, 0, "I1", true},    // the program, with nothing handed back
        {1, 1, 0, "I1", false},
        {1, 1, 1, "I1", false},   // the events list shown: no matter
        {1, 1, 2, "I1", true},    // the events list hidden, waiting for an event
        {1, 1, 2, "E3", false},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(ChiusuraDizionarioAnnullata(c.modo, c.comando, c.eventi, c.id), c.annullata)
            << c.modo << ' ' << int(c.comando) << ' ' << int(c.eventi) << ' ' << c.id;
}

TEST(DizionarioRegole, TheLayoutRaisesALowWindowTo3000TwipsAndLeavesItsListAlone) {
    struct Caso {
        int altezza;
        int finestra;
        bool lista;
    } casi[] = {{1200, 3000, false}, {2999, 3000, false}, {3000, 3000, false}, {3001, 3001, true}, {6000, 6000, true}};
    for (const Caso& c : casi) {
        const MisureDizionario m = CalcolaMisureDizionario(8000, c.altezza, 400, 255);
        EXPECT_EQ(m.altezzaFinestra, c.finestra) << c.altezza;
        EXPECT_EQ(m.cambiaAltezzaLista, c.lista) << c.altezza;
        EXPECT_EQ(m.notaAlto, c.finestra - 1700) << c.altezza;
        if (c.lista) EXPECT_EQ(m.listaAltezza, c.altezza - 255 - 2020);
    }
    const MisureDizionario m = CalcolaMisureDizionario(8000, 6000, 400, 255);
    EXPECT_EQ(m.listaSinistra, 60);
    EXPECT_EQ(m.listaAlto, 400);
    EXPECT_EQ(m.listaLarghezza, 7750);
    EXPECT_EQ(m.notaLarghezza, 7750);
    EXPECT_EQ(m.notaAltezza, 1260);
    EXPECT_EQ(m.notaSinistra, 60);
}

}  // namespace
