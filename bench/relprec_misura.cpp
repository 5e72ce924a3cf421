// Measures the chooser of previous relations in spouse mode: the spouse families of
// random persons with their spouses and child counts, as the chooser lists them.
//   relprec_misura ARCHIVE.rdb [PERSONS]     persons of an archive (made by gedcom_import)
//   relprec_misura [INDIVIDUALS] [PERSONS]   a synthetic archive written first
// Prints the mean milliseconds per person. Runs offscreen in a temporary folder.

#include "platform/registry/Registro.h"
#include "store/Archivio.h"
#include "store/CartelleDati.h"
#include "store/Condivise.h"
#include "ui/editors/person/fmRelPrec.h"
#include "windows/Condivise.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>

using namespace stirpo;

namespace {

// Couples I(2k-1) and I(2k) make family Fk; every third man has a second family of his own.
void scriviArchivio(int individui) {
    DbArchivio->BeginTrans();
    for (int i = 1; i <= individui; ++i) {
        const QString id = QStringLiteral("I%1").arg(i);
        DbArchivio->Execute(QStringLiteral("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES (?, ?, ?)"),
                            {id, QStringLiteral("Persona /%1/").arg(i), i % 2 ? QStringLiteral("M") : QStringLiteral("F")});
        DbArchivio->Execute(QStringLiteral("INSERT INTO RelConiugi (IndiId, FamConiugeId, OrdineConiugi) VALUES (?, ?, 0)"),
                            {id, QStringLiteral("F%1").arg((i + 1) / 2)});
        if (i % 6 == 1)
            DbArchivio->Execute(QStringLiteral("INSERT INTO RelConiugi (IndiId, FamConiugeId, OrdineConiugi) VALUES (?, ?, 1)"),
                                {id, QStringLiteral("FS%1").arg(i)});
        if (i > 4)
            DbArchivio->Execute(QStringLiteral("INSERT INTO RelFigli (IndiId, FamFiglioId, OrdineFigli) VALUES (?, ?, ?)"),
                                {id, QStringLiteral("F%1").arg((i - 3) / 4 + 1), i % 2});
    }
    DbArchivio->CommitTrans();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool esistente = argc > 1 && QString::fromLocal8Bit(argv[1]).endsWith(QLatin1String(".rdb"), Qt::CaseInsensitive);
    const int individui = !esistente && argc > 1 ? std::max(4, atoi(argv[1])) : 100000;
    const int persone = argc > 2 ? std::max(1, atoi(argv[2])) : 1000;
    QTemporaryDir tmp;
    registry::SetSettingsFolder(tmp.path());
    const QString percorso = esistente ? QString::fromLocal8Bit(argv[1]) : tmp.filePath(QStringLiteral("Misura.rdb"));
    if (!esistente) {
        QFile::copy(ModuloDistribuito(), percorso);
        QFile(percorso).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    DbArchivio = WsArchivio.OpenDatabase(percorso, true, false, PasswordArchivio());
    ArchivioCorrente = percorso;
    QElapsedTimer t;
    t.start();
    if (!esistente) {
        scriviArchivio(individui);
        std::printf("archive of %d individuals written: %.2f s\n", individui, t.nsecsElapsed() / 1e9);
    }
    QStringList id;
    for (auto rs = DbArchivio->OpenRecordset(QStringLiteral("SELECT IndiId FROM Individuo")); !rs.Eof(); rs.MoveNext())
        id << rs.Fields(0).toString();
    if (id.isEmpty()) return 1;

    QRandomGenerator caso(37);
    qint64 totale = 0;
    int righe = 0;
    for (int n = 0; n < persone; ++n) {
        fmRelPrec f(id[int(caso.bounded(id.size()))], {.famiglieConiuge = true, .codiceRelazione = 34});
        t.restart();
        f.Form_Activate();
        totale += t.nsecsElapsed();
        righe += f.ListView1->topLevelItemCount();
    }
    std::printf("%d of %lld persons listed: mean %.3f ms, %d family rows\n", persone, qlonglong(id.size()),
                totale / 1e6 / persone, righe);
    DbArchivio.reset();
    registry::SetSettingsFolder(QString());
    return righe > 0 ? 0 : 1;
}
