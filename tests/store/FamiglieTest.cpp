#include "lists/ElenchiFamiglie.h"
#include "store/Condivise.h"
#include "store/Famiglie.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "support/FinestreFinte.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "windows/Condivise.h"
#include "windows/ScrittureContesto.h"

#include <QRegularExpression>
#include <functional>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class Famiglie : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        CambiaSelezione({.id = "I1"});
        for (auto [id, nome, sesso] : {std::tuple{"I1", "Mario /Rossi/", "M"}, {"I2", "Anna /Bianchi/", "F"},
                                       {"I3", "Luca /Rossi/", "M"}, {"I4", "Sara /Rossi/", "F"}, {"I5", "Paolo /Verdi/", "M"},
                                       {"I6", "Giulia /Neri/", "F"}})
            Persona(id, nome, sesso);
        Persona("I9", "Senza /Sesso/");
    }
    qint64 coniugi(const QString& f) { return Conta("SELECT COUNT(*) FROM RelConiugi WHERE FamConiugeId = ?", {f}); }
    qint64 figli(const QString& f) { return Conta("SELECT COUNT(*) FROM RelFigli WHERE FamFiglioId = ?", {f}); }
    void nuovaCoppia(const QString& persona, const QString& partner) {
        QString f, sesso, p = partner;
        esito = CreaFamigliaConiugi(true, f, persona, sesso, p, IdCorrente);
        creata = f;
    }
    QString creata;
    EsitoScrittura esito;             // the last new couple's
};

// ------------------------------------------------------------------------------ couples

TEST_F(Famiglie, ANewCoupleHasTheManAsHusbandWhicheverComesFirst) {
    Contatore("NumFamiglie", 12);
    nuovaCoppia("I1", "I2");
    EXPECT_EQ(creata, "F12");
    EXPECT_EQ(LeggiContatore("NumFamiglie"), 13);
    EXPECT_EQ(Righe("F12"), (QStringList{"HUSB:10000000:F12:I1", "WIFE:20000000:F12:I2"}));
    nuovaCoppia("I4", "I3");
    EXPECT_EQ(Righe("F13"), (QStringList{"HUSB:10000000:F13:I3", "WIFE:20000000:F13:I4"}));
    EXPECT_EQ(coniugi("F13"), 2);
    EXPECT_EQ(creata, "F13");  // the new family goes back to the caller
    EXPECT_FALSE(Rifiutata(esito));
}

// A family with one spouse takes the next number: the spouse's row and its HUSB or WIFE
// row by the stored sex. A person with no sex of a couple, or no row, is refused with
// nothing written and the number left free.
TEST_F(Famiglie, AFamilyOfOneSpouseTakesTheNextNumber) {
    Contatore("NumFamiglie", 7);
    FamigliaScritta f = CreaFamigliaConiuge("I2");
    EXPECT_FALSE(Rifiutata(f));
    EXPECT_EQ(f.famiglia, "F7");
    EXPECT_EQ(Righe("F7"), QStringList{"WIFE:20000000:F7:I2"});
    EXPECT_EQ(coniugi("F7"), 1);
    f = CreaFamigliaConiuge("I5");
    EXPECT_FALSE(Rifiutata(f));
    EXPECT_EQ(f.famiglia, "F8");
    EXPECT_EQ(Righe("F8"), QStringList{"HUSB:10000000:F8:I5"});
    for (const char* persona : {"I9", "I99"}) {
        SCOPED_TRACE(persona);
        ui->messages.clear();
        f = CreaFamigliaConiuge(persona);
        EXPECT_TRUE(Rifiutata(f));
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{196});
        EXPECT_TRUE(f.famiglia.isEmpty());
    }
    EXPECT_EQ(LeggiContatore("NumFamiglie"), 9);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi"), 2);
}

TEST_F(Famiglie, CouplesThatCannotBeAreRefusedWithNothingWritten) {
    FamigliaProva("F1", "I1", "I2");
    struct Caso {
        const char* persona;
        const char* partner;
        int messaggio;
    };
    const Caso casi[] = {{"I1", "I3", 65}, {"I2", "I4", 65}, {"I9", "I2", 196}, {"I2", "I1", 20}};
    for (const auto& c : casi) {
        ui->messages.clear();
        nuovaCoppia(c.persona, c.partner);
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{c.messaggio}) << c.persona << c.partner;
        EXPECT_TRUE(Rifiutata(esito));
    }
    EXPECT_FALSE(ui->messages[0].text.isEmpty());
    EXPECT_EQ(LeggiContatore("NumFamiglie"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi"), 2);
}

TEST_F(Famiglie, AFailedCoupleLeavesNeitherCounterNorLinks) {
    DbArchivio->Execute("CREATE TRIGGER blocca BEFORE INSERT ON Dati WHEN NEW.TagTipo = 'WIFE' "
                        "BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
    EXPECT_THROW(nuovaCoppia("I1", "I2"), jet::JetError);
    EXPECT_EQ(LeggiContatore("NumFamiglie"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati"), 0);
}

TEST_F(Famiglie, MessageOneNinetySixNamesThePersonWithoutSex) {
    nuovaCoppia("I9", "I2");
    EXPECT_TRUE(ui->messages[0].text.contains("Senza /Sesso/"));
    EXPECT_EQ(ui->messages[0].icon, 2);
}

TEST_F(Famiglie, AddingASpouseToAnExistingFamily) {
    FamigliaProva("F1", "", "I2", {"I3"});
    QString f = "F1", sesso, partner;
    CreaFamigliaConiugi(false, f, "I5", sesso, partner, IdCorrente);
    EXPECT_EQ(partner, "I2");
    EXPECT_EQ(sesso, "M");
    EXPECT_EQ(Righe("F1").first(), "HUSB:10000000:F1:I5");
    EXPECT_EQ(coniugi("F1"), 2);

    ui->messages.clear();
    partner.clear();
    sesso.clear();
    CreaFamigliaConiugi(false, f, "I6", sesso, partner, IdCorrente);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{64});
    EXPECT_EQ(coniugi("F1"), 2);
}

TEST_F(Famiglie, AddingToAFamilyWithoutSpousesOrWithOneOfTheSameSex) {
    FamigliaProva("F1", "I1", "");
    FamigliaProva("F2", "", "");
    QString f = "F1", sesso, partner;
    CreaFamigliaConiugi(false, f, "I3", sesso, partner, IdCorrente);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{65});
    f = "F2";
    sesso.clear();
    partner.clear();
    EXPECT_FALSE(Rifiutata(CreaFamigliaConiugi(false, f, "I4", sesso, partner, IdCorrente)));
    EXPECT_EQ(Righe("F2"), QStringList{"WIFE:20000000:F2:I4"});
    EXPECT_EQ(coniugi("F2"), 1);
}

TEST_F(Famiglie, NoCurrentRecordNoCouple) {
    CambiaSelezione({.id = QString()});
    nuovaCoppia("I1", "I2");
    EXPECT_TRUE(Rifiutata(esito));
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi"), 0);
}

TEST_F(Famiglie, TheFamiliesListGetsTheNewCouplesRow) {
    ElencoFinto famiglie;
    famiglie.archivio = ArchivioCorrente;
    ElencoFamiglie = &famiglie;
    IscrizioneAvvisi upkeep(ReazioniElencoFamiglie());
    StatoElenchi[10] = 1;
    nuovaCoppia("I2", "I1");
    ASSERT_EQ(famiglie.NumeroRighe(), 1);
    EXPECT_EQ(famiglie.righe[0].chiave, "F0");
    EXPECT_EQ(famiglie.righe[0].colonne.mid(0, 4), (QStringList{"Mario ", "Rossi/", "Anna ", "Bianchi/"}));
}

// --------------------------------------------------------------------------- children

TEST_F(Famiglie, ChildrenGoAfterTheFamilysHighestTopRow) {
    FamigliaProva("F1", "I1", "I2");
    EXPECT_FALSE(Rifiutata(CollegaFiglio("I3", "F1", 42)));
    EXPECT_EQ(Campo("F1", 40000000, "TagTesto").toString(), "I3");
    EXPECT_FALSE(Rifiutata(CollegaFiglio("I4", "F1", 42)));
    EXPECT_EQ(Campo("F1", 50000000, "TagTesto").toString(), "I4");
    DbArchivio->Execute("DELETE FROM Dati WHERE TagIndiId = 'F1' AND TagKey = 40000000");
    EXPECT_FALSE(Rifiutata(CollegaFiglio("I5", "F1", 42)));
    EXPECT_EQ(Campo("F1", 60000000, "TagTesto").toString(), "I5");
    Riga("F2", "MARR", 30000000);
    Sotto("F2", "DATE", 30000000, 30100000);
    EXPECT_FALSE(Rifiutata(CollegaFiglio("I6", "F2", 42)));
    EXPECT_EQ(Campo("F2", 40000000, "TagTesto").toString(), "I6");
    EXPECT_EQ(figli("F1"), 3);
}

TEST_F(Famiglie, ChildLinksThatCannotBe) {
    FamigliaProva("F1", "I1", "I2", {"I3"});
    FamigliaProva("F2", "I5", "I6", {"I4"});
    EXPECT_TRUE(Rifiutata(CollegaFiglio("I3", "F1", 42)));               // already its child
    EXPECT_TRUE(Rifiutata(CollegaFiglio("I1", "F1", 42)));               // its own spouse
    EXPECT_TRUE(Rifiutata(CollegaFiglio("I4", "F1", 38)));               // two natural parents already
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{20, 67, 66}));
    EXPECT_EQ(figli("F1"), 1);
    EXPECT_FALSE(Rifiutata(CollegaFiglio("I4", "F1", 39)));   // an adoption is still possible
    EXPECT_EQ(DbArchivio->Scalar("SELECT TipoFamId FROM RelFigli WHERE IndiId = 'I4' AND FamFiglioId = 'F1'").toString(), "A");
}

TEST_F(Famiglie, NoChildPositionLeftMeansMessage77AndNothingWritten) {
    FamigliaProva("F1", "I1", "I2");
    Riga("F1", "NOTE", 2130000000);
    EXPECT_TRUE(Rifiutata(CollegaFiglio("I3", "F1", 42)));
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{77});
    EXPECT_EQ(figli("F1"), 0);
    EXPECT_EQ(Chiavi("F1").size(), 3);
}

TEST_F(Famiglie, AFailedChildRowLeavesNoLink) {
    FamigliaProva("F1", "I1", "I2");
    DbArchivio->Execute("CREATE TRIGGER blocca BEFORE INSERT ON Dati WHEN NEW.TagTipo = 'CHIL' "
                        "BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
    EXPECT_THROW(static_cast<void>(CollegaFiglio("I3", "F1", 42)), jet::JetError);
    EXPECT_EQ(figli("F1"), 0);
}

// ---------------------------------------------------------------------------- parents

// A child row's key comes from the family's own context, whatever tag the caller stands
// on, and the link leaves the caller's tag as it was.
TEST_F(Famiglie, AChildRowTakesTheFamilysPlaceWhateverTagTheCallerStandsOn) {
    const struct {
        const char* nome;
        std::function<EsitoScrittura()> collega;
        const char* famiglia;
    } modi[] = {
        {"child into a family", [] { return CollegaFiglio("I3", "F1", 30); }, "F1"},
        {"father without a family", [] { return CollegaParenti(false, "I3", "I5", 30); }, "F0"},
        {"second natural parent of a couple", [] { return CollegaParenti(false, "I4", "I1", 30); }, "F3"},
    };
    for (const char* tag : {"INDI", "NOTE", "ASSO"}) {
        for (const auto& m : modi) {
            SCOPED_TRACE(std::string(m.nome) + " under " + tag);
            DbArchivio->Execute("DELETE FROM Dati WHERE TagIndiId LIKE 'F%'");
            DbArchivio->Execute("DELETE FROM RelFigli");
            DbArchivio->Execute("DELETE FROM RelConiugi");
            Contatore("NumFamiglie", 0);
            FamigliaProva("F1", "I1", "I2");
            FamigliaProva("F2", "", "I6", {"I4"});
            FamigliaProva("F3", "I1", "I6");
            CambiaSelezione({.tag = tag});
            EXPECT_FALSE(Rifiutata(m.collega()));
            EXPECT_EQ(Campo(m.famiglia, 40000000, "TagTipo").toString(), "CHIL");
            EXPECT_EQ(TagCorrente, tag);
        }
    }
}

TEST_F(Famiglie, AFatherWithoutFamilyGetsANewOneWithTheChild) {
    EXPECT_FALSE(Rifiutata(CollegaParenti(false, "I3", "I1", 30)));
    EXPECT_EQ(Righe("F0"), (QStringList{"HUSB:10000000:F0:I1", "CHIL:40000000:F0:I3"}));
    EXPECT_EQ(coniugi("F0"), 1);
    EXPECT_EQ(figli("F0"), 1);
    EXPECT_EQ(LeggiContatore("NumFamiglie"), 1);
}

TEST_F(Famiglie, AMotherWithASingleParentFamilyTakesTheChildIntoIt) {
    FamigliaProva("F1", "", "I2", {"I3"});
    EXPECT_FALSE(Rifiutata(CollegaParenti(false, "I4", "I2", 34)));
    EXPECT_EQ(figli("F1"), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'F1' AND TagTipo = 'WIFE'"), 1);
    EXPECT_EQ(Campo("F1", 50000000, "TagTesto").toString(), "I4");
}

TEST_F(Famiglie, ASecondNaturalParentJoinsTheChildsFamilyOrTheCouplesFamily) {
    FamigliaProva("F1", "", "I2", {"I3"});
    EXPECT_FALSE(Rifiutata(CollegaParenti(false, "I3", "I5", 30)));   // not her spouse: he joins the child's family
    EXPECT_EQ(Righe("F1"), (QStringList{"HUSB:10000000:F1:I5", "WIFE:20000000:F1:I2", "CHIL:40000000:F1:I3"}));
    EXPECT_EQ(figli("F1"), 1);

    FamigliaProva("F2", "", "I6", {"I4"});
    FamigliaProva("F3", "I1", "I6");
    EXPECT_FALSE(Rifiutata(CollegaParenti(false, "I4", "I1", 30)));  // already her spouse in F3: the child moves there
    EXPECT_EQ(DbArchivio->Scalar("SELECT FamFiglioId FROM RelFigli WHERE IndiId = 'I4'").toString(), "F3");
    EXPECT_EQ(Campo("F3", 40000000, "TagTesto").toString(), "I4");
    EXPECT_TRUE(Chiavi("F2").isEmpty());     // her single-parent family had only this child
    EXPECT_EQ(coniugi("F2"), 0);
}

TEST_F(Famiglie, ParentLinksThatCannotBe) {
    FamigliaProva("F1", "I1", "", {"I3"});
    EXPECT_TRUE(Rifiutata(CollegaParenti(false, "I3", "I3", 30)));
    EXPECT_TRUE(Rifiutata(CollegaParenti(false, "I3", "I9", 30)));
    EXPECT_TRUE(Rifiutata(CollegaParenti(false, "I3", "I1", 30)));
    EXPECT_TRUE(Rifiutata(CollegaParenti(false, "I3", "I5", 30)));
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{67, 40, 20, 210}));
    EXPECT_TRUE(ui->messages[3].text.contains("I3"));
    EXPECT_TRUE(ui->messages[3].text.contains("I5"));
    FamigliaProva("F2", "I5", "I6", {"I4"});
    EXPECT_TRUE(Rifiutata(CollegaParenti(false, "I4", "I1", 30)));
    EXPECT_EQ(ui->messageNumbers().last(), 66);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi"), 3);
}

TEST_F(Famiglie, ANewFamilyAskedForAChildWithOneNaturalParentIsAFailure) {
    FamigliaProva("F1", "", "I2", {"I3"});
    EXPECT_TRUE(Rifiutata(CollegaParenti(true, "I3", "I1", 30)));
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi"), 1);
}

TEST_F(Famiglie, AnAdoptiveParentGetsANewFamily) {
    FamigliaProva("F1", "", "I2", {"I3"});
    FamigliaProva("F2", "I1", "");
    EXPECT_FALSE(Rifiutata(CollegaParenti(false, "I3", "I1", 31)));
    EXPECT_EQ(DbArchivio->Scalar("SELECT TipoFamId FROM RelFigli WHERE IndiId = 'I3' AND FamFiglioId = 'F0'").toString(), "A");
    EXPECT_EQ(Righe("F0"), (QStringList{"HUSB:10000000:F0:I1", "CHIL:40000000:F0:I3"}));
}

// -------------------------------------------------------------------------- unlinking

TEST_F(Famiglie, RemovingASpouseOfAChildlessCoupleDissolvesTheFamily) {
    for (const char* ruolo : {"HUSB", "WIFE"}) {
        FamigliaProva("F1", "I1", "I2");
        Riga("F1", "MARR", 30000000);
        Sotto("F1", "DATE", 30000000, 30100000);
        CambiaSelezione({.tag = ruolo});
        QString f = "F1", p = QString(ruolo) == "HUSB" ? "I1" : "I2";
        ScollegaDaFamiglia(IdCorrente, f, p, TagCorrente, false, 0);
        EXPECT_TRUE(Chiavi("F1").isEmpty()) << ruolo;
        EXPECT_EQ(coniugi("F1"), 0);
    }
}

TEST_F(Famiglie, RemovingTheHusbandOfACoupleWithChildrenKeepsTheFamily) {
    FamigliaProva("F1", "I1", "I2", {"I3", "I4"});
    Sotto("F1", "NOTE", 10000000, 10100000, "N1");
    CambiaSelezione({.tag = "HUSB"});
    QString f = "F1", p = "I1";
    ScollegaDaFamiglia(IdCorrente, f, p, TagCorrente, false, 0);
    EXPECT_EQ(Chiavi("F1"), (QList<qint64>{20000000, 40000000, 50000000}));
    EXPECT_EQ(coniugi("F1"), 1);
    EXPECT_EQ(figli("F1"), 2);
    EXPECT_EQ(ChiaveCorrente.toInt(), 10000000);
}

TEST_F(Famiglie, AFailedUnlinkLeavesTheFamilyAsItWas) {
    FamigliaProva("F1", "I1", "I2", {"I3", "I4"});
    DbArchivio->Execute("CREATE TRIGGER blocca BEFORE DELETE ON Dati WHEN OLD.TagTipo = 'HUSB' "
                        "BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
    CambiaSelezione({.tag = "HUSB"});
    QString f = "F1", p = "I1";
    EXPECT_THROW(ScollegaDaFamiglia(IdCorrente, f, p, TagCorrente, false, 0), jet::JetError);
    EXPECT_EQ(coniugi("F1"), 2);
    EXPECT_EQ(Chiavi("F1").size(), 4);
}

TEST_F(Famiglie, SingleParentFamiliesGoWithTheirLastChildOrTheirParent) {
    FamigliaProva("F1", "I1", "", {"I3"});
    CambiaSelezione({.tag = "CHIL"});
    QString f = "F1", p = "I3";
    ScollegaDaFamiglia(IdCorrente, f, p, TagCorrente, false, 0);
    EXPECT_TRUE(Chiavi("F1").isEmpty());
    EXPECT_EQ(coniugi("F1"), 0);

    FamigliaProva("F2", "", "I2", {"I3", "I4"});
    CambiaSelezione({.tag = "WIFE"});
    f = "F2";
    p = "I2";
    ScollegaDaFamiglia(IdCorrente, f, p, TagCorrente, false, 0);
    EXPECT_TRUE(Chiavi("F2").isEmpty());
    EXPECT_EQ(figli("F2"), 0);
}

TEST_F(Famiglie, RemovingOneOfTwoChildren) {
    FamigliaProva("F1", "I1", "I2", {"I3", "I4"});
    CambiaSelezione({.tag = "CHIL"});
    QString f = "F1", p = "I4";
    ui->messageAnswers = {7, 6};
    EXPECT_TRUE(Rifiutata(ScollegaDaFamiglia(IdCorrente, f, p, TagCorrente, true, 0)));
    EXPECT_EQ(figli("F1"), 2);
    ScollegaDaFamiglia(IdCorrente, f, p, TagCorrente, true, 0);
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{12833, 12833}));
    EXPECT_EQ(figli("F1"), 1);
    EXPECT_EQ(Chiavi("F1"), (QList<qint64>{10000000, 20000000, 40000000}));
}

// The question before an unlink names the person and the family in words: the person by
// name without the slashes, the family by its spouses' names; a family without spouses by
// its ID, a person without a name by its ID. No answers No and leaves everything.
TEST_F(Famiglie, TheUnlinksQuestionNamesThePersonAndTheFamilyInWords) {
    FamigliaProva("F1", "I1", "I2", {"I3"});
    FamigliaProva("F2", "I5", {}, {"I4"});
    FamigliaProva("F3", {}, {}, {"I6", "I9"});
    Persona("I10", "");
    Figlio("I10", "F3");
    const QString coppia = VocStr(12835).replace("^1^", "Mario Rossi").replace("^2^", "Anna Bianchi");
    struct Caso {
        const char* famiglia;
        const char* persona;
        const char* ruolo;
        int testo;
        QStringList parametri;
    } casi[] = {
        {"F1", "I2", "WIFE", 12833, {"Anna Bianchi", coppia}},
        {"F1", "I3", "CHIL", 12833, {"Luca Rossi", coppia}},
        // The only child of a lone parent: the family goes too, and the question says so.
        {"F2", "I4", "CHIL", 12843, {"Sara Rossi", "Paolo Verdi", "Paolo Verdi"}},
        {"F3", "I6", "CHIL", 12834, {"Giulia Neri", "F3"}},
        {"F3", "I10", "CHIL", 12834, {"I10", "F3"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.famiglia) + " " + c.persona);
        ui->messages.clear();
        ui->messageAnswers = {7};
        QString f = c.famiglia, p = c.persona;
        EXPECT_EQ(ScollegaDaFamiglia(f, p, QString::fromLatin1(c.ruolo), true, 0, nullptr), EsitoScrittura::Rifiutato);
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].number, c.testo);
        QString atteso = VocStr(c.testo);
        for (int i = 0; i < c.parametri.size(); ++i) atteso.replace(QStringLiteral("^%1^").arg(i + 1), c.parametri[i]);
        EXPECT_EQ(ui->messages[0].text, atteso);
    }
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi"), 3);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli"), 5);
}

// A text as the message box shows it, its placeholders filled in.
QString Composto(int testo, const QStringList& parametri) {
    QString t = VocStr(testo);
    for (int i = 0; i < parametri.size(); ++i) t.replace(QStringLiteral("^%1^").arg(i + 1), parametri[i]);
    return t;
}

// No stray punctuation where a part of the sentence was left out or put in.
void SenzaPunteggiaturaVagante(const QString& testo) {
    for (const char* p : {",?", ", ?", ",.", "(", "^", "  ", " ,", " ."})
        EXPECT_FALSE(testo.contains(QLatin1String(p))) << p << " in " << testo.toStdString();
}

// An unlink that takes the family with it says so before anything is removed: it names
// the family by its spouses, in words (no ID), and tells what goes with it, for every way a family
// goes (its last spouse with none, one or more children; a spouse of a childless couple;
// the only child of a lone parent), in both languages. Enter answers no; no leaves all,
// yes dissolves the family.
TEST_F(Famiglie, AnUnlinkThatDeletesTheFamilySaysSoAndNamesIt) {
    const auto famiglia = [](const char*, const QString& nomi) { return nomi; };
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        const char* famiglia;
        const char* persona;
        const char* ruolo;
        int testo;
        std::function<QStringList()> parametri;
    } casi[] = {
        {"the last spouse, no child", [] { FamigliaProva("F1", "I1", {}); }, "F1", "I1", "HUSB", 12838,
         [&] { return QStringList{"Mario Rossi", famiglia("F1", "Mario Rossi"), "0"}; }},
        {"the last spouse, one child", [] { FamigliaProva("F1", {}, "I2", {"I3"}); }, "F1", "I2", "WIFE", 12839,
         [&] { return QStringList{"Anna Bianchi", famiglia("F1", "Anna Bianchi"), "Luca Rossi"}; }},
        {"the last spouse, three children", [] { FamigliaProva("F1", "I1", {}, {"I3", "I4", "I6"}); }, "F1", "I1", "HUSB", 12841,
         [&] { return QStringList{"Mario Rossi", famiglia("F1", "Mario Rossi"), "3"}; }},
        {"a spouse of a childless couple", [] { FamigliaProva("F1", "I1", "I2"); }, "F1", "I2", "WIFE", 12842,
         [&] {
             return QStringList{"Anna Bianchi", famiglia("F1", VocStr(12835).replace("^1^", "Mario Rossi").replace("^2^", "Anna Bianchi")),
                                "Mario Rossi"};
         }},
        {"the only child of a lone parent", [] { FamigliaProva("F1", "I5", {}, {"I4"}); }, "F1", "I4", "CHIL", 12843,
         [&] { return QStringList{"Sara Rossi", famiglia("F1", "Paolo Verdi"), "Paolo Verdi"}; }},
    };
    for (const char* lingua : {"1", "2"}) {
        CodiceLingua = QString::fromLatin1(lingua);
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.nome) + " in language " + lingua);
            DbArchivio->Execute("DELETE FROM RelConiugi");
            DbArchivio->Execute("DELETE FROM RelFigli");
            DbArchivio->Execute("DELETE FROM Dati WHERE TagIndiId = 'F1'");
            c.prepara();
            Riga("F1", "MARR", 90000000, {}, QVariant());
            const qint64 righe = Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'F1'");
            for (const int risposta : {7, 6}) {
                ui->messages.clear();
                ui->messageAnswers = {risposta};
                QString f = c.famiglia, p = c.persona;
                const EsitoScrittura esito = ScollegaDaFamiglia(f, p, QString::fromLatin1(c.ruolo), true, 0, nullptr);
                ASSERT_EQ(ui->messages.size(), 1);
                const auto& m = ui->messages[0];
                EXPECT_EQ(m.number, c.testo);
                // The last command is the help; Enter answers no.
                EXPECT_EQ(m.buttons[m.defaultIndex], 7);
                const QString atteso = Composto(c.testo, c.parametri());
                EXPECT_EQ(m.text, atteso);
                EXPECT_FALSE(m.text.contains("F1"));
                // It says that the family is deleted, in the language in use.
                EXPECT_TRUE(m.text.contains(CodiceLingua == "1" ? "eliminata" : "deleted")) << m.text.toStdString();
                SenzaPunteggiaturaVagante(m.text);
                if (risposta == 7) {
                    EXPECT_EQ(esito, EsitoScrittura::Rifiutato);
                    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'F1'"), righe);
                } else {
                    EXPECT_NE(esito, EsitoScrittura::Rifiutato);
                    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'F1'"), 0);
                    EXPECT_EQ(coniugi("F1") + figli("F1"), 0);
                }
            }
        }
    }
    CodiceLingua = QStringLiteral("1");
}

// Deleting a whole family reads as a sentence for none, one and more children, in both
// languages: the one child by name, more by number, none not at all.
TEST_F(Famiglie, DeletingAWholeFamilyReadsRightForAnyNumberOfChildren) {
    const struct {
        QStringList figli;
        int testo;
        QString secondo;
    } casi[] = {{{}, 12832, {}}, {{"I3"}, 12836, "Luca Rossi"}, {{"I3", "I4"}, 12837, "2"}};
    for (const char* lingua : {"1", "2"}) {
        CodiceLingua = QString::fromLatin1(lingua);
        for (const auto& c : casi) {
            SCOPED_TRACE(c.testo);
            DbArchivio->Execute("DELETE FROM RelConiugi");
            DbArchivio->Execute("DELETE FROM RelFigli");
            DbArchivio->Execute("DELETE FROM Dati WHERE TagIndiId = 'F1'");
            FamigliaProva("F1", "I1", "I2", c.figli);
            ui->messages.clear();
            ui->messageAnswers = {7};
            QString f = "F1", p;
            // The question is declined: nothing is written.
            const EsitoScrittura esito = ScollegaDaFamiglia(f, p, QStringLiteral("FAM"), true, 0, nullptr);
            EXPECT_FALSE(esito.modificato);
            ASSERT_EQ(ui->messageNumbers(), QVector<int>{54});
            const QString coppia = VocStr(12835).replace("^1^", "Mario Rossi").replace("^2^", "Anna Bianchi");
            const QString descrizione =
                Composto(c.testo, {VocStr(12844).replace("^1^", "F1").replace("^2^", coppia), c.secondo});
            EXPECT_EQ(ui->messages[0].text, Composto(54, {descrizione}));
            EXPECT_TRUE(ui->messages[0].text.contains(CodiceLingua == "1" ? "la famiglia F1 di Mario Rossi e Anna Bianchi, con"
                                                                          : "the family F1 of Mario Rossi and Anna Bianchi, with"))
                << ui->messages[0].text.toStdString();
            SenzaPunteggiaturaVagante(ui->messages[0].text);
            EXPECT_EQ(coniugi("F1"), 2);
        }
    }
    CodiceLingua = QStringLiteral("1");
}

TEST_F(Famiglie, ThePersonPointedAtBySelectedTagRow) {
    FamigliaProva("F1", "I1", "I2", {"I3", "I4"});
    CambiaSelezione({.id = "F1", .tag = "CHIL", .chiave = Variante(qlonglong(50000000))});
    QString f = "F1", p;
    ScollegaDaFamiglia(IdCorrente, f, p, TagCorrente, false, 0);
    EXPECT_EQ(p, "I4");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli WHERE IndiId = 'I4'"), 0);
}

TEST_F(Famiglie, AFamilyFromAPersonsTreeLosesOnlyThatPerson) {
    FamigliaProva("F1", "I1", "I2", {"I3", "I4"});
    AlberoFinto albero;
    albero.vista = 41;
    albero.radice = "I3";
    albero.selezionata = "F1";
    std::optional<RigaAlbero> riga;
    riga.emplace(FinestreAlbero, &albero, ArchivioCorrente, CampiAlbero{41, "I3"});
    CambiaSelezione({.tag = "FAM"});
    QString f, p;
    ScollegaDaFamiglia(IdCorrente, f, p, TagCorrente, true, 0);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{12833});
    EXPECT_EQ(figli("F1"), 1);
    EXPECT_EQ(coniugi("F1"), 2);

    riga.reset();
    CambiaSelezione({.tag = "FAM"});
    f = "F1";
    p.clear();
    ScollegaDaFamiglia(IdCorrente, f, p, TagCorrente, true, 0);
    EXPECT_EQ(ui->messageNumbers().last(), 54);
    EXPECT_TRUE(Chiavi("F1").isEmpty());
    EXPECT_EQ(figli("F1") + coniugi("F1"), 0);
}

TEST_F(Famiglie, DeletingAWholeFamilySaysWhatGoesWithIt) {
    FamigliaProva("F1", "I1", "I2", {"I3", "I4"});
    Riga("F1", "MARR", 90000000, {}, QVariant());
    CambiaSelezione({.tag = "FAM"});
    QString f = "F1", p;
    ui->messageAnswers = {7};
    ScollegaDaFamiglia(IdCorrente, f, p, TagCorrente, true, 0);
    ASSERT_EQ(ui->messageNumbers(), QVector<int>{54});
    // It cannot be undone: Enter answers no.
    EXPECT_EQ(ui->messages[0].buttons[ui->messages[0].defaultIndex], 7);
    const QString testo = ui->messages[0].text;
    for (const QString& parte : {QStringLiteral("F1"), QStringLiteral("Mario Rossi"), QStringLiteral("Anna Bianchi"),
                                 // the marriage and events, as the text names them
                                 VocStr(12832).section(QStringLiteral("^1^, "), 1).trimmed()})
        EXPECT_TRUE(testo.contains(parte, Qt::CaseInsensitive)) << parte.toStdString() << " in " << testo.toStdString();
    // Two children lose their link.
    EXPECT_TRUE(testo.contains(QRegularExpression(QStringLiteral("\\b2\\b")))) << testo.toStdString();
    // Declined: everything stays.
    EXPECT_EQ(figli("F1"), 2);
    EXPECT_TRUE(Esiste("F1", 90000000));
}

TEST_F(Famiglie, ADeletedPersonLeavesEveryFamily) {
    FamigliaProva("F1", "I5", "I6", {"I1"});
    FamigliaProva("F2", "", "I6", {"I1"});
    DbArchivio->Execute("UPDATE RelFigli SET TipoFamId = 'A' WHERE FamFiglioId = 'F2'");
    FamigliaProva("F3", "I1", "I2", {"I3", "I4"});
    ui->messageAnswers = {7};
    EXPECT_EQ(ScollegaIndividuo("I1"), EsitoScrittura::Rifiutato);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli WHERE IndiId = 'I1'"), 2);
    CambiaSelezione({.tag = "INDI"});
    EXPECT_EQ(ScollegaIndividuo("I1"), EsitoScrittura::Fatto);
    EXPECT_EQ(TagCorrente, "INDI");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli WHERE IndiId = 'I1'"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi WHERE IndiId = 'I1'"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo WHERE IndiId = 'I1'"), 0);
    EXPECT_EQ(figli("F1"), 0);
    EXPECT_EQ(coniugi("F1"), 2);              // the parents' couple stays
    EXPECT_TRUE(Chiavi("F2").isEmpty());      // a single parent's only child left
    EXPECT_EQ(Chiavi("F3"), (QList<qint64>{20000000, 40000000, 50000000}));
}

TEST_F(Famiglie, ASpouseWithoutSexStillLeavesEveryFamily) {
    FamigliaProva("F1", "", "I2", {"I3"});
    ConiugeIn("I9", "F1");
    Riga("F1", "HUSB", 10000000, {}, "I9");
    ConiugeIn("I9", "F2");                      // a family where the person has no pointer row
    Figlio("I4", "F2");
    EXPECT_EQ(ScollegaIndividuo("I9"), EsitoScrittura::Fatto);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi WHERE IndiId = 'I9'"), 0);
    EXPECT_FALSE(Esiste("F1", 10000000));
    EXPECT_EQ(coniugi("F1"), 1);
}

// The family writers take the link kind and the record the link starts from as
// arguments and return their refusal: a stale shared link code, current record or flag
// changes nothing.
TEST_F(Famiglie, TheWritersTakeTheLinkKindAndReturnTheirRefusal) {
    FamigliaProva("F1", "I1", "I2", {"I3"});
    CambiaSelezione({.id = QString()});
    EsitoAnnullato = 0;
    struct Caso {
        const char* figlio;
        EsitoScrittura::Stato esito;
    };
    const Caso casi[] = {{"I3", EsitoScrittura::Rifiutato},   // already its child: 20
                         {"I1", EsitoScrittura::Rifiutato},   // its own spouse: 67
                         {"I4", EsitoScrittura::Fatto}};
    for (const Caso& c : casi) EXPECT_EQ(CollegaFiglio(c.figlio, "F1", 30), c.esito) << c.figlio;
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{20, 67}));
    EXPECT_EQ(EsitoAnnullato, 0);
    // The link kind is the argument's, natural.
    EXPECT_TRUE(DbArchivio->Scalar("SELECT TipoFamId FROM RelFigli WHERE IndiId = 'I4' AND FamFiglioId = 'F1'").isNull());
    EXPECT_EQ(CollegaParenti(false, "I5", "I5", 30), EsitoScrittura::Rifiutato);

    // Without a record to start from there is no couple, and no message; the shared
    // current record is not asked.
    ui->messages.clear();
    QString f, sesso, partner = "I6";
    EXPECT_EQ(CreaFamigliaConiugi(true, f, "I5", sesso, partner, QString()), EsitoScrittura::Rifiutato);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(CreaFamigliaConiugi(true, f, "I5", sesso, partner, "I5"), EsitoScrittura::Fatto);
    EXPECT_EQ(coniugi(f), 2);
    EXPECT_EQ(EsitoAnnullato, 0);
}

// Unlinking takes where it was asked from as an argument: the member named by the row
// given leaves, the key of its pointer row comes back there, and the shared current row
// stays as it was.
TEST_F(Famiglie, UnlinkingTakesItsOriginAndGivesBackTheMembersRow) {
    FamigliaProva("F1", "I1", "I2", {"I3", "I4"});
    CambiaSelezione({.id = "I9", .chiave = Variante(qlonglong(123))});
    OrigineScollegamento origine{"F1", Variante(qlonglong(50000000)), false};
    QString f = "F1", p;
    EXPECT_EQ(ScollegaDaFamiglia(f, p, "CHIL", false, 0, &origine), EsitoScrittura::Fatto);
    EXPECT_EQ(p, "I4");
    EXPECT_EQ(origine.chiave.toInt(), 50000000);
    EXPECT_EQ(figli("F1"), 1);
    EXPECT_EQ(ChiaveCorrente.toInt(), 123);
    // Declined: refused, and nothing changes.
    ui->messageAnswers = {7};
    p = "I3";
    EsitoAnnullato = 0;
    EXPECT_EQ(ScollegaDaFamiglia(f, p, "CHIL", true, 0, &origine), EsitoScrittura::Rifiutato);
    EXPECT_EQ(figli("F1"), 1);
    EXPECT_EQ(EsitoAnnullato, 0);
}

}  // namespace
