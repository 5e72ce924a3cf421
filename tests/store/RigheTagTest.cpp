#include "store/Chiavi.h"
#include "store/Condivise.h"
#include "store/RigheTag.h"
#include "support/FinestreFinte.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "windows/Condivise.h"
#include "windows/ScrittureContesto.h"

using namespace stirpo;
using namespace stirpo::test;

namespace {

class RigheTag : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        CambiaSelezione({.tag = "SOUR"});
        // S1: a top row with a child and a grandchild.
        Riga("S1", "TITL", 30000000, {}, "Titolo");
        Sotto("S1", "NOTE", 30000000, 30100000, "sotto");
        Sotto("S1", "CONT", 30100000, 30110000, "ancora sotto");
    }
    void salvaTag(const QString& id, QVariant genitore, qint32 chiave, const QString& testo, bool modificato = true) {
        const RigaScritta riga = SalvaTag(id, Variante(genitore), modificato, testo, "PLAC", chiave);
        esito = riga;
        genitoreDopo = riga.genitore.toString();
    }
    QString genitoreDopo;
    EsitoScrittura esito = EsitoScrittura::Fatto;
};

TEST_F(RigheTag, UnchangedWritesNothing) {
    const QStringList prima = Righe("S1");
    salvaTag("S1", "S1", 30000000, "", false);
    salvaTag("S1", "S1", 0, "nuovo", false);
    Variante g("S1");
    EXPECT_EQ(SalvaNota("S1", g, false, 0, "nota", "NOTE", false), EsitoScrittura::Fatto);
    EXPECT_EQ(SalvaNota("S1", g, false, 30000000, "", "NOTE", false), EsitoScrittura::Fatto);
    EXPECT_EQ(Righe("S1"), prima);
}

TEST_F(RigheTag, BlankTextDeletesTheRowWithItsSubtree) {
    Riga("S1", "TEXT", 40000000, {}, "resta");
    salvaTag("S1", "S1", 30000000, "   ");
    EXPECT_EQ(Chiavi("S1"), (QList<qint64>{40000000}));
}

TEST_F(RigheTag, NoValueMarkerKeepsTheRowAndItsChildren) {
    salvaTag("S1", "S1", 30000000, MarcatoreSenzaValore);
    EXPECT_TRUE(Campo("S1", 30000000, "TagTesto").isNull());
    EXPECT_EQ(Chiavi("S1"), (QList<qint64>{30000000, 30100000, 30110000}));
}

TEST_F(RigheTag, ApostrophesAreStoredAsTyped) {
    salvaTag("S1", "S1", 30000000, "O'Brien");
    EXPECT_EQ(Campo("S1", 30000000, "TagTesto").toString(), "O'Brien");
}

TEST_F(RigheTag, NewRowsWithoutValueOrWithAnEmptyValue) {
    salvaTag("S2", "S2", 0, MarcatoreSenzaValore);
    EXPECT_EQ(esito.chiave, 30000000);
    EXPECT_TRUE(Campo("S2", 30000000, "TagTesto").isNull());
    EXPECT_TRUE(Esiste("S2", 30000000));
    salvaTag("S2", "S2", 0, "");
    const QVariant vuoto = Campo("S2", 40000000, "TagTesto");
    EXPECT_FALSE(vuoto.isNull());
    EXPECT_EQ(vuoto.toString(), "");
}

TEST_F(RigheTag, NewTopRowOfAnIndividualUnderFamIndi) {
    CambiaSelezione({.tag = "INDI"});
    salvaTag("I4", "FamIndi", 0, "Roma");
    EXPECT_EQ(Righe("I4"), QStringList{"PLAC:30000000:I4:Roma"});
    EXPECT_EQ(esito.chiave, 30000000);
    EXPECT_EQ(genitoreDopo, "I4");
}

// A new row's writer hands back the parent the row went under: the record for a parent
// that names the top level, the key it was given otherwise, the record for a naming row.
TEST_F(RigheTag, TheWritersGiveBackTheParentTheRowWentUnder) {
    struct Caso {
        const char* nome;
        const char* record;
        QVariant genitore;
        bool nota;
        bool denominazione;
        const char* atteso;
    };
    const Caso casi[] = {
        {"a tag under no parent", "S1", "", false, false, "S1"},
        {"a tag under 0", "S1", "0", false, false, "S1"},
        {"a tag under FamIndi", "S1", MarcatoreFamIndi, false, false, "S1"},
        {"a tag under a key", "S1", qlonglong(30000000), false, false, "30000000"},
        {"a text under FamIndi", "S1", MarcatoreFamIndi, true, false, "S1"},
        {"a text under a key", "S1", qlonglong(30100000), true, false, "30100000"},
        {"a naming text", "N3", qlonglong(30000000), true, true, "N3"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const Variante genitore(c.genitore);
        const RigaScritta riga = c.nota ? SalvaNota(c.record, genitore, true, 0, "testo", "NOTE", c.denominazione)
                                        : SalvaTag(c.record, genitore, true, "testo", "PLAC", 0);
        ASSERT_EQ(riga, EsitoScrittura::Fatto);
        EXPECT_EQ(riga.genitore.toString(), c.atteso);
        EXPECT_EQ(Campo(c.record, riga.chiave, "TagProp").toString(), c.atteso);
    }
}

TEST_F(RigheTag, NewChildGoesUnderItsParentKey) {
    salvaTag("S1", qlonglong(30100000), 0, "Firenze");
    EXPECT_EQ(Campo("S1", 30120000, "TagProp").toString(), "30100000");
    EXPECT_EQ(Campo("S1", 30120000, "TagTesto").toString(), "Firenze");
}

TEST_F(RigheTag, RefusedKeyWritesNoRow) {
    Sotto("S1", "DATA", 30110000, 30111000);
    Sotto("S1", "DATA", 30111000, 30111100);
    Sotto("S1", "DATA", 30111100, 30111110);
    Sotto("S1", "DATA", 30111110, 30111111);
    const QStringList prima = Righe("S1");
    salvaTag("S1", "30111111", 0, "troppo");
    EXPECT_EQ(esito, EsitoScrittura::Rifiutato);
    Variante g("30111111");
    EXPECT_EQ(SalvaNota("S1", g, true, 0, "troppo", "NOTE", false), EsitoScrittura::Rifiutato);
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{76, 76}));
    EXPECT_EQ(Righe("S1"), prima);
}

TEST_F(RigheTag, StaleKeysChangeNothingAndAreReported) {
    const QStringList prima = Righe("S1");
    salvaTag("S1", "S1", 50000000, "aggiornato");          // the row was deleted meanwhile
    EXPECT_EQ(esito, EsitoScrittura::Rifiutato);
    salvaTag("S1", qlonglong(70000000), 0, "orfano");       // its parent is gone
    EXPECT_EQ(esito, EsitoScrittura::Rifiutato);
    Variante g("S1");
    EXPECT_EQ(SalvaNota("S1", g, true, 50000000, "testo", "NOTE", false), EsitoScrittura::Rifiutato);
    EXPECT_EQ(Righe("S1"), prima);
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{9501, 9501, 9501}));
    EXPECT_TRUE(ui->messages[0].text.contains("50000000"));
}

TEST_F(RigheTag, EmptyingAFixedHeaderRowIsRefused) {
    Riga("H0", "DEST", 20000000, {}, "Borsa");
    salvaTag("H0", "H0", 20000000, "");
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{11});
    EXPECT_EQ(esito, EsitoScrittura::Rifiutato);
    EXPECT_EQ(Campo("H0", 20000000, "TagTesto").toString(), "Borsa");
}

TEST_F(RigheTag, LongTextsOfExistingAndNewRows) {
    Variante g("S1");
    EXPECT_EQ(SalvaNota("S1", g, true, 30100000, "Un'altra nota, lunga quanto serve", "NOTE", false), EsitoScrittura::Fatto);
    EXPECT_EQ(Campo("S1", 30100000, "TagNota").toString(), "Un'altra nota, lunga quanto serve");
    Variante genitore(qlonglong(30000000));
    const EsitoScrittura nuova = SalvaNota("S1", genitore, true, 0, "nuova", "NOTE", false);
    EXPECT_EQ(nuova, EsitoScrittura::Fatto);
    EXPECT_EQ(nuova.chiave, 30200000);
    EXPECT_EQ(Campo("S1", 30200000, "TagNota").toString(), "nuova");
    EXPECT_TRUE(Campo("S1", 30200000, "TagTesto").isNull());
    EXPECT_EQ(SalvaNota("S1", g, true, 30200000, "  ", "NOTE", false), EsitoScrittura::Fatto);
    EXPECT_FALSE(Esiste("S1", 30200000));
}

TEST_F(RigheTag, NamingRowGoesAtTheFirstPositionUnlessTheRecordHoldsIt) {
    Variante g("");
    EXPECT_EQ(SalvaNota("N2", g, true, 0, "   ", "NOTE", true), EsitoScrittura::Fatto);
    EXPECT_TRUE(Chiavi("N2").isEmpty());
    Riga("N2", "REFN", 30000000, {}, "x");
    const EsitoScrittura nominante = SalvaNota("N2", g, true, 0, "Testo della nota", "NOTE", true);
    EXPECT_EQ(nominante, EsitoScrittura::Fatto);
    EXPECT_EQ(Righe("N2").first(), "NOTE:10000000:N2:<null>");
    EXPECT_EQ(nominante.chiave, 10000000);
    EXPECT_EQ(SalvaNota("N2", g, true, 0, "Un secondo testo", "NOTE", true), EsitoScrittura::Rifiutato);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{9502});
    EXPECT_EQ(Campo("N2", 10000000, "TagNota").toString(), "Testo della nota");
    EXPECT_EQ(Chiavi("N2").size(), 2);
}

class Puntatori : public RigheTag {
protected:
    void SetUp() override {
        RigheTag::SetUp();
        Riga("S3", "TITL", 30000000, {}, "Registro");
        albero.selezionata = "S3!!30000000";
        riga.emplace(FinestreAlbero, &albero, ArchivioCorrente, CampiAlbero{43, "S3"});
        CambiaSelezione({.id = "N7", .tag = "SOUR", .chiave = Variante(qlonglong(30000000))});
    }
    AlberoFinto albero;
    std::optional<RigaAlbero> riga;
};

TEST_F(Puntatori, LinkKindsWriteTheirTagUnderTheSelectedRow) {
    EXPECT_FALSE(Rifiutata(AggiungiPuntatore(18)));
    EXPECT_EQ(Righe("S3"), (QStringList{"TITL:30000000:S3:Registro", "NOTE:30100000:30000000:N7"}));
    const std::pair<int, const char*> tipi[] = {{19, "OBJE"}, {20, "SOUR"}, {21, "REPO"}, {22, "SUBM"}, {23, "SUBN"},
                                                {24, "_HIST"}, {48, "ANCI"}, {49, "DESI"}, {95, "_GROUP"}};
    qint64 chiave = 30200000;
    for (auto [codice, tipo] : tipi) {
        CambiaSelezione({.chiave = Variante(qlonglong(30000000))});
        EXPECT_FALSE(Rifiutata(AggiungiPuntatore(quint8(codice))));
        EXPECT_EQ(Campo("S3", chiave, "TagTipo").toString(), tipo) << codice;
        chiave += 100000;
    }
}

TEST_F(Puntatori, AssociatesPointToThePersonSelectedInTheList) {
    ElencoFinto persone;
    persone.riga("I9", {"Anna ", "Rossi/", "I9", "F"});
    persone.selezionata = 0;
    ElencoIndividui = &persone;
    StatoElenchi[9] = 2;
    EXPECT_FALSE(Rifiutata(AggiungiPuntatore(46)));
    EXPECT_EQ(Campo("S3", 30100000, "TagTipo").toString(), "ASSO");
    EXPECT_EQ(Campo("S3", 30100000, "TagTesto").toString(), "I9");
}

TEST_F(Puntatori, CodeNinetyTwoWritesNoRowAndStands) {
    EXPECT_FALSE(Rifiutata(AggiungiPuntatore(92)));
    EXPECT_EQ(Chiavi("S3"), (QList<qint64>{30000000}));
}

TEST_F(Puntatori, TopLevelNodeOfTheRecord) {
    albero.selezionata = "S3";
    CambiaSelezione({.chiave = Variante("")});
    CambiaSelezione({.id = "S8"});
    EXPECT_FALSE(Rifiutata(AggiungiPuntatore(20)));
    EXPECT_EQ(Righe("S3").last(), "SOUR:40000000:S3:S8");
    EXPECT_EQ(ChiaveCorrente.toString(), "S3");
}

TEST_F(Puntatori, AnUnknownCodeOrAGoneParentWritesNothing) {
    EXPECT_TRUE(Rifiutata(AggiungiPuntatore(77)));
    CambiaSelezione({.chiave = Variante(qlonglong(50000000))});
    albero.selezionata = "S3!!50000000";
    EXPECT_TRUE(Rifiutata(AggiungiPuntatore(18)));
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{9501});
    EXPECT_EQ(Chiavi("S3"), (QList<qint64>{30000000}));
}

// The writer under the link command takes the record, the row, the tag and the record
// pointed to as arguments: the shared context changes nothing, and a refusal comes back
// as its value with the program-wide flag left as it was.
TEST_F(Puntatori, TheWriterTakesItsArgumentsAndReturnsItsRefusal) {
    CambiaSelezione({.id = "N99", .tag = "NOTE", .chiave = Variante(qlonglong(90000000))});
    struct Caso {
        int codice;
        qint64 genitore;
        const char* puntato;
        EsitoScrittura::Stato esito;
        const char* riga;  // the row written last, none when nothing is written
        qint32 chiave;     // its key, handed back
    };
    const Caso casi[] = {
        {18, 30000000, "N7", EsitoScrittura::Fatto, "NOTE:30100000:30000000:N7", 30100000},
        {20, 30000000, "S8", EsitoScrittura::Fatto, "SOUR:30200000:30000000:S8", 30200000},
        {92, 30000000, "", EsitoScrittura::Fatto, nullptr, 0},
        {77, 30000000, "N7", EsitoScrittura::Rifiutato, nullptr, 0},
        {18, 30000000, "", EsitoScrittura::Rifiutato, nullptr, 0},
        {18, 50000000, "N7", EsitoScrittura::Rifiutato, nullptr, 0},  // the parent is gone
    };
    for (const Caso& c : casi) {
        const QStringList prima = Righe("S3");
        Variante g{qlonglong(c.genitore)};
        EsitoAnnullato = 1;
        const EsitoScrittura esito = AggiungiPuntatore({.codice = c.codice, .idRecord = "S3", .genitore = g,
                                                        .tipoTag = "SOUR", .puntato = c.puntato});
        EXPECT_EQ(esito, c.esito) << c.codice << " " << c.genitore;
        EXPECT_EQ(esito.chiave, c.chiave) << c.codice << " " << c.genitore;
        EXPECT_EQ(esito.modificato, c.riga != nullptr) << c.codice << " " << c.genitore;
        EXPECT_EQ(EsitoAnnullato, 1);
        if (c.riga) EXPECT_EQ(Righe("S3").last(), c.riga);
        else EXPECT_EQ(Righe("S3"), prima) << c.codice << " " << c.genitore;
    }
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{9501});
    EXPECT_EQ(IdCorrente, "N99");
    EXPECT_EQ(ChiaveCorrente.toInt(), 90000000);
}

}  // namespace
