// Writes an archive as a GEDCOM file and says how long it took:
//   gedcom_export ARCHIVE.rdb OUT.ged [--utf8] [--tutto]
// prints the records and lines written, the archive rows read, the seconds and the
// peak memory of the process.
#include "gedcom/GedcomEsporta.h"
#include "platform/registry/Registro.h"
#include "store/Condivise.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>
#include <sys/resource.h>

using namespace stirpo;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    OpzioniEsportazione o;
    o.Utf8 = args.removeAll(QStringLiteral("--utf8")) > 0;
    o.Modo = args.removeAll(QStringLiteral("--tutto")) > 0 ? 1 : 0;
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: gedcom_export ARCHIVE.rdb OUT.ged [--utf8] [--tutto]\n");
        return 2;
    }
    const QString archivio = QFileInfo(args[0]).absoluteFilePath();
    // The user's own settings stay untouched.
    QTemporaryDir impostazioni;
    registry::SetSettingsFolder(impostazioni.path());
    o.File = QFileInfo(args[1]).absoluteFilePath();
    try {
        DbArchivio = WsArchivio.OpenDatabase(archivio, true, false, PasswordArchivio());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gedcom_export: %s: %s\n", qPrintable(archivio), e.what());
        return 1;
    }
    ArchivioCorrente = archivio;
    QElapsedTimer orologio;
    orologio.start();
    const EsitoEsportazione e = EsportaGedcom(o);
    const double secondi = double(orologio.nsecsElapsed()) / 1e9;
    if (!e.scritto) {
        std::fprintf(stderr, "gedcom_export: %s was not written\n", qPrintable(o.File));
        return 1;
    }
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    std::printf("%lld records, %lld lines, %lld archive rows, %d characters as \"?\"\n", (long long)e.records,
                (long long)e.righe, (long long)e.righeArchivio, e.sostituiti);
    std::printf("%.2f s, peak memory %.1f MB\n", secondi, double(uso.ru_maxrss) / 1024.0);
    return 0;
}
