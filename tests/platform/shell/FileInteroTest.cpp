#include "platform/shell/FileIntero.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace stirpo;

namespace {

QByteArray contenuto(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

void scriviVecchio(const QString& percorso) {
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
}

}  // namespace

TEST(FileIntero, AWriteThatStandsReplacesTheOldFile) {
    QTemporaryDir dir;
    const QString p = dir.filePath("a.txt");
    scriviVecchio(p);
    QString errore = "before";
    EXPECT_TRUE(shell::WriteWhole(p, [](QIODevice& d) { return d.write("new") == 3; }, errore));
    EXPECT_EQ(contenuto(p), "new");
    EXPECT_EQ(errore, "before");
}

TEST(FileIntero, AWriterThatFailsLeavesTheOldFileAndItsOwnError) {
    QTemporaryDir dir;
    const QString p = dir.filePath("a.txt");
    scriviVecchio(p);
    QString errore;
    EXPECT_FALSE(shell::WriteWhole(p, [&](QIODevice& d) {
        d.write("half");
        errore = "the writer's reason";
        return false;
    }, errore));
    EXPECT_EQ(contenuto(p), "old");
    EXPECT_EQ(errore, "the writer's reason");
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.txt"});
}

TEST(FileIntero, AFileThatCannotOpenSaysWhyAndNeverCallsTheWriter) {
    QTemporaryDir dir;
    QString errore;
    bool chiamato = false;
    EXPECT_FALSE(shell::WriteWhole(dir.filePath("missing/a.txt"), [&](QIODevice&) { return chiamato = true; }, errore));
    EXPECT_FALSE(chiamato);
    EXPECT_FALSE(errore.isEmpty());
}
