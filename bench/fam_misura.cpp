// Measures the family editor's reading of its members on a synthetic archive
// (fam_misura [INDIVIDUALS] [FAMILIES]): the couple, two generations of parents and the
// children of random families, each read afresh. Prints the mean milliseconds per family.

#include "editors/family/MembriFamiglia.h"
#include "platform/registry/Registro.h"
#include "store/Archivio.h"
#include "store/CartelleDati.h"
#include "store/Condivise.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

using namespace stirpo;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int individui = argc > 1 ? std::max(8, atoi(argv[1])) : 100000;
    const int famiglie = argc > 2 ? std::max(1, atoi(argv[2])) : 1000;
    QTemporaryDir tmp;
    registry::SetSettingsFolder(tmp.path());
    const QString percorso = tmp.filePath(QStringLiteral("Misura.rdb"));
    QFile::copy(ModuloDistribuito(), percorso);
    QFile(percorso).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    DbArchivio = WsArchivio.OpenDatabase(percorso, true, false, PasswordArchivio());
    ArchivioCorrente = percorso;

    // Couples I(2k-1) and I(2k) make family Fk; the children of Fk are the four persons
    // I(4k-1) to I(4k+2), so that every family past the first has parents and grandparents.
    QElapsedTimer t;
    t.start();
    DbArchivio->BeginTrans();
    for (int i = 1; i <= individui; ++i) {
        const QString id = QStringLiteral("I%1").arg(i);
        DbArchivio->Execute(QStringLiteral("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES (?, ?, ?)"),
                            {id, QStringLiteral("Persona /%1/").arg(i), i % 2 ? QStringLiteral("M") : QStringLiteral("F")});
        DbArchivio->Execute(QStringLiteral("INSERT INTO RelConiugi (IndiId, FamConiugeId, OrdineConiugi) VALUES (?, ?, 1)"),
                            {id, QStringLiteral("F%1").arg((i + 1) / 2)});
        if (i > 4)
            DbArchivio->Execute(QStringLiteral("INSERT INTO RelFigli (IndiId, FamFiglioId, OrdineFigli) VALUES (?, ?, ?)"),
                                {id, QStringLiteral("F%1").arg((i - 3) / 4 + 1), i % 4});
    }
    DbArchivio->CommitTrans();
    std::printf("archive of %d individuals written: %.2f s\n", individui, t.nsecsElapsed() / 1e9);

    QRandomGenerator caso(38);
    qint64 totale = 0;
    std::clock_t cpu = 0;
    int pieni = 0, figli = 0;
    for (int n = 0; n < famiglie; ++n) {
        MembriFamiglia membri;
        QVector<FiglioFamiglia> elenco;
        const QString id = QStringLiteral("F%1").arg(caso.bounded(individui / 2) + 1);
        t.restart();
        const std::clock_t c0 = std::clock();
        LeggiMembriFamiglia(id, {}, false, membri, elenco);
        cpu += std::clock() - c0;
        totale += t.nsecsElapsed();
        for (const MembroFamiglia& m : membri) pieni += m.id.isEmpty() ? 0 : 1;
        figli += int(elenco.size());
    }
    // The processor time shows the cost apart from a busy machine's waits.
    std::printf("%d families read: mean %.3f ms (processor %.3f ms), %d boxes filled, %d children\n", famiglie,
                totale / 1e6 / famiglie, 1000.0 * double(cpu) / CLOCKS_PER_SEC / famiglie, pieni, figli);
    DbArchivio.reset();
    registry::SetSettingsFolder(QString());
    return pieni > 0 ? 0 : 1;
}
