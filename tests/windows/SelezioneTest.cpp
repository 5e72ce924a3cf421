#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/Testi.h"
#include "support/FinestreFinte.h"
#include "support/StoreFixture.h"
#include "windows/Condivise.h"
#include "windows/Finestre.h"
#include "windows/Selezione.h"

using namespace stirpo;
using namespace stirpo::test;

namespace {

class Selezione : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        AzzeraFinestre();
        AzzeraCondiviseFinestre();
    }
    void TearDown() override {
        AzzeraFinestre();
        AzzeraCondiviseFinestre();
        StoreFixture::TearDown();
    }
};

// ---- StringaDaNull ----------------------------------------------------------------

TEST(StringaDaNull, NullAndEmptyGiveEmptyTextOthersTheirText) {
    EXPECT_EQ(StringaDaNull(Variante::Null()), QString());
    EXPECT_EQ(StringaDaNull(Variante()), QString());
    EXPECT_EQ(StringaDaNull(Variante(5)), QStringLiteral("5"));
    EXPECT_EQ(StringaDaNull(Variante("I12")), QStringLiteral("I12"));
}

// ---- LeggiSelezione on a tag tree ----------------------------------------------------

struct CasoNodo {
    const char* chiave;
    const char* tag;
    bool primo;
    quint8 fonte;
    const char* id;
    QMetaType::Type tipoChiave;
    const char* chiaveTesto;
    bool record;
    qint32 nodo;
    const char* tagAtteso;
};

TEST_F(Selezione, TreeNodeKeysGiveIdKeyAndKind) {
    const CasoNodo casi[] = {
        {"I12!!30000000", "BIRT", false, 4, "I12", QMetaType::Int, "30000000", false, -3, "BIRT"},
        {"I12!!10000000", "NAME", false, 4, "I12", QMetaType::Int, "10000000", true, 0, "NAME"},
        {"I12", "INDI", true, 4, "I12", QMetaType::QString, "I12", true, 0, "INDI"},
        {"F3", "FAM", false, 4, "F3", QMetaType::Short, "0", false, -3, "FAM"},
        {"I4_2", "I4", false, 2, "I4", QMetaType::QString, "I4_2", false, 77, "INDI"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.chiave);
        AzzeraCondiviseFinestre();
        NodoCorrente = 77;
        AlberoFinto albero;
        albero.selezionata = c.chiave;
        albero.tagSel = c.tag;
        albero.testoSel = "testo";
        albero.selPrimo = c.primo;
        albero.primoNodo = "I12";
        RigaAlbero riga(FinestreAlbero, &albero, ArchivioCorrente, {41, "I12"});
        IndiceAlbero = riga.Riga();
        TipoFinestraAttiva = 2;
        FonteSelezione = c.fonte;
        LeggiSelezione();
        EXPECT_EQ(IdCorrente, c.id);
        EXPECT_EQ(ChiaveCorrente.valore().typeId(), c.tipoChiave);
        EXPECT_EQ(ChiaveCorrente.toString(), c.chiaveTesto);
        EXPECT_EQ(SelezioneRecord, c.record);
        EXPECT_EQ(NodoCorrente, c.nodo);
        EXPECT_EQ(TagCorrente, c.tagAtteso);
    }
}

TEST_F(Selezione, AChartNodeDropsThePrefixByItsOwnLengthAndLinksThePerson) {
    const QString prefisso = VocStr(509);
    ASSERT_FALSE(prefisso.isEmpty());
    AlberoFinto albero;
    albero.selezionata = "I4_2";
    albero.tagSel = "I4";
    albero.testoSel = prefisso + "Mario Rossi";
    RigaAlbero riga(FinestreAlbero, &albero, ArchivioCorrente, {2, "I1"});
    IndiceAlbero = riga.Riga();
    TipoFinestraAttiva = 2;
    FonteSelezione = 3;
    LeggiSelezione();
    EXPECT_EQ(NomeCorrente, "Mario Rossi");
    EXPECT_EQ(IdCollegato, "I4");
    EXPECT_EQ(IdCorrente, "I4");
}

TEST_F(Selezione, AKeyWhoseNumberIsNotANumberIsReportedAndChangesNothing) {
    AlberoFinto albero;
    albero.selezionata = "I12!!abc";
    albero.tagSel = "BIRT";
    RigaAlbero riga(FinestreAlbero, &albero, ArchivioCorrente, {41, "I12"});
    IndiceAlbero = riga.Riga();
    TipoFinestraAttiva = 2;
    FonteSelezione = 4;
    IdCorrente = "I1";
    TagCorrente = "NAME";
    ChiaveCorrente = Variante(5);
    NodoCorrente = 0;
    const int prima = ui->messages.size();
    LeggiSelezione();
    EXPECT_GT(ui->messages.size(), prima);
    EXPECT_EQ(IdCorrente, "I1");
    EXPECT_EQ(TagCorrente, "NAME");
    EXPECT_EQ(ChiaveCorrente, Variante(5));
}

// ---- LeggiSelezione on a list window ---------------------------------------------------

TEST_F(Selezione, AnEmptyListSetsOnlyTheNodeKind) {
    ElencoFinto elenco;
    RegistrazioneElenco reg(10, &elenco);
    StatoElenchi[10] = 1;
    TipoRecordCorrente = 10;
    TipoFinestraAttiva = 0;
    IdCorrente = "F1";
    NomeCorrente = "prima";
    LeggiSelezione();
    EXPECT_EQ(NodoCorrente, -1);
    EXPECT_EQ(IdCorrente, "F1");
    EXPECT_EQ(NomeCorrente, "prima");
}

TEST_F(Selezione, ListRowsGiveCaptionAndIdByKind) {
    struct Caso {
        int tipo;
        QStringList colonne;
        const char* nome;
        const char* id;
    } casi[] = {
        {10, {"Rossi Mario", "Bianchi Anna", "x", "y", "F7"}, "Rossi Mario e Bianchi Anna", "F7"},
        {9, {"Rossi", "Mario", "I3"}, "Rossi/Mario", "I3"},
        {4, {"Battaglia", "1859", "E2"}, "Battaglia in data 1859", "E2"},
        {2, {"Fonte uno", "S5"}, "Fonte uno", "S5"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.tipo);
        AzzeraFinestre();
        ElencoFinto elenco;
        elenco.riga("k", c.colonne);
        elenco.selezionata = 0;
        RegistrazioneElenco reg(c.tipo, &elenco);
        StatoElenchi[size_t(c.tipo)] = 1;
        TipoRecordCorrente = quint8(c.tipo);
        TipoFinestraAttiva = 0;
        LeggiSelezione();
        EXPECT_EQ(NodoCorrente, -1);
        EXPECT_EQ(NomeCorrente, c.nome);
        EXPECT_EQ(IdCorrente, c.id);
    }
}

TEST_F(Selezione, AListBeingFilledIsNotRead) {
    ElencoFinto elenco;
    elenco.riga("k", {"Fonte", "S5"});
    elenco.selezionata = 0;
    elenco.inRiempimento = true;
    RegistrazioneElenco reg(2, &elenco);
    StatoElenchi[2] = 1;
    TipoRecordCorrente = 2;
    LeggiSelezione();
    EXPECT_EQ(NodoCorrente, -1);
    EXPECT_TRUE(IdCorrente.isEmpty());
}

// ---- IdSelezionato -----------------------------------------------------------------

TEST_F(Selezione, State3GivesTheCurrentRecord) {
    StatoAttivazione = 3;
    IdCorrente = "I12";
    EXPECT_EQ(IdSelezionato(), "I12");
    EXPECT_EQ(ChiaveLavoro, Variante("I12"));
}

TEST_F(Selezione, State0GivesColumn1OfTheSelectedSource) {
    ElencoFinto elenco;
    elenco.riga("a", {"Prima", "S1"});
    elenco.riga("b", {"Seconda", "S2"});
    elenco.selezionata = 1;
    RegistrazioneElenco reg(2, &elenco);
    StatoElenchi[2] = 1;
    TipoRecordCorrente = 2;
    StatoAttivazione = 0;
    EXPECT_EQ(IdSelezionato(), "S2");
}

TEST_F(Selezione, State0OfAKindWithoutSuchListKeepsTheWorkingKey) {
    ChiaveLavoro = Variante("I1");
    TipoRecordCorrente = 9;
    StatoAttivazione = 0;
    EXPECT_EQ(IdSelezionato(), "I1");
}

TEST_F(Selezione, State2ReadsTheCallingEditor) {
    ListaVociFinta persone;
    persone.voci = {{"I20", ""}, {"I21", ""}};
    persone.selezionata = 1;
    struct Caso {
        const char* nome;
        const char* controllo;
        int indice;
        int scheda;
        const char* atteso;
    } casi[] = {
        {"fmIndi", "List1", 9, 0, "N9"},        // the Tag of List1(9)
        {"fmIndi", "List1", 4, 0, "S4"},        // the entry at ListIndex
        {"fmGroup", "Text1", 0, 3, "I21"},      // tab 3: ListView2(0)'s selected row
        {"fmHead", "Label3", 1, 0, "M1"},
        {"fmSour", "List1", 3, 0, "I12"},       // index 3: IdCorrente
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.nome) + " " + c.controllo);
        ChiaveLavoro = Variante();
        IdCorrente = "I12";
        EditorFinto chiamante, nuovo;
        chiamante.nome = c.nome;
        chiamante.controllo = c.controllo;
        chiamante.indice = c.indice;
        chiamante.scheda = c.scheda;
        chiamante.tagList1[9] = "N9";
        chiamante.voci[4] = "S4";
        chiamante.label3[1] = "M1";
        chiamante.listView2[0] = &persone;
        nuovo.nome = "fmNota";
        FormEditor = {&chiamante, &nuovo};
        StatoAttivazione = 2;
        EXPECT_EQ(IdSelezionato(), c.atteso);
        FormEditor.clear();
    }
}

TEST_F(Selezione, State2WithAnEmptyTagListKeepsTheWorkingKey) {
    ListaVociFinta vuota;
    EditorFinto chiamante, nuovo;
    chiamante.nome = "fmFam";
    chiamante.listView1[0] = &vuota;
    FormEditor = {&chiamante, &nuovo};
    ChiaveLavoro = Variante("F2");
    StatoAttivazione = 2;
    EXPECT_EQ(IdSelezionato(), "F2");
    FormEditor.clear();
}

}  // namespace
