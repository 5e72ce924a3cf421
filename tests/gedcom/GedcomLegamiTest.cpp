// The links of a GEDCOM file, whichever side gives them: an individual's FAMS and FAMC,
// a family's HUSB, WIFE and CHIL. Each is imported once, with its rows on both sides where
// the key scheme has room, and the archive check and repair find nothing to change.

#include "files/RiparaArchivio.h"
#include "gedcom/GedcomControlla.h"
#include "gedcom/GedcomEsporta.h"
#include "gedcom/GedcomImporta.h"
#include "gedcom/GedcomRighe.h"
#include "gedcom/GedcomStruttura.h"
#include "store/Condivise.h"
#include "store/Testi.h"
#include "support/FileProva.h"
#include "support/GedcomProva.h"
#include "support/RigheProva.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <iostream>

using namespace stirpo;
using namespace stirpo::test;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

std::string s(const QString& t) { return t.toStdString(); }
std::string s(const QStringList& l) { return l.join(" | ").toStdString(); }

class LegamiImportati : public GedcomFixture {
protected:
    void importaRighe(const QStringList& righe) {
        QStringList tutte = {"0 HEAD", "1 CHAR ASCII"};
        tutte << righe << "0 TRLR";
        importa(scriviGed("legami.ged", tutte));
        ASSERT_EQ(EsitoAnnullato, 0);
    }
    // The import's report entries as "line:text", but for the one said.
    static QStringList segnalate(MotivoGedcom tranne = MotivoGedcom::Nessuno) {
        QStringList out;
        for (const SegnalazioneGedcom& e : UltimaImportazioneGedcom().segnalazioni)
            if (e.testo != int(tranne)) out << QStringLiteral("%1:%2").arg(e.riga).arg(e.testo);
        return out;
    }
    // The links: "S person family order" for RelConiugi, "C person family order
    // parent-order" for RelFigli ("-" for Null), sorted.
    static QStringList legami() {
        QStringList out;
        auto testo = [](const QVariant& v) { return v.isNull() ? QStringLiteral("-") : v.toString(); };
        for (auto rs = DbArchivio->OpenRecordset("SELECT IndiId, FamConiugeId, OrdineConiugi FROM RelConiugi"); !rs.Eof();
             rs.MoveNext())
            out << QStringLiteral("S %1 %2 %3").arg(rs.Fields(0).toString(), rs.Fields(1).toString(), testo(rs.Fields(2)));
        for (auto rs = DbArchivio->OpenRecordset("SELECT IndiId, FamFiglioId, OrdineFigli, OrdineGenitori FROM RelFigli");
             !rs.Eof(); rs.MoveNext())
            out << QStringLiteral("C %1 %2 %3 %4")
                       .arg(rs.Fields(0).toString(), rs.Fields(1).toString(), testo(rs.Fields(2)), testo(rs.Fields(3)));
        out.sort();
        return out;
    }
    // A family's member rows as "TAG:key:person", in key order.
    static QStringList membri(const QString& famiglia) {
        QStringList out;
        for (const QString& r : Righe(famiglia)) {
            const QStringList c = r.split(u':');
            if (c.size() == 4 && QStringList({"HUSB", "WIFE", "CHIL"}).contains(c[0])) out << c[0] + ":" + c[1] + ":" + c[3];
        }
        return out;
    }
    // Every row of the four tables: what the archive holds.
    static QStringList contenuto() {
        QStringList righe;
        for (const char* sql : {"SELECT TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagNota FROM Dati",
                                "SELECT IndiId, FamConiugeId, OrdineConiugi, '', '', '' FROM RelConiugi",
                                "SELECT IndiId, FamFiglioId, OrdineFigli, OrdineGenitori, TipoFamId, '' FROM RelFigli",
                                "SELECT IndiId, Nome, Sesso, '', '', '' FROM Individuo"}) {
            for (auto rs = DbArchivio->OpenRecordset(sql); !rs.Eof(); rs.MoveNext()) {
                QStringList c;
                for (int i = 0; i < 6; ++i) c << (rs.Fields(i).isNull() ? "<null>" : rs.Fields(i).toString());
                righe << c.join(u'|');
            }
        }
        righe.sort();
        return righe;
    }
    // The lines of the open archive exported with everything (UTF-8).
    QStringList esportate(const QString& nome) {
        OpzioniEsportazione o;
        o.Modo = 1;
        o.Utf8 = true;
        o.File = env.path(nome);
        EXPECT_TRUE(EsportaGedcom(o).scritto);
        QStringList out;
        for (const QByteArray& r : RigheFile(o.File))
            if (!r.isEmpty()) out << QString::fromUtf8(r);
        return out;
    }
    // Of exported lines, the records' link lines: "TAG @ID@" of FAMS, FAMC, HUSB, WIFE, CHIL.
    static QStringList lineeLegame(const QStringList& righe) {
        QStringList out;
        for (const QString& r : righe) {
            const QStringList c = r.split(u' ');
            if (c.size() == 3 && c[0] == "1" && QStringList({"FAMS", "FAMC", "HUSB", "WIFE", "CHIL"}).contains(c[1]))
                out << c[1] + " " + c[2];
        }
        out.sort();
        return out;
    }
    // The lines of one exported record, its level-0 line first.
    static QStringList recordEsportato(const QStringList& righe, const QString& inizio) {
        const qsizetype da = righe.indexOf(inizio);
        if (da < 0) return {};
        QStringList out = {righe[da]};
        for (qsizetype i = da + 1; i < righe.size() && !righe[i].startsWith("0 "); ++i) out << righe[i];
        return out;
    }
    // The archive check finds nothing and the repair changes nothing; senzaPosto: the
    // persons whose spouse link of F0 has no place left in the family, which the check and
    // the repair name (nothing can mend it).
    static void nienteDaRiparare(const QStringList& senzaPosto = {}) {
        bool trovato = false;
        QString controllo, riparazione;
        for (const QString& persona : senzaPosto) {
            controllo += "F0 " + persona + " " + VocStr(470) + " (" + VocStr(12875) + ")" + kCrLf;
            riparazione += "F0 " + persona + " " + VocStr(470) + ": " + VocStr(12875) + kCrLf;
        }
        EXPECT_EQ(s(RiparaArchivio(true, trovato)), s(senzaPosto.isEmpty() ? VocStr(491) + kCrLf + kCrLf : controllo + kCrLf));
        EXPECT_EQ(trovato, !senzaPosto.isEmpty());
        const QStringList prima = contenuto();
        bool scarto = false;
        EXPECT_EQ(s(RiparaArchivio(false, scarto)), s(senzaPosto.isEmpty() ? QString() : riparazione + kCrLf));
        EXPECT_EQ(s(contenuto()), s(prima));
    }
};

}  // namespace

// A HUSB or a WIFE given twice is one link, as a repeated CHIL is: the repeat is said at
// its line, a line under it that the first lacks goes under the first, one the first has
// already is left out and said; the check finds nothing.
TEST_F(LegamiImportati, ARepeatedSpouseMovesItsLinesUnderTheFirst) {
    importaRighe({"0 @F@ FAM", "1 HUSB @H@", "2 _TYPE primo", "1 WIFE @W@", "1 HUSB @h@", "2 _TYPE secondo",
                  "2 _TYPE primo", "1 WIFE @W@", "2 _TYPE terzo", "0 @H@ INDI", "1 SEX M", "0 @W@ INDI", "1 SEX F"});
    EXPECT_EQ(s(segnalate()), s({QStringLiteral("7:%1").arg(int(MotivoGedcom::LegameRipetuto)),
                                 QStringLiteral("9:%1").arg(int(MotivoGedcom::SottoRipetuto)),
                                 QStringLiteral("10:%1").arg(int(MotivoGedcom::LegameRipetuto))}));
    EXPECT_EQ(s(legami()), s({"S I0 F0 -", "S I1 F0 -"}));
    EXPECT_EQ(s(membri("F0")), s({"HUSB:10000000:I0", "WIFE:20000000:I1"}));
    const QStringList sotto = Righe("F0").filter("_TYPE");
    EXPECT_EQ(s(sotto), s({"_TYPE:10100000:10000000:primo", "_TYPE:10200000:10000000:secondo",
                           "_TYPE:20100000:20000000:terzo"}));
    nienteDaRiparare();
}

// A family that names its husband and child while the persons name no family.
TEST_F(LegamiImportati, AFamilyThatAloneNamesItsMembersLinksThem) {
    importa(TestData("safety/fam-side-only.ged"));
    ASSERT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(segnalate(), QStringList());
    // Father I0, Child I1, the family F0.
    EXPECT_EQ(s(legami()), s({"C I1 F0 - -", "S I0 F0 -"}));
    EXPECT_EQ(s(membri("F0")), s({"HUSB:10000000:I0", "CHIL:40000000:I1"}));
    nienteDaRiparare();
}

// Each link once, with its row in the family and its relation row, whether the family,
// the person or both give it; the children in the order of the family's CHIL lines, then
// the ones only the persons name; a person's spouse families in the order of the file.
TEST_F(LegamiImportati, EachLinkOnceWhicheverSideGivesIt) {
    struct Caso {
        const char* nome;
        QStringList righe;
        QStringList legami;
        QStringList membri;  // of F0
        QStringList segnalate = {};
        QStringList senzaPosto = {};  // spouses of F0 for whom no place is left
    };
    const Caso casi[] = {
        {"the persons alone name the family",
         {"0 @H@ INDI", "1 SEX M", "1 FAMS @F@", "0 @W@ INDI", "1 SEX F", "1 FAMS @F@", "0 @B@ INDI", "1 FAMC @F@",
          "0 @A@ INDI", "1 FAMC @F@", "0 @F@ FAM", "1 MARR"},
         // H I0, W I1, B I2, A I3; the family's submitter row took 50000000.
         {"C I2 F0 - -", "C I3 F0 1 -", "S I0 F0 -", "S I1 F0 -"},
         {"HUSB:10000000:I0", "WIFE:20000000:I1", "CHIL:60000000:I2", "CHIL:70000000:I3"}},
        {"a family whose only lines are its members",
         {"0 @W@ INDI", "1 SEX F", "1 FAMS @F@", "0 @C@ INDI", "1 FAMC @F@", "0 @F@ FAM", "1 WIFE @W@", "1 CHIL @C@"},
         {"C I1 F0 - -", "S I0 F0 -"},
         {"WIFE:20000000:I0", "CHIL:40000000:I1"}},
        {"both sides, one side, the other",
         {"0 @F@ FAM", "1 HUSB @H@", "1 CHIL @C2@", "1 CHIL @C1@", "0 @H@ INDI", "1 SEX M", "1 FAMS @F@", "0 @W@ INDI",
          "1 SEX F", "1 FAMS @F@", "0 @C1@ INDI", "1 FAMC @F@", "0 @C2@ INDI", "0 @C3@ INDI", "1 FAMC @F@"},
         // H I0, C2 I1, C1 I2, W I3, C3 I4.
         {"C I1 F0 - -", "C I2 F0 1 -", "C I4 F0 2 -", "S I0 F0 -", "S I3 F0 -"},
         {"HUSB:10000000:I0", "WIFE:20000000:I3", "CHIL:40000000:I1", "CHIL:50000000:I2", "CHIL:70000000:I4"}},
        {"a person's spouse families: its own first, then the families', in the file's order",
         {"0 @P@ INDI", "1 SEX M", "1 FAMS @F2@", "0 @F3@ FAM", "1 HUSB @P@", "0 @F1@ FAM", "1 HUSB @P@", "0 @F2@ FAM",
          "1 HUSB @P@"},
         // F2 F0, F3 F1, F1 F2.
         {"S I0 F0 -", "S I0 F1 1", "S I0 F2 2"},
         {"HUSB:10000000:I0"}},
        {"a child's parent families likewise, and a CHIL line twice is one link",
         {"0 @C@ INDI", "1 FAMC @F2@", "0 @F1@ FAM", "1 CHIL @C@", "1 CHIL @C@", "0 @F2@ FAM", "1 CHIL @C@"},
         // F2 F0, F1 F1.
         {"C I0 F0 - -", "C I0 F1 - 1"},
         {"CHIL:40000000:I0"},
         {QStringLiteral("7:%1").arg(int(MotivoGedcom::LegameRipetuto))}},
        {"a third spouse is no link, and is said at its line",
         {"0 @F@ FAM", "1 HUSB @A@", "1 WIFE @B@", "0 @A@ INDI", "1 SEX M", "1 FAMS @F@", "0 @B@ INDI", "1 SEX F",
          "1 FAMS @F@", "0 @C@ INDI", "1 SEX M", "1 FAMS @F@", "2 _TYPE x", "0 @D@ INDI", "1 FAMS @F@"},
         {"S I0 F0 -", "S I1 F0 -"},
         {"HUSB:10000000:I0", "WIFE:20000000:I1"},
         {QStringLiteral("14:%1").arg(TestoTerzoConiuge), QStringLiteral("17:%1").arg(TestoTerzoConiuge)}},
        {"an empty HUSB or WIFE line is left out with its lines, and said",
         {"0 @F@ FAM", "1 HUSB", "2 _TYPE x", "1 WIFE @W@", "1 HUSB  ", "0 @W@ INDI", "1 SEX F", "1 FAMS @F@"},
         {"S I0 F0 -"},
         {"WIFE:20000000:I0"},
         {QStringLiteral("4:%1").arg(int(MotivoGedcom::ConiugeVuoto)), QStringLiteral("7:%1").arg(int(MotivoGedcom::ConiugeVuoto))}},
        {"a second husband is not linked, and said at its line",
         {"0 @F@ FAM", "1 HUSB @A@", "1 HUSB @C@", "2 _TYPE x", "1 WIFE @B@", "0 @A@ INDI", "1 SEX M", "0 @B@ INDI",
          "1 SEX F", "0 @C@ INDI", "1 SEX M", "1 FAMS @F@"},
         // A I0, B I1, C I2.
         {"S I0 F0 -", "S I1 F0 -"},
         {"HUSB:10000000:I0", "WIFE:20000000:I1"},
         {QStringLiteral("5:%1").arg(int(MotivoGedcom::SecondoConiuge)), QStringLiteral("14:%1").arg(TestoTerzoConiuge)}},
        {"a person of no sex takes the free place",
         {"0 @F@ FAM", "1 HUSB @A@", "0 @A@ INDI", "0 @U@ INDI", "1 SEX U", "1 FAMS @F@"},
         {"S I0 F0 -", "S I1 F0 -"},
         {"HUSB:10000000:I0", "WIFE:20000000:I1"}},
    };
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DbArchivio->Close();
        archivio = apriArchivioNuovo(QStringLiteral("caso%1.rdb").arg(n++));
        importaRighe(c.righe);
        EXPECT_EQ(segnalate(MotivoGedcom::PuntatoreSenzaRecord), c.segnalate);
        EXPECT_EQ(s(legami()), s(c.legami));
        EXPECT_EQ(s(membri("F0")), s(c.membri));
        nienteDaRiparare(c.senzaPosto);
    }
}

// A family of more children than the 213 top-level keys of a record hold: every link is
// kept, in the order of the file, with a CHIL row for as many as there is room for (the
// fourth to the 213th key, past the family's own lines), and nothing is reported of the
// others; the check finds the same limit and the repair deletes nothing. A family that
// only its children name has a line of its own: a record without lines is none.
TEST_F(LegamiImportati, ALargeFamilyKeepsItsChildren) {
    enum Lato { Entrambi, Famiglia, Persone };
    struct Caso {
        int figli;
        Lato lato;
    };
    const Caso casi[] = {{300, Entrambi}, {300, Famiglia}, {300, Persone}, {50000, Entrambi}};
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(QStringLiteral("%1 children, side %2").arg(c.figli).arg(int(c.lato)).toStdString());
        DbArchivio->Close();
        archivio = apriArchivioNuovo(QStringLiteral("grande%1.rdb").arg(n));
        // The family first: the children get I0, I1 ... in the file's order.
        QStringList righe = {"0 HEAD", "1 CHAR ASCII", "0 @F@ FAM"};
        // Its marriage and its submitter row take the fourth and fifth keys.
        if (c.lato == Persone) righe << "1 MARR";
        const int righeChil = c.lato == Persone ? 208 : 210;
        for (int i = 0; i < c.figli; ++i)
            if (c.lato != Persone) righe << QStringLiteral("1 CHIL @C%1@").arg(i);
        for (int i = 0; i < c.figli; ++i) {
            righe << QStringLiteral("0 @C%1@ INDI").arg(i);
            if (c.lato != Famiglia) righe << "1 FAMC @F@";
        }
        righe << "0 TRLR";
        const QString file = scriviGed(QStringLiteral("grande%1.ged").arg(n++), righe);

        QElapsedTimer tempo;
        tempo.start();
        importa(file);
        const qint64 importazione = tempo.restart();
        ASSERT_EQ(EsitoAnnullato, 0);
        // Only the submitter row finds no key left in the family.
        EXPECT_EQ(segnalate(MotivoGedcom::MittenteSenzaPosto), QStringList());
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli WHERE FamFiglioId = 'F0'"), c.figli);
        EXPECT_EQ(Conta("SELECT COUNT(DISTINCT IndiId) FROM RelFigli"), c.figli);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli WHERE IFNULL(OrdineFigli, 0) = CAST(substr(IndiId, 2) AS INTEGER)"),
                  c.figli);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'F0' AND TagTipo = 'CHIL'"), righeChil);
        EXPECT_EQ(Campo("F0", (213 - righeChil + 1) * 10000000LL, "TagTesto"), "I0");
        EXPECT_EQ(Campo("F0", 2130000000, "TagTesto"), QStringLiteral("I%1").arg(righeChil - 1));

        bool trovato = false;
        EXPECT_EQ(s(RiparaArchivio(true, trovato)), s(VocStr(491) + kCrLf + kCrLf));
        EXPECT_FALSE(trovato);
        const qint64 controllo = tempo.restart();
        const qint64 righeDati = Conta("SELECT COUNT(*) FROM Dati");
        bool scarto = false;
        RiparaArchivio(false, scarto);
        const qint64 riparazione = tempo.elapsed();
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli"), c.figli);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati"), righeDati);
        if (c.figli > 1000)
            std::cout << c.figli << " children: import " << importazione << " ms, check " << controllo << " ms, repair "
                      << riparazione << " ms" << std::endl;
    }
}

// What the key scheme holds is one rule for the import and its check of a file: a CHIL
// line past the family's last top-level key is a link without row, not a refused line,
// and the lines under it (which would need a place under the row) are refused.
TEST_F(LegamiImportati, ACHILLinePastTheLastKeyIsALinkWithoutRow) {
    StrutturaGedcom st;
    RigaGedcom r;
    // The views of a line point into literals here, which live as long as the test.
    auto riga = [&](int livello, QStringView tag, QStringView valore) {
        r.livello = livello;
        r.tag = tag;
        r.valore = valore;
        return st.analizza(r);
    };
    QStringList figli;
    for (int i = 4; i <= 214; ++i) figli << QStringLiteral("@C%1@").arg(i);
    EXPECT_EQ(riga(0, u"FAM", u""), AzioneGedcom::Record);
    for (int i = 4; i <= 213; ++i) ASSERT_EQ(riga(1, u"CHIL", figli[i - 4]), AzioneGedcom::Riga) << i;
    EXPECT_EQ(riga(1, u"CHIL", figli.last()), AzioneGedcom::Figlio);
    EXPECT_EQ(riga(2, u"_FREL", u"Natural"), AzioneGedcom::Rifiutata);
    EXPECT_EQ(st.motivo(), MotivoGedcom::TroppePrincipali);
    EXPECT_EQ(riga(1, u"NOTE", u"no room"), AzioneGedcom::Rifiutata);
    EXPECT_EQ(riga(1, u"CHIL", u"no pointer"), AzioneGedcom::Rifiutata);
    EXPECT_EQ(riga(1, u"CHIL", u"@D@"), AzioneGedcom::Figlio);
    // A child the family named already is one with the first, past the last key as well:
    // a line under it has no place either.
    EXPECT_EQ(riga(1, u"CHIL", u"@d@"), AzioneGedcom::Ripetuto);
    EXPECT_EQ(st.motivo(), MotivoGedcom::LegameRipetuto);
    EXPECT_EQ(riga(2, u"_FREL", u"Natural"), AzioneGedcom::Rifiutata);
    EXPECT_EQ(st.motivo(), MotivoGedcom::TroppePrincipali);
    EXPECT_EQ(riga(1, u"CHIL", u"@C4@ "), AzioneGedcom::Ripetuto);
    EXPECT_EQ(st.chiave(), 40000000);
}

namespace {

// The families the archive holds: those with rows and those its relations name.
QStringList famiglie() {
    QStringList out;
    for (auto rs = DbArchivio->OpenRecordset(
             "SELECT TagIndiId FROM Dati WHERE TagIndiId LIKE 'F%' UNION SELECT FamConiugeId FROM RelConiugi "
             "UNION SELECT FamFiglioId FROM RelFigli ORDER BY 1");
         !rs.Eof(); rs.MoveNext())
        out << rs.Fields(0).toString();
    return out;
}

// The details of the import's report entries of one text, in their order.
QStringList dettagli(int testo) {
    QStringList out;
    for (const SegnalazioneGedcom& e : UltimaImportazioneGedcom().segnalazioni)
        if (e.testo == testo) out << e.dettaglio;
    return out;
}

// The report's entries of the pointers to records the archive does not get and the lines
// that went with them, and of the records without lines it leaves out, as
// "line:text:detail", sorted.
QStringList vociMancanti() {
    QStringList out;
    for (const SegnalazioneGedcom& e : UltimaImportazioneGedcom().segnalazioni)
        if (e.testo == int(MotivoGedcom::PuntatoreSenzaRecord) || (e.testo >= TestoRecordSenzaRighe && e.testo <= 20416))
            out << QStringLiteral("%1:%2:%3").arg(e.riga).arg(e.testo).arg(e.dettaglio);
    out.sort();
    return out;
}

// The rows of the import's individuals but their submitter rows, "ID:TAG:value".
QStringList datiIndividui() {
    QStringList dati;
    for (auto rs = DbArchivio->OpenRecordset("SELECT TagIndiId, TagTipo, IFNULL(TagTesto, '') FROM Dati WHERE "
                                             "TagIndiId LIKE 'I%' AND TagTipo <> 'SUBM' ORDER BY TagIndiId, TagKey");
         !rs.Eof(); rs.MoveNext())
        dati << QStringLiteral("%1:%2:%3").arg(rs.Fields(0).toString(), rs.Fields(1).toString(), rs.Fields(2).toString());
    return dati;
}

QString voce(qint64 riga, int testo, const QString& dettaglio) {
    return QStringLiteral("%1:%2:%3").arg(riga).arg(testo).arg(dettaglio);
}

QString conRighe(const QString& riga, int righe) { return DettaglioConRighe(riga, righe); }

}  // namespace

// A pointer to a record the file does not have is reported and makes nothing: no family
// for a FAMS or FAMC, no member row or relation for a HUSB, WIFE or CHIL.
TEST_F(LegamiImportati, APointerToARecordTheFileDoesNotHaveMakesNothing) {
    importa(TestData("safety/dangling-pointers.ged"));
    ASSERT_EQ(EsitoAnnullato, 0);
    // Anna I0, F9 F0, F8 F1, Marco I1, F1 F2, I7 I2, I8 I3: only Marco's family is made.
    // Each on its line, the file as a whole named nowhere.
    EXPECT_EQ(s(vociMancanti()), s({voce(10, TestoPuntatoreTolto, "1 FAMS @F9@"), voce(11, TestoPuntatoreTolto, "1 FAMC @F8@"),
                                    voce(18, TestoPuntatoreTolto, "1 WIFE @I7@"), voce(19, TestoPuntatoreTolto, "1 CHIL @I8@")}));
    EXPECT_EQ(s(famiglie()), s(QStringList{"F2"}));
    EXPECT_EQ(s(legami()), s(QStringList{"S I1 F2 -"}));
    EXPECT_EQ(s(membri("F2")), s(QStringList{"HUSB:10000000:I1"}));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo"), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTesto IN ('F0', 'F1', 'I2', 'I3')"), 0);
    EXPECT_EQ(s(RecordPerTipo(UltimaImportazioneGedcom())), "HEAD: 1, INDI: 2, FAM: 1");
    nienteDaRiparare();
}

// A pointer to a record the archive does not get is reported on its line, with the
// lines that go with it, and each of those lines on its own: the lines under a link
// (a PEDI, a relation kind), under a citation, a pointer under another, GEDCOM 7's
// @VOID@. A pointer to a record of a kind the archive lacks says so, and under a tag of
// no fixed kind stays as text with what stands under it.
TEST_F(LegamiImportati, APointerNotImportedIsReportedOnItsLineWithEachLineUnderIt) {
    importa(TestData("safety/dangling-with-lines.ged"));
    ASSERT_EQ(EsitoAnnullato, 0);
    QStringList voci;
    for (const SegnalazioneGedcom& e : UltimaImportazioneGedcom().segnalazioni) voci << voce(e.riga, e.testo, e.dettaglio);
    EXPECT_EQ(s(voci), s({voce(10, TestoPuntatoreTolto, conRighe("1 FAMC @F7@", 3)),
                          voce(11, TestoRigaConPuntatore, "2 PEDI foster"), voce(12, TestoRigaConPuntatore, "2 _MREL Natural"),
                          voce(21, TestoPuntatoreTolto, conRighe("1 CHIL @I9@", 2)),
                          voce(22, TestoRigaConPuntatore, "2 _FREL Adopted")}));
    // Elsa I0, Dino I1, F1 F1.
    EXPECT_EQ(s(legami()), s({"S I0 F1 -", "S I1 F1 -"}));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo IN ('FAMC', 'PEDI', '_MREL', 'CHIL', '_FREL')"), 0);
    nienteDaRiparare();

    struct Caso {
        const char* nome;
        QStringList righe;  // from line 3
        QStringList voci;   // every entry, "line:text:detail", in the report's order
        QStringList dati;   // datiIndividui()
    };
    const int sotto = TestoRigaConPuntatore;
    const Caso casi[] = {
        {"GEDCOM 7's void pointer",
         {"0 @A@ INDI", "1 NAME Ann", "1 FAMC @VOID@", "2 PEDI FOSTER", "1 ASSO @VOID@", "2 ROLE GODP"},
         {voce(7, int(MotivoGedcom::PuntatoreSenzaRecord), "@VOID@"), voce(5, TestoPuntatoreTolto, conRighe("1 FAMC @VOID@", 2)),
          voce(6, sotto, "2 PEDI FOSTER")},
         {"I0:ASSO:", "I0:ROLE:GODP"}},
        {"a citation under a missing link, its page under it",
         {"0 @A@ INDI", "1 FAMS @F@", "2 SOUR @S@", "3 PAGE 4", "2 NOTE n", "1 OCCU smith"},
         {voce(4, TestoPuntatoreTolto, conRighe("1 FAMS @F@", 4)), voce(5, TestoPuntatoreTolto, conRighe("2 SOUR @S@", 2)),
          voce(6, sotto, "3 PAGE 4"), voce(7, sotto, "2 NOTE n")},
         {"I0:OCCU:smith"}},
        {"records of kinds the archive lacks",
         {"0 @A@ INDI", "1 BIRT", "2 _PLAC @P1@", "3 _NOTE born there", "2 NOTE @P1@", "3 CONT more", "1 _MTTAG @T1@",
          "0 @P1@ _PLAC", "1 NAME Roma", "0 @T1@ _MTTAG", "1 NAME cousins"},
         {voce(10, int(MotivoGedcom::RecordIgnoto), conRighe("0 @P1@ _PLAC", 2)),
          voce(12, int(MotivoGedcom::RecordIgnoto), conRighe("0 @T1@ _MTTAG", 2)),
          voce(5, TestoPuntatoreSaltato, "@P1@"), voce(9, TestoPuntatoreSaltato, "@T1@"),
          voce(7, TestoPuntatoreSaltatoTolto, conRighe("2 NOTE @P1@", 2)), voce(8, sotto, "3 CONT more")},
         {"I0:BIRT:", "I0:_PLAC:", "I0:_NOTE:born there", "I0:_MTTAG:"}},
    };
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DbArchivio->Close();
        archivio = apriArchivioNuovo(QStringLiteral("tolti%1.rdb").arg(n++));
        importaRighe(c.righe);
        QStringList voci;
        for (const SegnalazioneGedcom& e : UltimaImportazioneGedcom().segnalazioni) voci << voce(e.riga, e.testo, e.dettaglio);
        EXPECT_EQ(s(voci), s(c.voci));
        EXPECT_EQ(s(datiIndividui()), s(c.dati));
        nienteDaRiparare();
    }
}

// A record the file gives without lines that no link names is one the archive cannot
// hold: it is reported, and a pointer to it, as a pointer to a missing record, is reported
// on its line: under a tag of a fixed kind it goes with what stands under it, each line
// named, under any other it stays as a text that names no one. The links left keep their
// order without gaps.
TEST_F(LegamiImportati, APointerToAnEmptyOrMissingRecordMakesNoRowAndNoLink) {
    struct Caso {
        const char* nome;
        QStringList righe;  // from line 3
        QStringList legami;
        QStringList famiglie;
        QStringList voci;  // vociMancanti()
        QStringList dati;  // datiIndividui()
    };
    const Caso casi[] = {
        // A record without lines that something names is kept (the header's submission).
        {"the header's submission without lines",
         {"1 SUBN @SUBN@", "0 @A@ INDI", "1 NAME A", "0 @SUBN@ SUBN"}, {}, {}, {}, {}},
        {"an association and a source citation with lines under them",
         {"0 @A@ INDI", "1 ASSO @X@", "2 RELA Godfather", "1 BIRT", "2 SOUR @S@", "3 PAGE 12", "0 @B@ INDI",
          "1 ASSO @A@", "2 RELA Friend"},
         {}, {},
         {voce(4, int(MotivoGedcom::PuntatoreSenzaRecord), "@X@"), voce(7, TestoPuntatoreTolto, conRighe("2 SOUR @S@", 2)),
          voce(8, TestoRigaConPuntatore, "3 PAGE 12")},
         {"I0:ASSO:", "I0:RELA:Godfather", "I0:BIRT:", "I1:ASSO:I0", "I1:RELA:Friend"}},
        {"a pointer under a tag of no kind to a family without lines, which it keeps",
         {"0 @A@ INDI", "1 _WITN @F1@", "0 @F1@ FAM"}, {}, {"F0"}, {}, {"I0:_WITN:@F0@"}},
        {"a spouse and a parent family after a missing one come first",
         {"0 @A@ INDI", "1 SEX M", "1 FAMS @FX@", "1 FAMS @F@", "1 FAMC @FY@", "1 FAMC @G@", "0 @F@ FAM",
          "1 HUSB @A@", "0 @G@ FAM", "1 MARR"},
         {"C I0 F3 - -", "S I0 F1 -"}, {"F1", "F3"},
         {voce(5, TestoPuntatoreTolto, "1 FAMS @FX@"), voce(7, TestoPuntatoreTolto, "1 FAMC @FY@")}, {}},
        {"a missing child between two others",
         {"0 @F@ FAM", "1 CHIL @C1@", "1 CHIL @X@", "1 CHIL @C2@", "0 @C1@ INDI", "1 FAMC @F@", "0 @C2@ INDI"},
         {"C I0 F0 - -", "C I2 F0 1 -"}, {"F0"}, {voce(5, TestoPuntatoreTolto, "1 CHIL @X@")}, {}},
    };
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DbArchivio->Close();
        archivio = apriArchivioNuovo(QStringLiteral("vuoti%1.rdb").arg(n++));
        importaRighe(c.righe);
        QStringList attese = c.voci;
        attese.sort();
        EXPECT_EQ(s(vociMancanti()), s(attese));
        EXPECT_EQ(s(legami()), s(c.legami));
        EXPECT_EQ(s(famiglie()), s(c.famiglie));
        EXPECT_EQ(s(datiIndividui()), s(c.dati));
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo IN ('SUBN', 'SOUR', 'ASSO', 'CHIL', 'HUSB', 'FAMS') AND "
                        "TagTesto NOT IN (SELECT IndiId FROM Individuo) AND TagTesto NOT IN (SELECT TagIndiId FROM Dati)"),
                  0);
        nienteDaRiparare();
    }
}

// A family the file gives without lines is the file's when its members name it from
// their side: the family is kept with each link once and the member rows the links give
// it, as for a family whose lines name no member; what else points to it names it. A
// record without lines that no link names is reported and not kept.
TEST_F(LegamiImportati, AFamilyWithoutLinesThatItsMembersNameIsKept) {
    {
        SCOPED_TRACE("empty-family-named.ged");
        importa(TestData("safety/empty-family-named.ged"));
        ASSERT_EQ(EsitoAnnullato, 0);
        // Paolo I0, Lucia I1, Sara I2; F1 F0, F2 F1.
        EXPECT_EQ(s(legami()), s({"C I2 F0 - -", "S I0 F0 -", "S I1 F0 -"}));
        EXPECT_EQ(s(membri("F0")), s({"HUSB:10000000:I0", "WIFE:20000000:I1", "CHIL:40000000:I2"}));
        EXPECT_EQ(s(famiglie()), s(QStringList{"F0"}));
        EXPECT_EQ(s(vociMancanti()), s(QStringList{voce(20, TestoRecordSenzaRighe, "@F2@")}));
        EXPECT_EQ(s(RecordPerTipo(UltimaImportazioneGedcom())), "HEAD: 1, INDI: 3, FAM: 1");
        nienteDaRiparare();
        const QStringList righe = esportate("vuota.ged");
        EXPECT_EQ(s(lineeLegame(righe)), s({"CHIL @I2@", "FAMC @F0@", "FAMS @F0@", "FAMS @F0@", "HUSB @I0@", "WIFE @I1@"}));
        EXPECT_EQ(s(recordEsportato(righe, "0 @F0@ FAM")), s({"0 @F0@ FAM", "1 HUSB @I0@", "1 WIFE @I1@", "1 CHIL @I2@"}));
    }
    struct Caso {
        const char* nome;
        QStringList righe;  // from line 3
        QStringList legami;
        QStringList membri;  // of F0
        QStringList voci;    // vociMancanti()
        QStringList dati;    // datiIndividui()
    };
    const Caso casi[] = {
        {"named from both sides before it, and one named by nobody",
         {"0 @A@ INDI", "1 SEX M", "1 FAMS @F1@", "1 FAMC @F2@", "0 @F1@ FAM", "0 @F2@ FAM", "0 @F3@ FAM"},
         {"C I0 F1 - -", "S I0 F0 -"}, {"HUSB:10000000:I0"}, {voce(9, TestoRecordSenzaRighe, "@F3@")}, {}},
        {"named after it by a child alone, and by a tag of no kind",
         {"0 @F@ FAM", "0 @C@ INDI", "1 _WITN @F@", "1 FAMC @F@"},
         {"C I0 F0 - -"}, {"CHIL:40000000:I0"}, {}, {"I0:_WITN:@F0@"}},
    };
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DbArchivio->Close();
        archivio = apriArchivioNuovo(QStringLiteral("nominate%1.rdb").arg(n++));
        importaRighe(c.righe);
        EXPECT_EQ(s(legami()), s(c.legami));
        EXPECT_EQ(s(membri("F0")), s(c.membri));
        EXPECT_EQ(s(vociMancanti()), s(c.voci));
        EXPECT_EQ(s(datiIndividui()), s(c.dati));
        nienteDaRiparare();
    }
}

// A person record without lines that a family names as its child is kept with its link;
// having no NAME line it has no name, and its export writes no line the file lacks.
TEST_F(LegamiImportati, APersonWithoutLinesIsKeptAndExportedWithNoLineOfItsOwn) {
    importa(TestData("safety/empty-person-named.ged"));
    ASSERT_EQ(EsitoAnnullato, 0);
    // Carlo I0, the empty one I1.
    EXPECT_EQ(s(legami()), s({"C I1 F0 - -", "S I0 F0 -"}));
    EXPECT_TRUE(DbArchivio->Scalar("SELECT Nome FROM Individuo WHERE IndiId = 'I1'").isNull());
    EXPECT_TRUE(DbArchivio->Scalar("SELECT Sesso FROM Individuo WHERE IndiId = 'I1'").isNull());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'I1'"), 0);
    EXPECT_EQ(s(segnalate()), s(QStringList()));
    nienteDaRiparare();
    const QStringList righe = esportate("persona.ged");
    EXPECT_EQ(s(recordEsportato(righe, "0 @I1@ INDI")), s({"0 @I1@ INDI", "1 FAMC @F0@"}));
    EXPECT_EQ(s(recordEsportato(righe, "0 @I0@ INDI").mid(0, 3)), s({"0 @I0@ INDI", "1 NAME Carlo /Riva/", "1 SEX M"}));
    qsizetype nomi = 0;
    for (const QString& inizio : {"0 @I0@ INDI", "0 @I1@ INDI"}) nomi += recordEsportato(righe, inizio).filter("1 NAME").size();
    EXPECT_EQ(nomi, 1);
}

// A link a record gives twice (the same FAMS, FAMC or CHIL, its xref in any case) is one
// link: the repeat is reported on its line with the lines under it, as the file check
// reports it; the fresh archive's check finds nothing, and the export writes each link
// once on each side.
TEST_F(LegamiImportati, ALinkGivenTwiceIsOneLink) {
    {
        SCOPED_TRACE("link-given-twice.ged");
        const QString file = TestData("safety/link-given-twice.ged");
        importa(file);
        ASSERT_EQ(EsitoAnnullato, 0);
        // Ugo I0, Ada I1, Bruno I2, Rita I3; F1 F0.
        EXPECT_EQ(s(legami()), s({"C I2 F0 - -", "C I3 F0 1 -", "S I0 F0 -", "S I1 F0 -"}));
        EXPECT_EQ(s(membri("F0")), s({"HUSB:10000000:I0", "WIFE:20000000:I1", "CHIL:40000000:I2", "CHIL:50000000:I3"}));
        // The same WIFE twice is one link too.
        const int ripetuto = int(MotivoGedcom::LegameRipetuto);
        EXPECT_EQ(s(segnalate()), s({QStringLiteral("11:%1").arg(ripetuto), QStringLiteral("20:%1").arg(ripetuto),
                                     QStringLiteral("28:%1").arg(ripetuto), QStringLiteral("31:%1").arg(ripetuto)}));
        nienteDaRiparare();
        EXPECT_EQ(s(lineeLegame(esportate("due-volte.ged"))),
                  s({"CHIL @I2@", "CHIL @I3@", "FAMC @F0@", "FAMC @F0@", "FAMS @F0@", "FAMS @F0@", "HUSB @I0@", "WIFE @I1@"}));
        // The file check names the same lines.
        QString percorso = file;
        const QString relazione = GedControlla(true, percorso, true).value_or(QString());
        for (const SegnalazioneGedcom& e : UltimaImportazioneGedcom().segnalazioni)
            if (e.testo == ripetuto) EXPECT_TRUE(relazione.contains(TestoSegnalazione(e))) << TestoSegnalazione(e).toStdString();
    }
    QStringList grande = {"0 @F@ FAM"};
    for (int i = 0; i < 40; ++i) grande << QStringLiteral("1 CHIL @C%1@").arg(i);
    grande << "1 CHIL @c7@" << "1 CHIL @C39@";
    for (int i = 0; i < 40; ++i) grande << QStringLiteral("0 @C%1@ INDI").arg(i);
    struct Caso {
        const char* nome;
        QStringList righe;  // from line 3
        QStringList segnalate;
        qint64 figli, coniugi, righeChil;
    };
    const Caso casi[] = {
        {"a FAMC repeated with its PEDI, the xref in other letters",
         {"0 @C@ INDI", "1 FAMC @F@", "2 PEDI birth", "1 FAMC @f@", "2 PEDI adopted", "2 NOTE n", "1 FAMS @G@",
          "1 FAMS @g@", "0 @F@ FAM", "1 CHIL @C@", "0 @G@ FAM", "1 WIFE @C@"},
         {voce(6, int(MotivoGedcom::LegameRipetuto), "1 FAMC @f@"), voce(7, int(MotivoGedcom::SottoRipetuto), "2 PEDI adopted"),
          voce(10, int(MotivoGedcom::LegameRipetuto), "1 FAMS @g@")},
         1, 1, 1},
        {"a child repeated in a family of more children than a scan of its links is quick for",
         grande,
         {voce(44, int(MotivoGedcom::LegameRipetuto), "1 CHIL @c7@"),
          voce(45, int(MotivoGedcom::LegameRipetuto), "1 CHIL @C39@")},
         40, 0, 40},
        {"a person who is a spouse and a child of the same family keeps both links",
         {"0 @A@ INDI", "1 FAMS @F@", "1 FAMC @F@", "0 @F@ FAM", "1 HUSB @A@", "1 CHIL @A@"}, {}, 1, 1, 1},
    };
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DbArchivio->Close();
        archivio = apriArchivioNuovo(QStringLiteral("ripetuti%1.rdb").arg(n++));
        importaRighe(c.righe);
        QStringList voci;
        for (const SegnalazioneGedcom& e : UltimaImportazioneGedcom().segnalazioni) voci << voce(e.riga, e.testo, e.dettaglio);
        EXPECT_EQ(s(voci), s(c.segnalate));
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli"), c.figli);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi"), c.coniugi);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo = 'CHIL'"), c.righeChil);
        nienteDaRiparare();
    }
}

// A real file with some of its families and persons taken out: each pointer to them is
// reported, and the archive holds as many families and persons as the file has records,
// which its check passes as they are.
TEST_F(LegamiImportati, ARealFileWithMissingRecordsGetsOnlyTheRecordsItHas) {
    QStringList righe;
    QSet<QString> tolti;
    bool salta = false;
    int famiglia = 0, persona = 0;
    for (const QByteArray& r : RigheFile(TestData("gedcom/royal92.ged"))) {
        const QString riga = QString::fromLatin1(r);
        const QStringList parti = riga.split(u' ');
        if (parti.size() == 3 && parti[0] == "0") {
            salta = (parti[2] == "FAM" && ++famiglia % 25 == 0) || (parti[2] == "INDI" && ++persona % 40 == 0);
            if (salta) tolti.insert(parti[1]);
        }
        if (!salta) righe << riga;
    }
    // The records taken out that a line left in the file points to.
    QSet<QString> nominati;
    for (const QString& riga : std::as_const(righe)) {
        const QStringList parti = riga.split(u' ');
        if (parti.size() == 3 && parti[0] != "0" && tolti.contains(parti[2])) nominati.insert(parti[2]);
    }
    ASSERT_GT(nominati.size(), 100);
    const QString file = scriviGed("royal92-tolti.ged", righe);
    importa(file);
    ASSERT_EQ(EsitoAnnullato, 0);
    // Each pointer to them on its line: the xrefs of the lines the entries name.
    QSet<QString> segnalati;
    const QRegularExpression xref(QStringLiteral("^\\d+ \\S+ (@[^@]+@)"));
    for (const QString& d : dettagli(TestoPuntatoreTolto)) segnalati.insert(xref.match(d).captured(1));
    EXPECT_EQ(segnalati, nominati);
    EXPECT_EQ(s(dettagli(int(MotivoGedcom::PuntatoreSenzaRecord))), s(QStringList()));
    EXPECT_EQ(famiglie().size(), ContaRecordGedcom(file, "FAM"));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo"), ContaRecordGedcom(file, "INDI"));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli WHERE IndiId NOT IN (SELECT IndiId FROM Individuo)"), 0);
    nienteDaRiparare();
}

namespace {

// The submitter records the archive holds ("M" IDs with rows), and how many of them bear
// the anonymous one's name.
QStringList mittenti() {
    QStringList out;
    for (auto rs = DbArchivio->OpenRecordset("SELECT DISTINCT TagIndiId FROM Dati WHERE TagIndiId LIKE 'M%' ORDER BY 1");
         !rs.Eof(); rs.MoveNext())
        out << rs.Fields(0).toString();
    return out;
}

qint64 anonimi() { return Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo = 'NAME' AND TagTesto LIKE 'Mittente anonimo%'"); }

// Every entry of the last import as "line:text:detail", in the report's order; the
// report's own lines are printed with the case's name, for the reader of the test's log.
QStringList tutteLeVoci(const QString& caso = {}) {
    if (!caso.isEmpty())
        std::cout << "[report] " << s(caso) << "\n" << s(TestoSegnalazioni(UltimaImportazioneGedcom().segnalazioni));
    QStringList voci;
    for (const SegnalazioneGedcom& e : UltimaImportazioneGedcom().segnalazioni) voci << voce(e.riga, e.testo, e.dettaglio);
    return voci;
}

}  // namespace

// A pointer to a submitter the file does not have (SUBM, ANCI, DESI, the header's SUBM
// too) is a pointer like any other: reported on its line and not imported, and no
// submitter is made for it. A file without any submitter still gets the anonymous one
// its header needs, and so does a header whose own SUBM names none the file has.
TEST_F(LegamiImportati, APointerToASubmitterTheFileLacksMakesNone) {
    struct Caso {
        const char* nome;
        QStringList righe;  // from line 3
        QStringList voci;   // every entry
        QStringList mittenti;
        qint64 anonimi;
    };
    const Caso casi[] = {
        {"a person's SUBM, ANCI and DESI",
         {"1 SUBM @U1@", "0 @U1@ SUBM", "1 NAME Real", "0 @A@ INDI", "1 NAME A", "1 SUBM @U8@", "1 ANCI @U9@",
          "1 DESI @VOID@", "2 NOTE under it"},
         {voce(8, TestoPuntatoreTolto, "1 SUBM @U8@"), voce(9, TestoPuntatoreTolto, "1 ANCI @U9@"),
          voce(10, TestoPuntatoreTolto, conRighe("1 DESI @VOID@", 2)), voce(11, TestoRigaConPuntatore, "2 NOTE under it")},
         {"M1"}, 0},
        {"the header's SUBM to none, with a submitter record after it",
         {"1 SUBM @U8@", "0 @U1@ SUBM", "1 NAME Real", "0 @A@ INDI", "1 NAME A"},
         {voce(3, TestoPuntatoreTolto, "1 SUBM @U8@")}, {"M2"}, 0},
        {"the header's SUBM to none, and no submitter record",
         {"1 SUBM @U8@", "0 @A@ INDI", "1 NAME A"}, {voce(3, TestoPuntatoreTolto, "1 SUBM @U8@")}, {"M2"}, 1},
        {"no submitter at all", {"0 @A@ INDI", "1 NAME A"}, {}, {"M1"}, 1},
    };
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DbArchivio->Close();
        archivio = apriArchivioNuovo(QStringLiteral("mittenti%1.rdb").arg(n++));
        importaRighe(c.righe);
        EXPECT_EQ(s(tutteLeVoci(c.nome)), s(c.voci));
        EXPECT_EQ(s(mittenti()), s(c.mittenti));
        EXPECT_EQ(anonimi(), c.anonimi);
        // Every submitter pointer names a submitter record.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo IN ('SUBM', 'ANCI', 'DESI') AND TagTesto IS NOT NULL AND "
                        "TagTesto NOT IN (SELECT TagIndiId FROM Dati)"),
                  0);
        nienteDaRiparare();
    }
}

// One rule for a record without lines, whatever its kind: one that something names is
// kept, with what names it (a citation keeps its PAGE, QUAY and note), and its export is
// its record line alone; one that nothing names is reported on its line and not kept.
TEST_F(LegamiImportati, ARecordWithoutLinesIsKeptWhenNamedAndLeftOutOtherwise) {
    struct Caso {
        const char* tag;      // of the records
        QStringList nomina;   // the lines of person A that name the first one
        const char* lettera;  // of its ID
        QStringList esportato;  // the kept record's export, its ID as "@X@"
        QStringList dati;       // datiIndividui(), the kept record's ID as "X"
    };
    const Caso casi[] = {
        {"INDI", {"1 ASSO @X1@", "2 RELA friend"}, "I", {"0 @X@ INDI"}, {"I0:ASSO:X", "I0:RELA:friend"}},
        {"FAM", {"1 FAMC @X1@", "2 STAT proven"}, "F", {"0 @X@ FAM", "1 CHIL @I0@"}, {"I0:FAMC:X", "I0:STAT:proven"}},
        {"FAM", {"1 _WITN @X1@"}, "F", {"0 @X@ FAM"}, {"I0:_WITN:@X@"}},
        {"NOTE", {"1 NOTE @X1@"}, "N", {"0 @X@ NOTE"}, {"I0:NOTE:X"}},
        {"SOUR", {"1 BIRT", "2 SOUR @X1@", "3 PAGE 12", "3 QUAY 3", "3 NOTE cited"}, "S", {"0 @X@ SOUR"},
         {"I0:BIRT:", "I0:SOUR:X", "I0:PAGE:12", "I0:QUAY:3", "I0:NOTE:"}},
        {"OBJE", {"1 OBJE @X1@"}, "O", {"0 @X@ OBJE"}, {"I0:OBJE:X"}},
        {"REPO", {"1 REPO @X1@", "2 CALN 5"}, "R", {"0 @X@ REPO"}, {"I0:REPO:X", "I0:CALN:5"}},
        {"SUBN", {"1 SUBN @X1@"}, "C", {"0 @X@ SUBN"}, {"I0:SUBN:X"}},
        {"_HIST", {"1 _HIST @E1@"}, "E", {"0 @X@ _HIST"}, {"I0:_HIST:X"}},
        {"EVEN", {"1 _HIST @E1@"}, "E", {"0 @X@ _HIST"}, {"I0:_HIST:X"}},
        {"_GROUP", {"1 _GROUP @X1@"}, "G", {"0 @X@ _GROUP"}, {"I0:_GROUP:@X@"}},
        {"SUBM", {"1 SUBM @X1@"}, "M", {"0 @X@ SUBM"}, {}},
    };
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(QStringLiteral("%1 named by %2").arg(c.tag, c.nomina.join(" / ")).toStdString());
        DbArchivio->Close();
        archivio = apriArchivioNuovo(QStringLiteral("senza-righe%1.rdb").arg(n++));
        QStringList righe = {"0 @A@ INDI", "1 NAME A"};
        righe << c.nomina;
        const qint64 riga = 3 + righe.size() + 1;  // of the second record
        // Events are named by xrefs that begin with E.
        const QString x = c.nomina[0].contains("@E1@") ? QStringLiteral("@E") : QStringLiteral("@X");
        righe << "0 " + x + "1@ " + c.tag << "0 " + x + "2@ " + c.tag;
        importaRighe(righe);
        EXPECT_EQ(s(tutteLeVoci(QString::fromLatin1(c.tag))), s(QStringList{voce(riga, TestoRecordSenzaRighe, x + "2@")}));
        // The kept one: the record the person's first pointer names.
        const QString lettera = QString::fromLatin1(c.lettera);
        QStringList tenuti;
        const char* sql = lettera == "I" ? "SELECT IndiId FROM Individuo WHERE IndiId <> 'I0' AND ? <> ''"
                                         : "SELECT TagIndiId FROM Dati WHERE TagIndiId LIKE ? || '%' UNION "
                                           "SELECT FamFiglioId FROM RelFigli ORDER BY 1";
        for (auto rs = DbArchivio->OpenRecordset(sql, {lettera}); !rs.Eof(); rs.MoveNext()) tenuti << rs.Fields(0).toString();
        ASSERT_EQ(tenuti.size(), 1) << s(tenuti);
        const QString id = tenuti[0];
        QStringList dati;
        for (const QString& d : c.dati) dati << QString(d).replace(QStringLiteral(":X"), ":" + id).replace("@X@", "@" + id + "@");
        EXPECT_EQ(s(datiIndividui()), s(dati));
        EXPECT_TRUE(RecordPerTipo(UltimaImportazioneGedcom())
                        .contains(QStringLiteral("%1: %2").arg(c.tag).arg(lettera == "I" ? 2 : 1)))
            << s(RecordPerTipo(UltimaImportazioneGedcom()));
        nienteDaRiparare();
        // The export writes a submission only when asked for every submission.
        if (lettera == "C") continue;
        QStringList esportato;
        for (const QString& e : c.esportato) esportato << QString(e).replace("@X@", "@" + id + "@");
        const QStringList righeEsportate = esportate(QStringLiteral("senza-righe%1.ged").arg(n));
        QStringList record = recordEsportato(righeEsportate, esportato[0]);
        EXPECT_EQ(s(record), s(esportato));
    }
}

// A link given again is one with the first: the lines under the repeat that add
// something (a PEDI or STAT the first lacks, any line the first does not have with that
// value) go under the first link; each one that adds nothing is left out and named on its
// own line, every line under it too.
TEST_F(LegamiImportati, TheLinesUnderARepeatedLinkThatAddSomethingAreKept) {
    struct Caso {
        const char* nome;
        QStringList righe;  // from line 3
        QStringList voci;   // every entry
        QStringList dati;   // datiIndividui()
        QStringList tipi;   // the RelFigli kinds, "person family kind"
    };
    const int ripetuto = int(MotivoGedcom::LegameRipetuto), gia = int(MotivoGedcom::SottoRipetuto),
              sotto = int(MotivoGedcom::SottoTolta);
    const Caso casi[] = {
        {"two kinds of the same parent family: the first stays, the second is named",
         {"0 @C@ INDI", "1 FAMC @F8@", "2 PEDI adopted", "1 FAMC @F8@", "2 PEDI birth", "0 @F8@ FAM", "1 CHIL @C@"},
         {voce(6, ripetuto, "1 FAMC @F8@"), voce(7, gia, "2 PEDI birth")}, {"I0:FAMC:F0", "I0:PEDI:adopted"}, {"I0 F0 A"}},
        {"a first link without lines takes the repeat's kind, status and note",
         {"0 @C@ INDI", "1 FAMC @F@", "1 OCCU smith", "1 FAMC @F@", "2 PEDI adopted", "2 STAT proven", "2 NOTE seen",
          "0 @F@ FAM", "1 CHIL @C@"},
         {voce(6, ripetuto, "1 FAMC @F@")},
         {"I0:FAMC:F0", "I0:PEDI:adopted", "I0:STAT:proven", "I0:NOTE:", "I0:OCCU:smith"}, {"I0 F0 A"}},
        {"what the first has is left out, each line under it named; what it lacks is kept",
         {"0 @C@ INDI", "1 FAMS @F@", "2 NOTE n", "2 STAT x", "1 FAMS @F@", "2 NOTE n", "3 DATE 1900", "3 CONT on",
          "2 STAT y", "2 NOTE m", "0 @F@ FAM", "1 HUSB @C@"},
         {voce(7, ripetuto, "1 FAMS @F@"), voce(8, gia, "2 NOTE n"), voce(9, sotto, conRighe("3 DATE 1900", 2)),
          voce(11, gia, "2 STAT y")},
         {"I0:FAMS:F0", "I0:NOTE:", "I0:STAT:x", "I0:NOTE:"}, {}},
        {"a family's child given twice, the relation kind under the repeat",
         {"0 @F@ FAM", "1 CHIL @C@", "1 CHIL @C@", "2 _FREL Adopted", "0 @C@ INDI", "1 FAMC @F@"},
         {voce(5, ripetuto, "1 CHIL @C@")}, {}, {"I0 F0 -"}},
    };
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DbArchivio->Close();
        archivio = apriArchivioNuovo(QStringLiteral("sotto-ripetuti%1.rdb").arg(n++));
        importaRighe(c.righe);
        EXPECT_EQ(s(tutteLeVoci(c.nome)), s(c.voci));
        EXPECT_EQ(s(datiIndividui()), s(c.dati));
        QStringList tipi;
        for (auto rs = DbArchivio->OpenRecordset("SELECT IndiId, FamFiglioId, IFNULL(TipoFamId, '-') FROM RelFigli");
             !rs.Eof(); rs.MoveNext())
            tipi << QStringLiteral("%1 %2 %3").arg(rs.Fields(0).toString(), rs.Fields(1).toString(), rs.Fields(2).toString());
        EXPECT_EQ(s(tipi), s(c.tipi));
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi"), c.righe.contains("1 FAMS @F@") ? 1 : 0);
        nienteDaRiparare();
    }
    // The kept lines stand under the first link's row: the repeat's _FREL under the first CHIL.
    EXPECT_EQ(s(Righe("F0").filter(QRegularExpression("^(CHIL|_FREL):"))), s({"CHIL:40000000:F0:I0", "_FREL:40100000:40000000:Adopted"}));
}

// A file of another GEDCOM version than 5.x (GEDCOM 7) is read as 5.5: the report says so
// first, then names each line that cannot be kept, as for any file.
TEST_F(LegamiImportati, AnotherGedcomVersionIsSaidFirst) {
    struct Caso {
        const char* versione;
        bool detta;
    };
    for (const Caso c : {Caso{"7.0", true}, Caso{"7.0.14", true}, Caso{"4.0", true}, Caso{"5.5.1", false}, Caso{"5.5", false}}) {
        SCOPED_TRACE(c.versione);
        DbArchivio->Close();
        archivio = apriArchivioNuovo(QStringLiteral("versione%1.rdb").arg(c.versione));
        importaRighe({"1 GEDC", QStringLiteral("2 VERS %1").arg(c.versione), "0 @A@ INDI", "1 NAME A", "1 FAMC @VOID@",
                      "0 @N1@ SNOTE a shared note"});
        const QStringList voci = tutteLeVoci(QStringLiteral("version ") + c.versione);
        ASSERT_FALSE(voci.isEmpty());
        EXPECT_EQ(voci[0] == voce(4, TestoVersioneAltra, c.versione), c.detta) << s(voci);
        // The lines it cannot keep follow, each on its line.
        EXPECT_TRUE(voci.contains(voce(8, int(MotivoGedcom::RecordIgnoto), DettaglioConRighe("0 @N1@ SNOTE a shared note", 1, true))))
            << s(voci);
        EXPECT_TRUE(voci.contains(voce(7, TestoPuntatoreTolto, "1 FAMC @VOID@"))) << s(voci);
    }
}

// The whole export ("Tutto") writes a person's group link as the pointer it is, never as
// the escaped text "@@G0@@", and the file read back into a new archive gives back every
// row of the persons, the families and the group.
TEST_F(LegamiImportati, AWholeExportReadBackGivesBackEveryRowGroupLinksToo) {
    importaRighe({"0 @I1@ INDI", "1 NAME Anna /Rossi/", "1 _GROUP @G1@", "2 NOTE membro", "1 FAMS @F1@", "0 @I2@ INDI",
                  "1 NAME Luca /Bianchi/", "1 _GROUP @G1@", "1 FAMS @F1@", "0 @F1@ FAM", "1 HUSB @I2@", "1 WIFE @I1@",
                  "0 @G1@ _GROUP", "1 NAME Coro"});
    const auto righeDati = [] {
        QStringList out;
        for (const QString& r : contenuto())
            if (!r.startsWith(u'H') && !r.startsWith(u'M') && !r.startsWith(u'C') && !r.contains("|SUBM|")) out << r;
        return out;
    };
    const QStringList prima = righeDati();
    ASSERT_EQ(prima.filter("|_GROUP|").size(), 2) << s(prima);
    const QStringList righe = esportate("tutto.ged");
    const QStringList gruppi = righe.filter(QRegularExpression("^1 _GROUP "));
    EXPECT_EQ(s(gruppi), s({"1 _GROUP @G0@", "1 _GROUP @G0@"}));
    EXPECT_TRUE(righe.contains("0 @G0@ _GROUP"));
    // No line the export writes holds an escaped at sign.
    EXPECT_TRUE(righe.filter("@@").isEmpty()) << s(righe.filter("@@"));
    DbArchivio->Close();
    archivio = apriArchivioNuovo("riletto.rdb");
    importa(env.path("tutto.ged"));
    ASSERT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(s(righeDati()), s(prima));
    nienteDaRiparare();
}
