// No value of a GEDCOM file is cut: the import widens the archive's text columns to the
// longest value before its transaction, keeps a value longer than the largest size whole
// in TagNota, and the export writes each back whole.
#include "files/DimensioneTesto.h"
#include "gedcom/GedcomEsporta.h"
#include "gedcom/GedcomImporta.h"
#include "gedcom/GedcomRighe.h"
#include "store/Condivise.h"
#include "support/GedcomProva.h"
#include "support/RigheProva.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// seme repeated up to n characters.
QString lungo(const QString& seme, qsizetype n) {
    QString t;
    while (t.size() < n) t += seme;
    return t.left(n);
}

// The value of the line at i with its CONC and CONT lines joined as the import joins
// them ("" when the line is missing).
QString valoreEsportato(const QStringList& righe, qsizetype i) {
    if (i < 0 || i >= righe.size()) return {};
    const QString prima = righe[i];
    const int livello = prima.left(prima.indexOf(u' ')).toInt();
    QString v = prima.section(u' ', 2);
    const QString conc = QString::number(livello + 1) + QStringLiteral(" CONC ");
    const QString cont = QString::number(livello + 1) + QStringLiteral(" CONT ");
    for (qsizetype j = i + 1; j < righe.size(); ++j) {
        if (righe[j].startsWith(conc)) v += righe[j].mid(conc.size());
        else if (righe[j].startsWith(cont)) v += QStringLiteral("\r\n") + righe[j].mid(cont.size());
        else break;
    }
    return v;
}

class ValoriLunghi : public GedcomFixture {
protected:
    void SetUp() override {
        GedcomFixture::SetUp();
        cognome = QStringLiteral("Regenwaldsdóttir");
        nome94 = lungo(QStringLiteral("Åsa Þórunn "), 94 - 2 - cognome.size()) + "/" + cognome + "/";
        nome129 = lungo(QStringLiteral("Ingibjörg [Countess Of Orkney] "), 129 - 2 - cognome.size()) + "/" + cognome + "/";
        givn87 = lungo(QStringLiteral("Åsa Þórunn "), 87);
        commento = lungo(QStringLiteral("A submitter's comment, in words that go on and on; "), 1284);
    }

    // The file: the comment on CONC lines of 200 characters each.
    QString fixture() {
        QStringList r = {"0 HEAD", "1 CHAR UTF-8", "1 SUBM @U1@", "0 @U1@ SUBM", "1 NAME Sub Mitter",
                         "1 _COMM " + commento.left(200)};
        for (qsizetype i = 200; i < commento.size(); i += 200) r << "2 CONC " + commento.mid(i, 200);
        r << "0 @I1@ INDI" << "1 NAME " + nome94 << "2 GIVN " + givn87 << "2 SURN " + cognome << "1 SEX F";
        r << "0 @I2@ INDI" << "1 NAME " + nome129 << "0 TRLR";
        return scriviGed("lunghi.ged", r);
    }

    QString cognome, nome94, nome129, givn87, commento;
};

}  // namespace

TEST_F(ValoriLunghi, TheFixtureHoldsWhatItClaims) {
    EXPECT_EQ(nome94.size(), 94);
    EXPECT_EQ(nome129.size(), 129);
    EXPECT_EQ(givn87.size(), 87);
    EXPECT_EQ(commento.size(), 1284);
}

// Every value is stored as the file gives it, the report says which sizes were widened,
// and the export writes each value back byte for byte.
TEST_F(ValoriLunghi, EveryValueIsStoredAndExportedWhole) {
    ASSERT_EQ(DbArchivio->FieldSize("Dati", "TagTesto"), 80);
    importa(fixture());
    ASSERT_EQ(EsitoAnnullato, 0);

    // The comment is longer than the largest size: both columns go to it, and the
    // comment lives in TagNota.
    EXPECT_EQ(DbArchivio->FieldSize("Dati", "TagTesto"), LunghezzaTestoMassima);
    EXPECT_EQ(DbArchivio->FieldSize("Individuo", "Nome"), LunghezzaTestoMassima);
    EXPECT_EQ(LunghezzaTesto, LunghezzaTestoMassima);
    EXPECT_EQ(DbArchivio->Scalar("SELECT Nome FROM Individuo WHERE IndiId = 'I0'").toString(), nome94);
    EXPECT_EQ(DbArchivio->Scalar("SELECT Nome FROM Individuo WHERE IndiId = 'I1'").toString(), nome129);
    EXPECT_EQ(DbArchivio->Scalar("SELECT TagTesto FROM Dati WHERE TagIndiId = 'I0' AND TagTipo = 'GIVN'").toString(), givn87);
    EXPECT_TRUE(DbArchivio->Scalar("SELECT TagTesto FROM Dati WHERE TagTipo = '_COMM'").isNull());
    EXPECT_EQ(DbArchivio->Scalar("SELECT TagNota FROM Dati WHERE TagTipo = '_COMM'").toString(), commento);

    const EsitoImportazioneGedcom& esito = UltimaImportazioneGedcom();
    QStringList allargate;
    for (const SegnalazioneGedcom& s : esito.segnalazioni) {
        EXPECT_NE(s.testo, TestoValoreTagliato) << s.dettaglio.toStdString();
        if (s.testo == 1945) allargate << s.dettaglio;
    }
    EXPECT_EQ(allargate, QStringList({"Dati.TagTesto: 80 → 255", "Individuo.Nome: 80 → 255"}));
    EXPECT_TRUE(esito.relazione.contains("Dati.TagTesto: 80 → 255"));

    OpzioniEsportazione o;
    o.Modo = 1;
    o.Utf8 = true;
    o.File = env.path("lunghi.esportato.ged");
    ASSERT_TRUE(EsportaGedcom(o).scritto);
    QStringList righe;
    for (const QByteArray& r : RigheFile(o.File)) righe << QString::fromUtf8(r);
    for (const QString& r : righe) EXPECT_LE(r.toUtf8().size(), 253) << r.toStdString();
    EXPECT_EQ(valoreEsportato(righe, righe.indexOf("1 NAME " + nome94)), nome94);
    EXPECT_EQ(valoreEsportato(righe, righe.indexOf("1 NAME " + nome129)), nome129);
    EXPECT_EQ(valoreEsportato(righe, righe.indexOf("2 GIVN " + givn87)), givn87);
    const qsizetype comm = righe.indexOf(QRegularExpression("1 _COMM .*"));
    ASSERT_GE(comm, 0);
    EXPECT_EQ(valoreEsportato(righe, comm), commento);
}

// Widened to the longest value when it fits, never narrowed, and not at all when every
// value fits.
TEST_F(ValoriLunghi, TheColumnsAreWidenedToTheLongestValueOnly) {
    struct Caso {
        const char* nome;
        int prima;
        QStringList righe;
        int dopo;
        int voci;   // report entries of the widening
    } casi[] = {
        {"a name of 94", 80, {"0 @I1@ INDI", "1 NAME " + nome94}, 94, 2},
        {"a GIVN of 87 under a short name", 80, {"0 @I1@ INDI", "1 NAME A /B/", "2 GIVN " + givn87}, 87, 2},
        {"a value continued past the size", 80, {"0 @I1@ INDI", "1 NAME A /B/", "1 OCCU " + lungo("x", 70), "2 CONC " + lungo("y", 30)}, 100, 2},
        {"values that fit", 80, {"0 @I1@ INDI", "1 NAME A /B/", "1 OCCU farmer"}, 80, 0},
        {"an archive wider already", 200, {"0 @I1@ INDI", "1 NAME " + nome129}, 200, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        archivio = apriArchivioNuovo(QString::fromUtf8(c.nome) + ".rdb");
        DbArchivio->Execute(QStringLiteral("ALTER TABLE Dati ALTER COLUMN TagTesto TEXT(%1);").arg(c.prima));
        DbArchivio->Execute(QStringLiteral("ALTER TABLE Individuo ALTER COLUMN Nome TEXT(%1);").arg(c.prima));
        QStringList r = {"0 HEAD", "1 CHAR UTF-8"};
        r << c.righe << "0 TRLR";
        importa(scriviGed("caso.ged", r));
        ASSERT_EQ(EsitoAnnullato, 0);
        EXPECT_EQ(DbArchivio->FieldSize("Dati", "TagTesto"), c.dopo);
        EXPECT_EQ(DbArchivio->FieldSize("Individuo", "Nome"), c.dopo);
        int voci = 0;
        for (const SegnalazioneGedcom& s : UltimaImportazioneGedcom().segnalazioni) {
            EXPECT_NE(s.testo, TestoValoreTagliato) << s.dettaglio.toStdString();
            voci += s.testo == 1945;
        }
        EXPECT_EQ(voci, c.voci);
        DbArchivio->Close();
    }
}

// A real trailing blank, and a name without slashes, are kept as the file gives them.
TEST_F(ValoriLunghi, ANameIsKeptAsTheFileGivesIt) {
    importa(scriviGed("nomi.ged", {"0 HEAD", "0 @I1@ INDI", "1 NAME Anna /Rossi/ ", "0 @I2@ INDI", "1 NAME Solo Nome",
                                   "0 TRLR"}));
    ASSERT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(DbArchivio->Scalar("SELECT Nome FROM Individuo WHERE IndiId = 'I0'").toString(), "Anna /Rossi/ ");
    EXPECT_EQ(DbArchivio->Scalar("SELECT Nome FROM Individuo WHERE IndiId = 'I1'").toString(), "Solo Nome");
}
