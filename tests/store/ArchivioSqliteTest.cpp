// Archives as SQLite's own tools see them: the stock sqlite3 shell, which has none of the
// program's functions, finds every archive made from a GEDCOM file sound, and reads the
// given names' index as the program does.
#include "lists/ElenchiRecord.h"
#include "lists/PaginaProva.h"
#include "platform/jet/Jet.h"
#include "reports/Cronologia.h"
#include "store/Condivise.h"
#include "support/ControlloSqlite.h"
#include "support/GedcomProva.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// The given name as the name index holds it (the list's first column).
const QString kNomeDato =
    QStringLiteral("(CASE WHEN instr(Nome, '/') > 0 THEN substr(Nome, 1, instr(Nome, '/') - 1) ELSE Nome END)");

class ArchivioSqlite : public GedcomFixture {
protected:
    // A fresh archive of that name holding the file's records, closed.
    QString archivioDa(const QString& file, const QString& nome) {
        DbArchivio->Close();
        archivio = apriArchivioNuovo(nome);
        importa(file);
        ui->messageAnswers.clear();
        return archivio;
    }
};

TEST_F(ArchivioSqlite, EveryArchiveMadeFromTheTestFilesPassesTheStockShellsIntegrityCheck) {
    if (!ShellSqliteInstallata()) GTEST_SKIP() << kSenzaSqlite;
    QFileInfoList file;
    for (const char* cartella : {"gedcom", "safety"})
        file += QDir(TestData(QString::fromLatin1(cartella))).entryInfoList({"*.ged", "*.GED"}, QDir::Files, QDir::Name);
    ASSERT_GE(file.size(), 14);
    int conPersone = 0;
    for (const QFileInfo& f : file) {
        SCOPED_TRACE(f.fileName().toStdString());
        const QString rdb = archivioDa(f.filePath(), f.completeBaseName() + ".rdb");
        if (DbArchivio->Scalar("SELECT COUNT(*) FROM Individuo").toInt() > 0) ++conPersone;
        DbArchivio->Close();
        EXPECT_EQ(IntegritaSqlite(rdb).value_or(QString()), "ok");
    }
    // Only the file of a character set the program does not read imports nobody.
    EXPECT_GE(conPersone, file.size() - 2);
}

// The names of emoji-rtl.ged hold characters outside the Basic Multilingual Plane before
// their "/": the index keys are their given names, for the program and for the stock shell
// alike; the sheets' order by surname takes the text after the "/"; the search of the side
// panel finds the names by their words.
TEST_F(ArchivioSqlite, NamesBeyondTheBasicPlaneAreFoundByGivenNameAndSurname) {
    const QString rdb = archivioDa(TestData("safety/emoji-rtl.ged"), "Emoji.rdb");
    const QString nomeGotico = QString::fromUtf8("𝔘𝔫𝔦𝔠𝔬𝔡𝔢 𠀀𠀁 ");
    QString gotico, famiglia;   // the IDs of two persons with such names
    {
        auto persone = DbArchivio->Prepare("SELECT IndiId, Nome FROM Individuo ORDER BY IndiId");
        auto perNome = DbArchivio->Prepare("SELECT IndiId FROM Individuo WHERE " + kNomeDato + " COLLATE NOCASE = ?");
        int lette = 0;
        QList<std::pair<QByteArray, QString>> perCognome;   // the surname (UTF-8) and the ID
        while (persone->step()) {
            const QString id = persone->text(0);
            const RigaElenco r = RigaIndividuo(id, persone->text(1), QString());
            perCognome.append({r.colonne[kColonnaCognome].toUtf8(), id});
            SCOPED_TRACE(id.toStdString());
            perNome->reset();
            perNome->bindText(0, r.colonne[kColonnaNome]);
            QStringList trovati;
            while (perNome->step()) trovati << perNome->text(0);
            EXPECT_EQ(trovati, QStringList{id});
            if (r.colonne[kColonnaNome] == nomeGotico) gotico = id;
            if (r.colonne[kColonnaCognome] == QString::fromUtf8("👨‍👩‍👧‍👦 Family 🇮🇹🇫🇷/")) famiglia = id;
            ++lette;
        }
        EXPECT_EQ(lette, 10);
        ASSERT_FALSE(gotico.isEmpty());
        ASSERT_FALSE(famiglia.isEmpty());

        // The sheets by surname: the names' texts after their first "/" (all different
        // here), in the order of their characters' code points, as SQLite compares texts.
        std::sort(perCognome.begin(), perCognome.end());
        QStringList attesi;
        for (const auto& c : perCognome) attesi << c.second;
        auto schede =
            DbArchivio->Prepare("SELECT IndiId FROM Individuo ORDER BY " + ClausolaOrdineSchede(OrdineSchede::Cognome));
        QStringList ordinati;
        while (schede->step()) ordinati << schede->text(0);
        EXPECT_EQ(ordinati, attesi);
    }

    // The search of the side panel: the words within the names.
    PaginaProva p;
    p.cerca(1, "Family");
    EXPECT_EQ(p.testi(), QStringList{famiglia});
    p.cerca(1, "zero width");
    EXPECT_EQ(p.testi().size(), 1);

    DbArchivio->Close();
    // The given name goes to the shell as a parameter of its statement.
    const auto shell = ShellSqlite(rdb, {".parameter set @dato \"'" + nomeGotico + "'\"",
                                         "SELECT IndiId FROM Individuo INDEXED BY IdxIndividuoNomeDato WHERE " + kNomeDato +
                                             " COLLATE NOCASE = @dato"});
    if (!shell) GTEST_SKIP() << kSenzaSqlite;
    EXPECT_EQ(*shell, gotico);
}

}  // namespace
