#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/FinestreFinte.h"
#include "support/StoreFixture.h"
#include "windows/Condivise.h"
#include "windows/IconeTag.h"

using namespace stirpo;
using namespace stirpo::test;

namespace {

// ---- IconaTag ----------------------------------------------------------------------

TEST(IconaTag, PictureOfEachTag) {
    struct Caso {
        const char* tag;
        const char* id;
        const char* contesto;
        int icona;
    };
    const Caso casi[] = {
        {"name", "", "", 20},       {"NAME", "", "", 20},       {"SEX", "", "", 21},
        {"EVEN", "", "", 22},       {"birt", "", "", 22},       {"OCCU", "", "", 23},
        {"CHAN", "", "", 24},       {"_TPIC", "", "", 33},      {"AUTH", "", "", 19},
        {"", "", "", 19},           {"CHIL", "", "famgen", 15}, {"CHIL", "", "", 14},
        {"CHIL", "", "Albero", 14}, {"_HIST", "", "", 12},      {"_GROUP", "", "", 31},
        {"FAMS", "", "", 7},        {"ALIA", "", "", 6},        {"_MARK", "", "", 18},
        {"HEAD", "", "", 3},        {"DESI", "", "", 4},        {"PHON", "", "", 27},
        {"_GPART", "I5", "Albero", 6},  {"_GPART", "F2", "Albero", 7},
        {"_GPART", "X1", "Albero", 19}, {"_GPART", "S4", "Albero", 9},
        {"_GPART", "I5", "", 32},       {"_GPART", "I5", "famgen", 32},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(IconaTag(c.tag, Variante(c.id), c.contesto), c.icona) << c.tag << " " << c.id << " " << c.contesto;
}

// ---- ImponiEvento -----------------------------------------------------------------

class ImponiEventoTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
    }
    void dizionarioMostrato(const QString& tag) {
        dizionario.tag = tag;
        FinestraTags = &dizionario;
        StatoElenchi[11] = 1;
    }
    // The window stack with these windows, bottom first.
    void pila(const std::vector<GenereFinestra>& finestre) {
        for (const GenereFinestra f : finestre) PilaFinestre.push_back(VocePila{f});
        EditorInCorso = !PilaFinestre.empty();
    }
    DizionarioFinto dizionario;
};

TEST_F(ImponiEventoTest, TheDictionaryButtonFollowsTheChosenTag) {
    dizionarioMostrato("BIRT");
    ModoEvento = 9;
    ImponiEvento(false, false);
    EXPECT_FALSE(dizionario.evento.abilitato);
    EXPECT_TRUE(dizionario.evento.premuto);
    EXPECT_EQ(dizionario.evento.immagine, 39);
    EXPECT_EQ(dizionario.evento.suggerimento, VocStr(481));
    EXPECT_EQ(ModoEvento, 1);

    dizionario.tag = "_HIST";
    ImponiEvento(false, false);
    EXPECT_EQ(ModoEvento, 5);

    dizionario.tag = "AUTH";
    ImponiEvento(false, false);
    EXPECT_FALSE(dizionario.evento.abilitato);
    EXPECT_FALSE(dizionario.evento.premuto);
    EXPECT_EQ(dizionario.evento.immagine, 40);
    EXPECT_EQ(dizionario.evento.suggerimento, VocStr(480));
    EXPECT_EQ(ModoEvento, 0);
}

TEST_F(ImponiEventoTest, AnAttributeInTheDictionaryKeepsTheModeOnlyWhenOpenedFromTheMainWindow) {
    struct Caso {
        std::vector<GenereFinestra> pila;
        int atteso;
    };
    const Caso casi[] = {
        {{Editor(TipoRecord::Tags)}, 7},                       // from the main window: the mode stays
        {{Editor(TipoRecord::Tags), Editor(TipoRecord::Catalogo)}, 7},            // one window above it
        {{Editor(TipoRecord::Tags), Editor(TipoRecord::Catalogo), Editor(TipoRecord::Data)}, 0},  // a stack of three
        {{Editor(TipoRecord::Indi), Editor(TipoRecord::Tags)}, 0},             // opened from an editor
        {{}, 0},
    };
    for (const Caso& c : casi) {
        PilaFinestre.clear();
        pila(c.pila);
        dizionarioMostrato("OCCU");
        ModoEvento = 7;
        ImponiEvento(false, false);
        EXPECT_TRUE(dizionario.evento.abilitato);
        EXPECT_FALSE(dizionario.evento.premuto);
        EXPECT_EQ(dizionario.evento.immagine, 38);
        EXPECT_EQ(dizionario.evento.suggerimento, VocStr(480));
        EXPECT_EQ(ModoEvento, c.atteso) << c.pila.size();
    }
}

TEST_F(ImponiEventoTest, FromATagTreeTheParentTellsATitleFromAnAttribute) {
    auto* albero = new AlberoFinto;
    std::unique_ptr<AlberoFinto> proprietario(albero);
    RigaAlbero riga(FinestreAlbero, albero, ArchivioCorrente, {});
    IndiceAlbero = riga.Riga();
    struct Caso {
        const char* tag;
        const char* genitore;
        bool record;
        int atteso;
    };
    const Caso casi[] = {
        {"TITL", "SOUR", false, 0}, {"TITL", "OBJE", false, 0}, {"TITL", "INDI", false, 2},
        {"OCCU", "SOUR", false, 2}, {"OCCU", "", true, 2},      {"BIRT", "INDI", false, 1},
        {"AUTH", "SOUR", false, 0},
    };
    for (const Caso& c : casi) {
        CambiaSelezione({.tag = c.tag});
        albero->tagGenitore = c.genitore;
        CambiaSelezione({.record = c.record});
        ModoEvento = 9;
        ImponiEvento(true, false);
        EXPECT_EQ(ModoEvento, c.atteso) << c.tag << " under " << c.genitore;
    }
    // Not from a tree: an attribute is no event.
    CambiaSelezione({.tag = "TITL"});
    albero->tagGenitore = "INDI";
    ImponiEvento(false, false);
    EXPECT_EQ(ModoEvento, 0);
    EXPECT_EQ(dizionario.aggiornamenti, 0);   // the dictionary is not shown
}

TEST_F(ImponiEventoTest, TheAction13LeavesEverythingWhenTheDictionaryIsHidden) {
    CambiaSelezione({.tag = "BIRT"});
    ModoEvento = 4;
    ImponiEvento(true, false, 13);
    EXPECT_EQ(ModoEvento, 4);
    // Any other item classifies the tag.
    ImponiEvento(true, false, 0);
    EXPECT_EQ(ModoEvento, 1);
}

TEST_F(ImponiEventoTest, AnEditorRowIsJudgedByItsPicture) {
    ListaVociFinta compagna, collegati, membri;
    EditorFinto fam;
    fam.genere = Editor(TipoRecord::Fam);
    fam.listView1[1] = &compagna;
    fam.listView1[0] = &collegati;
    FormEditor.push_back(&fam);
    Servizi().FinestraAttiva = [] { return Editor(TipoRecord::Fam); };
    struct Caso {
        int azione;
        int icona;
        int atteso;
    };
    const Caso casi[] = {
        {10, 23, 4}, {10, 22, 3}, {10, 12, 9}, {3, 12, 5}, {3, 23, 4}, {3, 22, 3}, {3, 6, 9}, {7, 6, 5},
    };
    for (const Caso& c : casi) {
        compagna.voci = {{"OCCU", "", c.icona}};
        collegati.voci = {{"E1", "", c.icona}};
        ModoEvento = 9;
        ImponiEvento(false, true, quint8(c.azione));
        EXPECT_EQ(ModoEvento, c.atteso) << c.azione << " " << c.icona;
    }
    // An event editor in its own Load is not shown yet: its caller's row counts.
    EditorFinto evento;
    evento.genere = Editor(TipoRecord::Even);
    evento.visibile = false;
    FormEditor.push_back(&evento);
    collegati.voci = {{"E1", "", 23}};
    ImponiEvento(false, true, 3);
    EXPECT_EQ(ModoEvento, 4);
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(ImponiEventoTest, AGroupTakesTheListOfItsTab) {
    ListaVociFinta l1_0, l1_1, l2_0, l2_1;
    EditorFinto gruppo;
    gruppo.genere = Editor(TipoRecord::Group);
    gruppo.listView1 = {{0, &l1_0}, {1, &l1_1}};
    gruppo.listView2 = {{0, &l2_0}, {1, &l2_1}};
    l1_0.voci = {{"a", "", 23}};
    l1_1.voci = {{"a", "", 23}};
    l2_0.voci = {{"b", "", 22}};
    l2_1.voci = {{"b", "", 22}};
    FormEditor.push_back(&gruppo);
    Servizi().FinestraAttiva = [] { return Editor(TipoRecord::Group); };
    for (int azione : {10, 3}) {
        gruppo.scheda = 2;
        ImponiEvento(false, true, quint8(azione));
        EXPECT_EQ(ModoEvento, 4) << azione;
        gruppo.scheda = 1;
        ImponiEvento(false, true, quint8(azione));
        EXPECT_EQ(ModoEvento, 3) << azione;
    }
}

TEST_F(ImponiEventoTest, AListWithoutASelectedRowIsReportedAndChangesNothing) {
    ListaVociFinta vuota;
    EditorFinto indi;
    indi.listView1[0] = &vuota;
    indi.listView1[1] = &vuota;
    FormEditor.push_back(&indi);
    Servizi().FinestraAttiva = [] { return Editor(TipoRecord::Indi); };
    for (int azione : {10, 3}) {
        ModoEvento = 4;
        ui->messages.clear();
        ImponiEvento(false, true, quint8(azione));
        EXPECT_EQ(ModoEvento, 4);
        ASSERT_EQ(ui->messageNumbers(), QVector<int>{59}) << azione;
        EXPECT_TRUE(ui->messages[0].text.contains("ImponiEvento"));
    }
    // The dictionary shown with no row selected takes the same path.
    dizionarioMostrato("BIRT");
    dizionario.tag.reset();
    ui->messages.clear();
    ImponiEvento(false, false);
    EXPECT_EQ(ModoEvento, 4);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{59});
    EXPECT_EQ(dizionario.aggiornamenti, 0);
}

}  // namespace
