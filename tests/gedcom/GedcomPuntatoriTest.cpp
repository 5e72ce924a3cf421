// Every pointer follows its record: a pointer under a tag of no fixed kind (_WITN,
// _SHAR, _PHOTO) and an association with a family name, after the import into an archive
// that holds records of its own, after a transfer into another such archive and after an
// export read again, the same records the file named; a pointer to a record the file does
// not have is reported and names nothing.
#include "gedcom/GedcomEsporta.h"
#include "gedcom/GedcomImporta.h"
#include "gedcom/GedcomStruttura.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "support/FileProva.h"
#include "support/GedcomProva.h"
#include "support/TestEnv.h"
#include "transfer/Trasferimento.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class PuntatoriGedcom : public GedcomFixture {
protected:
    // Records of other people, families and objects, so that the fixture's get other IDs.
    QString altri() {
        return scriviGed("altri.ged", {"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME Carlo /Neri/", "1 FAMS @F1@",
                                       "0 @I2@ INDI", "1 NAME Dora /Neri/", "1 FAMS @F1@", "0 @I3@ INDI",
                                       "1 NAME Ezio /Neri/", "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@",
                                       "0 @F2@ FAM", "1 HUSB @I3@", "0 @O1@ OBJE", "1 FILE altro.jpg", "0 TRLR"});
    }

    // A new archive holding the other records and then the file's, closed again.
    QString importato(const QString& nome, const QString& file) {
        if (DbArchivio) DbArchivio->Close();
        DbArchivio.reset();
        archivio = apriArchivioNuovo(nome);
        importa(altri());
        EXPECT_EQ(EsitoAnnullato, 0);
        if (!file.isEmpty()) {
            importa(file);
            EXPECT_EQ(EsitoAnnullato, 0);
        }
        DbArchivio->Close();
        DbArchivio.reset();
        return archivio;
    }

    void guarda(const QString& p) {
        if (DbArchivio) DbArchivio->Close();
        DbArchivio = WsArchivio.OpenDatabase(p, true, false, PasswordArchivio());
        ArchivioCorrente = p;
    }

    static QString Valore(const QString& sql, const QVariantList& p = {}) { return DbArchivio->Scalar(sql, p).toString(); }

    // Anna's rows of a tag: TagTesto, and TagNota when TagTesto is Null.
    static QStringList DiAnna(const QString& tag) {
        QStringList out;
        jet::Recordset rs = DbArchivio->OpenRecordset(
            "SELECT d.TagTesto, d.TagNota FROM Dati d JOIN Individuo i ON i.IndiId = d.TagIndiId "
            "WHERE i.Nome = 'Anna /Rossi/' AND d.TagTipo = ? ORDER BY d.TagKey",
            {tag});
        for (; !rs.Eof(); rs.MoveNext())
            out << (rs.Fields(0).isNull() ? "text " + rs.Fields(1).toString() : rs.Fields(0).toString());
        return out;
    }

    // The open archive's pointers name the records the fixture's did: Bruno, his family,
    // the object of foto.jpg; the missing one and the text name nothing.
    void nominaGliStessi(const char* dove) {
        SCOPED_TRACE(dove);
        const QString bruno = Valore("SELECT IndiId FROM Individuo WHERE Nome = 'Bruno /Bianchi/'");
        const QString famiglia = Valore("SELECT TagIndiId FROM Dati WHERE TagTipo = 'HUSB' AND TagTesto = ?", {bruno});
        const QString oggetto = Valore("SELECT TagIndiId FROM Dati WHERE TagTipo = 'FILE' AND "
                                       "coalesce(TagNota, TagTesto) = 'foto.jpg'");
        ASSERT_FALSE(bruno.isEmpty());
        ASSERT_TRUE(famiglia.startsWith('F')) << famiglia.toStdString();
        ASSERT_TRUE(oggetto.startsWith('O')) << oggetto.toStdString();
        // Other records hold the file's own numbers: a pointer left as read would name them.
        EXPECT_NE(bruno, "I2");
        EXPECT_NE(famiglia, "F1");
        EXPECT_EQ(DiAnna("_WITN"), QStringList({"@" + bruno + "@", "text @I9@"}));
        EXPECT_EQ(DiAnna("_SHAR"), QStringList{"@" + bruno + "@"});
        EXPECT_EQ(DiAnna("ASSO"), QStringList{famiglia});
        EXPECT_EQ(DiAnna("_PHOTO"), QStringList{"@" + oggetto + "@"});
        EXPECT_EQ(DiAnna("_MOTTO"), QStringList{"text @I2@"});
    }

    QString esporta(const QString& file) {
        OpzioniEsportazione o;
        o.Modo = 1;
        o.Utf8 = true;
        o.File = env.path(file);
        EXPECT_TRUE(EsportaGedcom(o).scritto);
        return o.File;
    }
};

}  // namespace

TEST_F(PuntatoriGedcom, PointersOfAnyTagNameTheSameRecordsAfterImportTransferAndExport) {
    const QString fixture = TestData("safety/pointer-tags.ged");
    const QString da = importato("Sorgente.rdb", fixture);

    // The missing record is named on its own line; nothing else is.
    QStringList voci;
    for (const SegnalazioneGedcom& s : UltimaImportazioneGedcom().segnalazioni)
        voci << QString("%1:%2:%3").arg(s.riga).arg(s.testo).arg(s.dettaglio);
    EXPECT_EQ(voci, QStringList{QString("16:%1:@I9@").arg(int(MotivoGedcom::PuntatoreSenzaRecord))});
    guarda(da);
    nominaGliStessi("import");
    // A value "@ID@" the archive already held naming no record: the transfer makes it a text.
    const QString anna = Valore("SELECT IndiId FROM Individuo WHERE Nome = 'Anna /Rossi/'");
    DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) VALUES (?, '_WITN', ?, "
                        "900000000, '@I77@')",
                        {anna, anna});
    DbArchivio->Close();
    DbArchivio.reset();

    const QString a = importato("Destinazione.rdb", QString());
    ui->messageAnswers = {};
    RdbImpEx(da, a, 1, 0);
    ASSERT_TRUE(UltimoTrasferimento().confermato);
    EXPECT_EQ(UltimoTrasferimento().puntatoriSenzaRecord, QStringList{anna + " _WITN @I77@"});
    guarda(a);
    EXPECT_EQ(DiAnna("_WITN").value(2), "text @I77@");
    DbArchivio->Execute("DELETE FROM Dati WHERE TagTipo = '_WITN' AND TagNota = '@I77@'");
    nominaGliStessi("transfer");

    // The export names each record by its ID; read again, the pointers still meet them.
    const QString esportato = esporta("esportato.ged");
    const QStringList righe = QString::fromUtf8(LeggiFile(esportato)).split("\r\n");
    EXPECT_TRUE(righe.contains("1 _MOTTO @@I2@@"));
    EXPECT_TRUE(righe.contains("1 _WITN @@I9@@"));
    DbArchivio->Close();
    DbArchivio.reset();
    importato("Riletto.rdb", esportato);
    guarda(archivio);
    nominaGliStessi("export read again");
}
