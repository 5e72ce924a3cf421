// Times the archive check on a copy of an archive and says how long each part took:
//   archive_check ARCHIVE.rdb
// prints the seconds of the check report (written into a null sink), of the repair and
// of a compaction, and the peak memory of the process. The archive itself is untouched.
#include "ArchivioBench.h"
#include "windows/Servizi.h"
#include "files/CartelleDati.h"
#include "files/ControlloArchivio.h"
#include "files/RiparaArchivio.h"
#include "gedcom/GedcomFinestre.h"
#include "platform/presenter/Presenter.h"
#include "platform/registry/Registro.h"
#include "store/Condivise.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>
#include <sys/resource.h>

using namespace stirpo;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: archive_check ARCHIVE.rdb\n");
        return 2;
    }
    QTemporaryDir cartella;
    // The texts of the report come from the module file of the data folder.
    if (!bench::CopiaArchivioMisura(cartella, args[0], "archive_check")) return 1;
    const QString archivio = ArchivioCorrente;
    installPresenter(std::make_unique<PresenterSenzaUtente>(true));
    qint64 pezzi = 0;
    Servizi().MostraRelazioneGedcom = [&pezzi](int, const QString&, const QVector<BloccoRelazione>& b) {
        pezzi += b.size();
    };
    try {
        DbArchivio = WsArchivio.OpenDatabase(archivio, true, false, PasswordArchivio());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "archive_check: %s: %s\n", qPrintable(archivio), e.what());
        return 1;
    }
    ArchivioCorrente = archivio;
    QElapsedTimer t;
    t.start();
    QString percorso = archivio;
    bool trovato = false;
    RdbControlla(true, percorso, true, trovato);
    const double rapporto = double(t.nsecsElapsed()) / 1e9;
    t.restart();
    bool scarto = false;
    RiparaArchivio(*DbArchivio, false, scarto);
    const double riparazione = double(t.nsecsElapsed()) / 1e9;
    t.restart();
    CompattaArchivio(percorso, true);
    const double compattazione = double(t.nsecsElapsed()) / 1e9;
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    std::printf("report %.2f s (%lld pieces, findings: %s), repair %.2f s, compaction %.2f s, peak memory %.1f MB\n",
                rapporto, (long long)pezzi, trovato ? "yes" : "no", riparazione, compattazione,
                double(uso.ru_maxrss) / 1024.0);
    return 0;
}
