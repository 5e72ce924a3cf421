// The dated-event kinds computed in memory against their statements run by the engine:
// the same hits in the same order, on an archive with the cases that shape the joins.

#include "lists/Ricerca.h"
#include "lists/RicercaCalcolata.h"
#include "platform/jet/Jet.h"
#include "store/Condivise.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"

using namespace stirpo;
using namespace stirpo::test;

namespace {

class RigaStatement : public RigaRisultato {
public:
    explicit RigaStatement(const jet::Statement& s) : s_(s) {}
    QString testo(int campo) const override { return s_.text(campo); }
    bool nullo(int campo) const override { return s_.isNull(campo); }

private:
    const jet::Statement& s_;
};

// The hits of a kind as its statement lists them, the straightforward way.
std::vector<Colpo> ColpiIstruzione(int tipo) {
    const std::optional<IstruzioneRicerca> i = IstruzioneDi(tipo, QString(), false, std::nullopt);
    std::vector<Colpo> colpi;
    if (!i) return colpi;
    const std::unique_ptr<jet::Statement> s = DbArchivio->Prepare(i->sql);
    s->bindAll(i->valori);
    const RigaStatement riga(*s);
    while (s->step())
        if (std::optional<Colpo> c = ColpoDaRiga(tipo, QString(), riga)) colpi.push_back(*c);
    return colpi;
}

QStringList Righe(const std::vector<Colpo>& colpi) {
    QStringList out;
    for (const Colpo& c : colpi) out << c.testo + "|" + c.colonna2 + "|" + c.chiave;
    return out;
}

constexpr const char* kEsatta = "!!/$$";
constexpr const char* kCirca = "!!ABT/$$";   // an approximate date: before the exact ones in the value index

class RicercaCalcolata : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
    }
    // An event row of a record ("Y" as its value puts it after the events without one in
    // the index of tags and values).
    static void Evento(const QString& id, const QString& tipo, const QVariant& chiave, const QVariant& testo = {}) {
        DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) VALUES (?, ?, ?, ?, ?)",
                            {id, tipo, id, chiave, testo});
    }
    // A DATE row under an event (prop: the event's key as TagProp writes it); a null day
    // is a date the archive could not read.
    static void Data(const QString& id, const QString& prop, qint64 chiave, const QVariant& giorno,
                     const char* testo = kEsatta, const QString& tipo = "DATE") {
        DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagData1) VALUES (?, ?, ?, ?, ?, ?)",
                            {id, tipo, prop, chiave, QString::fromLatin1(testo), giorno});
    }
    // An event with one DATE row on 1 January of a year (0: no day).
    static void Datato(const QString& id, const QString& tipo, qint64 chiave, int anno, int mese = 1, int giorno = 1,
                       const char* testo = kEsatta, const QVariant& testoEvento = {}) {
        Evento(id, tipo, chiave, testoEvento);
        Data(id, QString::number(chiave), chiave + 100000, anno ? QVariant(jet::DaySerial(anno, mese, giorno)) : QVariant(),
             testo);
    }
    static QVariant Giorno(int anno, int mese = 1, int giorno = 1) { return jet::DaySerial(anno, mese, giorno); }

    // Persons, families and dates with the cases the joins meet.
    void Archivio() {
        DbArchivio->BeginTrans();
        // Spouses of several marriages, a family with one known spouse, children of each.
        FamigliaProva("F1", "I1", "I2", {"I3", "I4"});
        FamigliaProva("F2", "i1", "I5", {"I6", "I14"});   // the same spouse, his ID written otherwise
        FamigliaProva("F3", "", "I7", {"I8"});
        FamigliaProva("F4", "I9", "I10", {"I11"});
        FamigliaProva("FAMIGLIA_LUNGA", "PERSONA_LUNGA", "I12", {"I13"});
        // Births: ties in value whose order comes from the value index (approximate dates
        // first) and from the rows; I1 has two births, one of them with two DATE rows.
        Datato("I1", "BIRT", 30000000, 1850, 3, 1);
        Datato("I1", "BIRT", 31000000, 1851, 1, 1, kCirca);
        Data("i1", "31000000", 31050000, Giorno(1851, 6, 1));   // before the other by key, not by row
        Datato("I2", "BIRT", 30000000, 1855, 1, 1, kCirca, "Y");
        Datato("I3", "BIRT", 30000000, 1875, 2, 1);
        Datato("I4", "BIRT", 30000000, 1880, 12, 31);
        Datato("I5", "BIRT", 30000000, 1860, 1, 1, kCirca);
        Datato("I6", "birt", 30000000, 1885, 6, 15);   // tags compare without case
        Datato("I7", "BIRT", 30000000, 1850, 1, 1);
        Datato("I8", "BIRT", 30000000, 1875, 1, 1);
        Datato("I9", "BIRT", 30000000, 0);             // a date without a day
        Datato("I10", "BIRT", 30000000, 1870);
        Datato("I11", "BIRT", 30000000, 1890);
        Datato("PERSONA_LUNGA", "BIRT", 30000000, 1840);
        Datato("I12", "BIRT", 30000000, 1845);
        Datato("I13", "BIRT", 30000000, 1870, 5, 5);
        Datato("I14", "BIRT", 30000000, 1875, 9, 9);
        // A DATE row whose record ID differs in case, a DATE row of another tag's event, a
        // TagProp with a leading zero (no event has that key text) and a lower-case DATE tag.
        Evento("I3", "DEAT", 40000000);
        Data("i3", "40000000", 40100000, Giorno(1950, 1, 1));
        Evento("I3", "RESI", 50000000);
        Data("I3", "50000000", 50100000, Giorno(1900));
        Data("I4", "030000000", 30900000, Giorno(1700));
        Evento("I4", "DEAT", 40000000);
        Data("I4", "40000000", 40100000, Giorno(1950, 12, 31), kEsatta, "date");
        // A DATE row written before its event, in a record met first through it.
        Data("I15", "30000000", 30100000, Giorno(1860, 2, 2));
        Evento("I15", "BIRT", 30000000);
        Datato("I15", "DEAT", 40000000, 1930);
        // An event whose key is no whole number is found by its text.
        Evento("I5", "DEAT", 4.5);
        Data("I5", "4.5", 40100000, Giorno(1930, 3, 3));
        Datato("I1", "DEAT", 40000000, 1900);
        Data("I1", "40000000", 40050000, Giorno(1900, 7, 1));
        Datato("I7", "DEAT", 40000000, 1925, 1, 1, kCirca);
        Datato("I8", "DEAT", 40000000, 1925, 1, 1);
        Datato("I2", "DEAT", 40000000, 1930);
        Datato("I2", "BURI", 50000000, 1930, 1, 4);
        Datato("I7", "BURI", 50000000, 1925, 1, 3);
        Datato("I1", "CHR", 32000000, 1850, 3, 11);
        Datato("I3", "BAPM", 31000000, 1875, 2, 3);
        Datato("I4", "CHR", 31000000, 1881, 1, 2, kCirca);
        Datato("I4", "BAPM", 32000000, 1881, 1, 2);
        // Marriages: F2 has two, F4 none with a day; a child of F1 born before it.
        Datato("F1", "MARR", 30000000, 1875, 6, 1);
        Datato("F2", "MARR", 30000000, 1884, 1, 1, kCirca);
        Datato("F2", "MARR", 31000000, 1884, 2, 1);
        Datato("F4", "MARR", 30000000, 0);
        Datato("FAMIGLIA_LUNGA", "MARR", 30000000, 1866, 6, 6);
        // IDs that differ from others only by a leading zero (I010 is not I10), or whose
        // digits run too long to be read as a number: records of their own.
        FamigliaProva("F01", "I010", "I12345678", {"I011"});
        Datato("I010", "BIRT", 30000000, 1871, 7, 7);
        Datato("I010", "DEAT", 40000000, 1941);
        Datato("I12345678", "BIRT", 30000000, 1873);
        Datato("I011", "BIRT", 30000000, 1896);
        Datato("F01", "MARR", 30000000, 1893, 3, 3);
        // Two christenings a century after the birth, of equal interval: days far beyond the
        // range of the other values.
        Datato("I150", "BIRT", 30000000, 1700, 1, 1);
        Datato("I150", "CHR", 31000000, 1800, 1, 1);
        Datato("I151", "BIRT", 30000000, 1701, 1, 1);
        Datato("I151", "CHR", 31000000, 1801, 1, 1);
        // Many births beside few christenings: those kinds read only the christened records.
        for (int i = 100; i < 140; ++i) Datato(QString("I%1").arg(i), "BIRT", 30000000, 1800 + i);
        DbArchivio->CommitTrans();
    }
};

}  // namespace

TEST_F(RicercaCalcolata, EveryKindListsTheHitsOfItsStatementInItsOrder) {
    Archivio();
    for (int tipo = 7; tipo <= 14; ++tipo) {
        ASSERT_TRUE(TipoCalcolato(tipo));
        const QStringList attese = Righe(ColpiIstruzione(tipo));
        EXPECT_FALSE(attese.isEmpty()) << tipo;
        EXPECT_EQ(Righe(ColpiCalcolati(*DbArchivio, tipo)), attese) << tipo;
    }
}

TEST_F(RicercaCalcolata, TheLinkCountsListTheHitsOfTheirStatementsInTheirOrder) {
    DbArchivio->BeginTrans();
    // Persons: IDs written in two cases (one group), a person twice, one without ID, a long
    // ID, and persons ordered otherwise by row than by ID.
    for (const char* id : {"I9", "I2", "I10", "i3", "I3", "I4", "I4", "I5", "PERSONA_LUNGA_1", "I6", "I7", "I8"})
        Persona(QString::fromLatin1(id), "Nome");
    DbArchivio->Execute("INSERT INTO Individuo (Nome, IndiId) VALUES ('Senza', NULL)");
    // Families with two, one and no spouse, a child of two families, links written in the
    // other case, a child link without family and a spouse link without person.
    FamigliaProva("F1", "I2", "i3", {"I4", "I5"});
    FamigliaProva("F2", "I9", "", {"I5", "PERSONA_LUNGA_1"});
    FamigliaProva("F3", "", "", {"I6"});
    FamigliaProva("FAMIGLIA_LUNGA", "PERSONA_LUNGA_1", "I7", {"i8", "I10"});
    ConiugeIn("I3", "f2");
    Figlio("I7", "f1");
    // IDs that differ from others only by a leading zero, or whose digits run too long to
    // be read as a number.
    for (const char* id : {"I07", "I010", "I12345678"}) Persona(QString::fromLatin1(id), "Nome");
    Figlio("I07", "F2");
    Figlio("I010", "F1");
    ConiugeIn("I12345678", "F3");
    Figlio("I12345678", "FAMIGLIA_LUNGA");
    // A family whose first link writes its ID in small letters, and one whose ID sorts
    // between others only as text (F10 after F1, before F2).
    ConiugeIn("I4", "f5");
    ConiugeIn("I5", "F5");
    ConiugeIn("I6", "F10");
    // Persons of no link at all, and one linked only under her ID in capitals.
    for (const char* id : {"I011", "I20", "i21", "PERSONA_SOLA_LUNGA", "I22", "i2"}) Persona(QString::fromLatin1(id), "Solo");
    DbArchivio->Execute("INSERT INTO RelFigli (IndiId, FamFiglioId) VALUES ('I6', NULL)");
    DbArchivio->Execute("INSERT INTO RelConiugi (IndiId, FamConiugeId) VALUES (NULL, 'F1')");
    DbArchivio->Execute("INSERT INTO RelConiugi (IndiId, FamConiugeId) VALUES ('I10', NULL)");
    DbArchivio->CommitTrans();
    // CHIL rows beside the families' own: of a family whose ID the first of its rows in
    // the order of tags and values writes in small letters, with a tag in small letters
    // (F10 and F9 of one row each: in the order of their IDs as text),
    // without record, without value, and of a family with a long ID.
    Riga("f1", "CHIL", 90000000, {}, "A0");
    Riga("F10", "chil", 90000000, {}, "I6");
    Riga("F9", "CHIL", 90000000, {}, "I7");
    DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagKey, TagTesto) VALUES (NULL, 'CHIL', 5, 'I2')");
    Riga("F3", "CHIL", 91000000, {}, QVariant());
    Riga("FAMIGLIA_LUNGA_2", "CHIL", 90000000, {}, "I9");
    for (int tipo : {4, 15, 16, 17, 18, 19}) {
        ASSERT_TRUE(TipoCalcolato(tipo));
        const QStringList attese = Righe(ColpiIstruzione(tipo));
        EXPECT_GT(attese.size(), 5) << tipo;
        EXPECT_EQ(Righe(ColpiCalcolati(*DbArchivio, tipo)), attese) << tipo;
    }
}

TEST_F(RicercaCalcolata, AnArchiveWithoutDatesGivesNoHits) {
    FamigliaProva("F1", "I1", "I2", {"I3"});
    Evento("I1", "BIRT", 30000000);
    Data("I1", "30000000", 30100000, QVariant());
    for (int tipo = 7; tipo <= 14; ++tipo) {
        EXPECT_TRUE(ColpiIstruzione(tipo).empty()) << tipo;
        EXPECT_TRUE(ColpiCalcolati(*DbArchivio, tipo).empty()) << tipo;
    }
}

TEST_F(RicercaCalcolata, TheSpousesOfTheOtherSexListTheHitsOfTheirStatementInItsOrder) {
    DbArchivio->BeginTrans();
    // Persons of each sex and none, a sex in small letters, an unknown sex, an ID held by
    // two persons in two cases, a long ID and persons whose rows come otherwise than by ID.
    Persona("I9", "Nove", "F");
    Persona("I2", "Due", "M");
    Persona("I10", "Dieci");
    Persona("I3", "Tre", "f");
    Persona("i3", "Tre bis");
    Persona("I4", "Quattro", "U");
    Persona("I5", "Cinque", "m");
    Persona("PERSONA_LUNGA", "Lunga", "F");
    Persona("I6", "Sei", "");
    // HUSB and WIFE rows naming them (in a family's order, not by value), an ID written in
    // other letters, an unknown ID, a row without value and a tag in small letters.
    int chiave = 10000000;
    const auto legame = [&](const QString& famiglia, const QString& tag, const QVariant& persona) {
        DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) VALUES (?, ?, ?, ?, ?)",
                            {famiglia, tag, famiglia, chiave, persona});
        chiave += 10000000;
    };
    legame("F1", "HUSB", "I9");
    legame("F1", "WIFE", "I2");
    legame("F2", "HUSB", "i3");
    legame("F2", "WIFE", "I10");
    legame("F3", "husb", "I10");
    legame("F3", "WIFE", "I5");
    legame("F4", "HUSB", "persona_lunga");
    legame("F4", "WIFE", "I4");
    legame("F5", "HUSB", "I99");
    legame("F5", "WIFE", QVariant());
    legame("F6", "HUSB", "I6");
    legame("F6", "WIFE", "I3");
    legame("F7", "HUSB", "I2");
    legame("F7", "WIFE", "I9");
    DbArchivio->CommitTrans();
    ASSERT_TRUE(TipoCalcolato(21));
    const QStringList attese = Righe(ColpiIstruzione(21));
    EXPECT_GT(attese.size(), 5);
    EXPECT_EQ(Righe(ColpiCalcolati(*DbArchivio, 21)), attese);
}
