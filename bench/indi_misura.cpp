// Measures the individual editor's load of a person: name and sex, the parents, spouses
// and children lists and the restriction of random persons, each in a fresh window.
//   indi_misura ARCHIVE.rdb [PERSONS]     persons of an archive (made by gedcom_import)
//   indi_misura [INDIVIDUALS] [PERSONS]   a synthetic archive written first
// Prints the mean milliseconds per person. Runs offscreen in a temporary folder.

#include "platform/registry/Registro.h"
#include "store/Archivio.h"
#include "store/CartelleDati.h"
#include "store/Condivise.h"
#include "ui/editors/person/fmIndi.h"
#include "windows/Condivise.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

using namespace stirpo;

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

    // Couples I(2k-1) and I(2k) make family Fk; each family has the two children of the
    // next couple but one, and every fifth person has a restriction.
    QElapsedTimer t;
    t.start();
    for (int i = 1; !esistente && i <= individui; ++i) {
        if (i == 1) DbArchivio->BeginTrans();
        const QString id = QStringLiteral("I%1").arg(i);
        DbArchivio->Execute(QStringLiteral("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES (?, ?, ?)"),
                            {id, QStringLiteral("Persona /%1/").arg(i), i % 2 ? QStringLiteral("M") : QStringLiteral("F")});
        const QString fam = QStringLiteral("F%1").arg((i + 1) / 2);
        DbArchivio->Execute(QStringLiteral("INSERT INTO RelConiugi (IndiId, FamConiugeId, OrdineConiugi) VALUES (?, ?, 1)"),
                            {id, fam});
        if (i > 4)
            DbArchivio->Execute(QStringLiteral("INSERT INTO RelFigli (IndiId, FamFiglioId, OrdineFigli) VALUES (?, ?, ?)"),
                                {id, QStringLiteral("F%1").arg((i - 3) / 4 + 1), i % 2});
        if (i % 5 == 0)
            DbArchivio->Execute(QStringLiteral("INSERT INTO Dati (TagIndiId, TagKey, TagTipo, TagProp, TagTesto) "
                                               "VALUES (?, 20000000, 'RESN', ?, 'Locked')"),
                                {id, id});
        if (i == individui) {
            DbArchivio->CommitTrans();
            std::printf("archive of %d individuals written: %.2f s\n", individui, t.nsecsElapsed() / 1e9);
        }
    }
    QStringList ids;
    for (auto rs = DbArchivio->OpenRecordset(QStringLiteral("SELECT IndiId FROM Individuo")); !rs.Eof(); rs.MoveNext())
        ids << rs.Fields(0).toString();
    if (ids.isEmpty()) return 1;

    QRandomGenerator caso(36);
    qint64 totale = 0;
    int righe = 0;
    for (int n = 0; n < persone; ++n) {
        fmIndi f;
        f.ControlloLabel5->setText(ids[int(caso.bounded(ids.size()))]);
        t.restart();
        f.LeggiPersona();
        totale += t.nsecsElapsed();
        for (int l = 0; l < 3; ++l) righe += f.ListView2(l)->NumeroVoci();
    }
    std::printf("%d persons loaded: mean %.3f ms, %d relatives rows\n", persone, totale / 1e6 / persone, righe);
    DbArchivio.reset();
    registry::SetSettingsFolder(QString());
    return righe > 0 ? 0 : 1;
}
