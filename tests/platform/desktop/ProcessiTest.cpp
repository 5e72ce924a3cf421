#include "platform/desktop/Processi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace stirpo::desktop;

namespace {

QByteArray attendiFile(const QString& percorso) {
    for (int i = 0; i < 250; ++i) {
        QFile f(percorso);
        if (f.exists() && f.size() > 0) {
            QThread::msleep(20);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }
        QThread::msleep(20);
    }
    return {};
}

}  // namespace

TEST(StartDetached, PassesEachArgumentWholeAndLeaksNoDescriptorOrStream) {
    QTemporaryDir tmp;
    // A descriptor left open without close-on-exec, as a careless library might.
    const int aperto = ::open(QFile::encodeName(tmp.filePath("aperto")).constData(), O_CREAT | O_RDWR, 0600);
    ASSERT_GE(aperto, 0);
    ASSERT_EQ(::dup2(aperto, 97), 97);
    const QString uscita = tmp.filePath("argomenti");
    const QString segno = tmp.filePath("eseguito");
    const QStringList argomenti{"-c", "readlink /proc/$$/fd/2 > \"$0.err\"; ls /proc/$$/fd > \"$0.fd\"; printf '%s|' \"$@\" > \"$0\"", uscita,
                                "a b", "c\"d", "$(touch " + segno + ")", "e'f;g"};
    ASSERT_TRUE(StartDetached("/bin/sh", argomenti));
    EXPECT_EQ(attendiFile(uscita), ("a b|c\"d|$(touch " + segno + ")|e'f;g|").toUtf8());
    EXPECT_FALSE(QFile::exists(segno));
    const QStringList fd = QString::fromUtf8(attendiFile(uscita + ".fd")).split('\n', Qt::SkipEmptyParts);
    EXPECT_FALSE(fd.isEmpty());
    EXPECT_FALSE(fd.contains("97"));
    EXPECT_EQ(attendiFile(uscita + ".err").trimmed(), "/dev/null");
    ::close(97);
    ::close(aperto);
}

TEST(StartDetached, MissingProgramFails) {
    EXPECT_FALSE(StartDetached("/non/esiste/programma", {}));
    EXPECT_FALSE(StartDetached("programma-che-non-esiste-davvero", {}));
    EXPECT_FALSE(StartDetached("", {}));
}

TEST(Starter, CanBeReplacedAndRestored) {
    QStringList visti;
    SetStarter([&](const QString& p, const QStringList& a) {
        visti << p << a;
        return true;
    });
    EXPECT_TRUE(Start("/bin/qualcosa", {"x y"}));
    SetStarter(nullptr);
    EXPECT_EQ(visti, (QStringList{"/bin/qualcosa", "x y"}));
    EXPECT_FALSE(Start("/non/esiste", {}));
}

TEST(RunningProcessNames, FindsThisProgram) {
    const QString nostro = QFileInfo(QFile::symLinkTarget("/proc/self/exe")).fileName();
    EXPECT_TRUE(RunningProcessNames().contains(nostro));
}

TEST(ParseMemInfo, FiguresInBytesAndLoad) {
    const QByteArray testo =
        "MemTotal:        8000000 kB\nMemFree:          500000 kB\nMemAvailable:    2000000 kB\n"
        "SwapTotal:       1000000 kB\nSwapFree:         250000 kB\nCommitLimit:     5000000 kB\n"
        "Committed_AS:    6000000 kB\n";
    const MemoryStatus m = ParseMemInfo(testo);
    EXPECT_EQ(m.totalPhys, 8000000LL * 1024);
    EXPECT_EQ(m.availPhys, 2000000LL * 1024);
    EXPECT_EQ(m.load, 75);
    EXPECT_EQ(m.totalPage, 1000000LL * 1024);
    EXPECT_EQ(m.availPage, 250000LL * 1024);
    EXPECT_EQ(m.totalVirtual, 5000000LL * 1024);
    EXPECT_EQ(m.availVirtual, 0);   // over-committed
    EXPECT_EQ(ParseMemInfo("").load, 0);
}
