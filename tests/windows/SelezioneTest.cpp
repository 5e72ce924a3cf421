#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/Finestre.h"
#include "store/Testi.h"
#include "support/FinestreFinte.h"
#include "support/StoreFixture.h"
#include "windows/Condivise.h"
#include "windows/Finestre.h"
#include "windows/Selezione.h"

using namespace stirpo;
using namespace stirpo::test;

namespace {

class Selezione : public StoreFixture {};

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
        CambiaSelezione({.nodo = 77});
        AlberoFinto albero;
        albero.selezionata = c.chiave;
        albero.tagSel = c.tag;
        albero.testoSel = "testo";
        albero.selPrimo = c.primo;
        albero.primoNodo = "I12";
        RigaAlbero riga(FinestreAlbero, &albero, ArchivioCorrente, {41, "I12"});
        IndiceAlbero = riga.Riga();
        TipoFinestraAttiva = 2;
        CambiaSelezione({.fonte = c.fonte});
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
    CambiaSelezione({.fonte = 3});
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
    CambiaSelezione({.id = "I1", .tag = "NAME", .chiave = Variante(5), .nodo = 0, .fonte = 4});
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
    CambiaSelezione({.id = "F1"});
    CambiaSelezione({.nome = "prima"});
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

// ---- ValoreEditoreInCima -------------------------------------------------------------

TEST_F(Selezione, TheEditorOnTopNamesTheEntryOfItsActiveControl) {
    ListaVociFinta persone;
    persone.voci = {{"I20", ""}, {"I21", ""}};
    persone.selezionata = 1;
    struct Caso {
        GenereFinestra genere;
        const char* controllo;
        int indice;
        int scheda;
        const char* atteso;
    } casi[] = {
        {Editor(TipoRecord::Indi), "List1", 9, 0, "N9"},        // the Tag of List1(9)
        {Editor(TipoRecord::Indi), "List1", 4, 0, "S4"},        // the entry at ListIndex
        {Editor(TipoRecord::Group), "Text1", 0, 3, "I21"},      // tab 3: ListView2(0)'s selected row
        {Editor(TipoRecord::Head), "Label3", 1, 0, "M1"},
        {Editor(TipoRecord::Sour), "List1", 3, 0, "S7"},        // index 3: the source itself, not the selection
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(NomeFinestra(c.genere).toStdString() + " " + c.controllo);
        CambiaSelezione({.id = "I12"});
        EditorFinto chiamante;
        chiamante.genere = c.genere;
        chiamante.controllo = c.controllo;
        chiamante.indice = c.indice;
        chiamante.scheda = c.scheda;
        chiamante.tagList1[9] = "N9";
        chiamante.voci[4] = "S4";
        chiamante.label3[1] = "M1";
        chiamante.label5 = "S7";
        chiamante.listView2[0] = &persone;
        FormEditor = {&chiamante};
        EXPECT_EQ(ValoreEditoreInCima(), c.atteso);
        FormEditor.clear();
    }
}

TEST_F(Selezione, TheEditorOnTopWithAnEmptyTagListNamesNothing) {
    ListaVociFinta vuota;
    EditorFinto cima;
    cima.genere = Editor(TipoRecord::Fam);
    cima.listView1[0] = &vuota;
    FormEditor = {&cima};
    EXPECT_TRUE(ValoreEditoreInCima().isEmpty());
    FormEditor.clear();
}

}  // namespace

// ---- CampoInContesto and Esistenza on an archive ----------------------------------------

namespace {

// A person I12 with a birth, two notes (one in the row, one a pointer to N7, which does
// not exist) and a pointer to N8, which does; a family F3 whose husband I5 is its own
// (10000000) and cited once more elsewhere; a group G1 with the member I9; a repository
// R1 whose first row has no tag.
class SelezioneArchivio : public Selezione {
protected:
    void SetUp() override {
        Selezione::SetUp();
        apriArchivioNuovo();
        auto& db = *DbArchivio;
        for (const auto& [id, nome] : {std::pair{"I12", "Mario /Rossi/"}, {"I5", "Luigi /Bianchi/"}, {"I9", "Anna /Verdi/"}})
            db.Execute("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES (?, ?, 'M')", {id, nome});
        struct Riga {
            const char* id;
            const char* tag;
            qint32 chiave;
            QVariant testo, nota;
        } righe[] = {
            {"I12", "BIRT", 30000000, {}, {}},
            {"I12", "NOTE", 30000002, {}, "Una nota nella riga"},
            {"I12", "NOTE", 30000003, "N7", {}},
            {"I12", "NOTE", 30000004, "N8", {}},
            {"N8", "NOTE", 10000000, {}, "Nota"},
            {"F3", "HUSB", 10000000, "I5", {}},
            {"F3", "HUSB", 30000001, "I5", {}},
            {"G1", "_GPART", 30000005, "I9", {}},
            {"R1", {}, 10000000, "Archivio", {}},
        };
        for (const auto& r : righe)
            db.Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagKey, TagTesto, TagNota) VALUES (?, ?, ?, ?, ?)",
                       {r.id, r.tag ? QVariant(r.tag) : QVariant(), r.chiave, r.testo, r.nota});
        FormAttiva = Vista::Albero;
        CambiaSelezione({.fonte = 4});
        TipoFinestraAttiva = 2;
        registrazione = std::make_unique<RegistrazionePrincipale>(&principale);
    }
    void TearDown() override {
        registrazione.reset();
        riga_.reset();
        Selezione::TearDown();
    }

    // Selects a node of a record's tag tree (first node primo) and reads it.
    void seleziona(const QString& chiave, const QString& tag, const QString& primo, int vista = 41,
                   const QString& testo = {}, const QString& tagGenitore = {}) {
        riga_.reset();
        albero = AlberoFinto();
        albero.selezionata = chiave;
        albero.tagSel = tag;
        albero.testoSel = testo.isEmpty() ? chiave : testo;
        albero.primoNodo = primo;
        albero.selPrimo = chiave == primo;
        albero.selRadice = albero.selPrimo || tagGenitore.isEmpty();
        albero.tagGenitore = tagGenitore;
        riga_ = std::make_unique<RigaAlbero>(FinestreAlbero, &albero, ArchivioCorrente, CampiAlbero{vista, primo});
        IndiceAlbero = riga_->Riga();
        LeggiSelezione();
    }

    AlberoFinto albero;
    PrincipaleFinto principale;
    std::unique_ptr<RegistrazionePrincipale> registrazione;

private:
    std::unique_ptr<RigaAlbero> riga_;
};

const QString kNessuno = QStringLiteral("<unchanged>");

}  // namespace

TEST_F(SelezioneArchivio, LinkOrFieldByNode) {
    struct Caso {
        const char* chiave;
        const char* tag;
        const char* primo;
        int vista;
        bool campo;
        const char* collegato;
        ModoFinestra modo;
    } casi[] = {
        {"I12!!10000000", "NAME", "I12", 41, true, "", ModoFinestra::Campo},     // the person's own name
        {"I12", "INDI", "I12", 41, false, "I12", ModoFinestra::Record},          // the root
        {"F3!!10000000", "HUSB", "F3", 42, false, "I5", ModoFinestra::Record},   // the family's own husband
        {"F3!!30000001", "HUSB", "F3", 42, true, "I5", ModoFinestra::Campo},    // the same pointer elsewhere
        {"I12!!30000002", "NOTE", "I12", 41, true, "", ModoFinestra::Campo},     // a note kept in its row
        {"I12!!30000003", "NOTE", "I12", 41, false, "N7", ModoFinestra::Record}, // a pointer to a note
        {"I12!!30000000", "BIRT", "I12", 41, true, "", ModoFinestra::Campo},
        {"G1!!30000005", "_GPART", "G1", 43, false, "I9", ModoFinestra::Record}, // a group member
        {"F3", "FAM", "I12", 41, false, "F3", ModoFinestra::Record},             // a family in a person's tree
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.chiave);
        ui->panels[3] = "prima";
        principale.voci.clear();
        IdCollegato = "x";
        seleziona(c.chiave, c.tag, c.primo, c.vista);
        const EsitoContesto esito = ContestoSelezione();
        EXPECT_EQ(esito.campo, c.campo);
        EXPECT_EQ(IdCollegato, c.collegato);
        EXPECT_EQ(esito.modo, std::optional<ModoFinestra>(c.modo));
        EXPECT_EQ(principale.voci.value("mnuAlberoItemQuater 62", !c.campo), c.campo);
        ASSERT_TRUE(principale.voci.contains("mnuAlberoItemQuater 62"));
        EXPECT_EQ(ui->panels.value(3), c.campo ? QString() : QStringLiteral("prima"));
    }
}

TEST_F(SelezioneArchivio, AGroupMemberBecomesTheChosenRowWithItsName) {
    seleziona("G1!!30000005", "_GPART", "G1", 43, "Anna Verdi", "_GPART");
    albero.chiaveGenitore = "G1";
    EXPECT_FALSE(CampoInContesto());
    EXPECT_EQ(SelezioneScelta[0], "I9");
    EXPECT_EQ(SelezioneScelta[1], "Anna /Verdi/");
}

TEST_F(SelezioneArchivio, OutsideARecordTreeOnlyTheOutcomeIsSet) {
    seleziona("I12!!30000000", "BIRT", "I12");
    FormAttiva = Vista::Principale;    // a nucleus window is active
    CambiaSelezione({.fonte = 1});
    IdCollegato = "X";
    EsitoAnnullato = 1;
    ui->panels[3] = "prima";
    const EsitoContesto esito = ContestoSelezione();
    EXPECT_FALSE(esito.campo);
    EXPECT_TRUE(esito.archivio);
    EXPECT_FALSE(esito.modo.has_value());
    EXPECT_EQ(IdCollegato, "X");
    EXPECT_EQ(ui->panels.value(3), "prima");
    EXPECT_TRUE(principale.voci.isEmpty());
}

TEST_F(SelezioneArchivio, ARootLinksItsRecordOnlyWhenItsFirstRowHasATag) {
    struct Caso {
        const char* id;
        const char* tag;
        const char* collegato;
    } casi[] = {{"N8", "NOTE", "N8"}, {"R1", "REPO", "x"}, {"S40", "SOUR", "x"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.id);
        IdCollegato = "x";
        seleziona(c.id, c.tag, c.id, 43);
        const EsitoContesto esito = ContestoSelezione();
        EXPECT_FALSE(esito.campo);
        EXPECT_EQ(IdCollegato, c.collegato);
        EXPECT_FALSE(esito.modo.has_value());
    }
}

TEST_F(SelezioneArchivio, ARowDeletedSinceTheTreeWasFilledLinksNothing) {
    seleziona("I12!!39999999", "SOUR", "I12");
    IdCollegato = "S1";
    const int prima = ui->messages.size();
    EXPECT_FALSE(CampoInContesto());
    EXPECT_TRUE(IdCollegato.isEmpty());
    EXPECT_EQ(ui->messages.size(), prima);
}

TEST_F(Selezione, WithNoArchiveTheCheckIsFalseAndChangesNothingElse) {
    AlberoFinto albero;
    albero.selezionata = "I12!!30000000";
    albero.tagSel = "BIRT";
    albero.primoNodo = "I12";
    RigaAlbero riga(FinestreAlbero, &albero, ArchivioCorrente, {41, "I12"});
    IndiceAlbero = riga.Riga();
    TipoFinestraAttiva = 2;
    FormAttiva = Vista::Albero;
    CambiaSelezione({.fonte = 4});
    LeggiSelezione();
    IdCollegato = "X";
    const EsitoContesto esito = ContestoSelezione();
    EXPECT_FALSE(esito.campo);
    EXPECT_EQ(IdCollegato, "X");
    EXPECT_FALSE(esito.modo.has_value());
    EXPECT_TRUE(esito.archivio);
    EXPECT_TRUE(ui->messages.isEmpty());
}

// The archive of the selection changed and cannot be opened: the outcome says so, the
// archive is no longer current, and the node is no field to work on.
TEST_F(SelezioneArchivio, AnArchiveThatCannotBeOpenedIsReportedByTheOutcome) {
    seleziona("I12!!30000000", "BIRT", "I12");
    ArchivioCorrente = env.path("perso.rdb");
    ArchivioContesto.clear();
    const EsitoContesto esito = ContestoSelezione();
    EXPECT_FALSE(esito.archivio);
    EXPECT_FALSE(esito.campo);
    EXPECT_TRUE(ArchivioCorrente.isEmpty());
    // The existence check gives the same archive as missing.
    ArchivioCorrente = env.path("perso.rdb");
    EXPECT_FALSE(Esistenza("I12", Variante(), false));
}

TEST_F(SelezioneArchivio, APersonDeletedSinceTheListWasFilledIsMissing) {
    PilaFinestre.push_back(VocePila{.genere = Elenco(TipoRecord::Indi), .elenco = true});
    EditorInCorso = true;
    FormAttiva = Elenco(TipoRecord::Indi);
    struct Caso {
        const char* id;
        bool segnala;
        quint8 esito;
        QVector<int> messaggi;
    } casi[] = {{"I40", true, 1, {55}}, {"I40", false, 1, {}}, {"I12", true, 0, {}}};
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.id) + (c.segnala ? " report" : " silent"));
        ui->messages.clear();
        EXPECT_EQ(Esistenza(c.id, Variante(), c.segnala) ? 0 : 1, c.esito);
        EXPECT_EQ(ui->messageNumbers(), c.messaggi);
    }
}

TEST_F(SelezioneArchivio, RowsAndLinkedRecordsThatAreGoneAreMissing) {
    struct Caso {
        const char* chiave;
        const char* tag;
        const char* primo;
        int vista;
        quint8 esito;
        QVector<int> messaggi;
    } casi[] = {
        {"F3!!30000009", "HUSB", "F3", 42, 1, {55}},   // a husband row deleted meanwhile
        {"F3!!10000000", "HUSB", "F3", 42, 0, {}},
        {"I12!!30000003", "NOTE", "I12", 41, 1, {56}}, // a pointer to a deleted note
        {"I12!!30000004", "NOTE", "I12", 41, 0, {}},
        {"I12!!30000002", "NOTE", "I12", 41, 0, {}},   // a note in its row links nothing
        {"I12!!39999999", "BIRT", "I12", 41, 1, {55}},
    };
    FuoriMenuContesto = 0;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.chiave);
        ui->messages.clear();
        seleziona(c.chiave, c.tag, c.primo, c.vista);
        EXPECT_EQ(Esistenza(IdCorrente, ChiaveCorrente, true) ? 0 : 1, c.esito);
        EXPECT_EQ(ui->messageNumbers(), c.messaggi);
    }
}

TEST_F(SelezioneArchivio, TheLinkedRecordIsCheckedOnlyWhileAPopupIsPrepared) {
    FuoriMenuContesto = 1;
    seleziona("I12!!30000003", "NOTE", "I12");
    EXPECT_TRUE(Esistenza(IdCorrente, ChiaveCorrente, true));
    EXPECT_TRUE(ui->messages.isEmpty());
}
