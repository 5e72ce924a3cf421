// Measures the GEDCOM import on a file: creates ARCHIVE.rdb from the built module file,
// imports FILE.ged into it answering the final question yes, and prints the records and
// rows written, the seconds, the peak memory, and how often the progress was shown and
// the window system got a turn (bounded by the seconds, not by the lines). Exit status 0
// only after a commit. --report prints the import's report, one line each, --english in
// English.
//
//   gedcom_import FILE.ged ARCHIVE.rdb [--report] [--english]

#include "gedcom/GedcomImporta.h"
#include "gedcom/GedcomRighe.h"
#include "platform/presenter/Presenter.h"
#include "platform/registry/Registro.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/PercorsiCostruzione.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

using namespace stirpo;

namespace {

// Yes to the final question; any other message is shown and gets its first command.
// Counts the progress displays and the turns of the window system.
class PresenterSi : public PresenterSenzaUtente {
public:
    PresenterSi() : PresenterSenzaUtente(true) {}
    int message(const MessageRequest& r) override {
        if (r.number != 2) std::fprintf(stderr, "message %d: %s\n", r.number, qPrintable(r.text));
        return PresenterSenzaUtente::message(r);
    }
    void progress(const QString&, qint64, qint64) override { ++avanzamenti; }
    void yield() override { ++turni; }
    qint64 avanzamenti = 0;
    qint64 turni = 0;
};

long piccoMemoriaKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;  // kilobytes on Linux
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // --report prints the import's report lines; --english gives them in English.
    bool relazione = false, inglese = false;
    for (int i = 3; i < argc; ++i) {
        relazione = relazione || qstrcmp(argv[i], "--report") == 0;
        inglese = inglese || qstrcmp(argv[i], "--english") == 0;
    }
    if (argc < 3 || argc - 3 != int(relazione) + int(inglese)) {
        std::fprintf(stderr, "usage: gedcom_import FILE.ged ARCHIVE.rdb [--report] [--english]\n");
        return 2;
    }
    QString file = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    QString archivio = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();

    // The user's own settings stay untouched.
    QTemporaryDir impostazioni;
    registry::SetSettingsFolder(impostazioni.path());
    auto* conta = new PresenterSi;
    installPresenter(std::unique_ptr<Presenter>(conta));
    CartellaDati = QFileInfo(ModuloCostruito()).absolutePath();
    CartellaArchivio = QFileInfo(archivio).absolutePath();

    if (inglese) CodiceLingua = QStringLiteral("2");
    NuovoArchivio(archivio, false, 0);
    if (EsitoAnnullato == 1 || !DbArchivio) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(archivio));
        return 1;
    }
    const long primaKb = piccoMemoriaKb();
    QElapsedTimer tempo;
    tempo.start();
    // Not silent: the progress is shown (to the counting presenter) as a user sees it.
    GedImporta(12, file, archivio, false, QString());
    const double secondi = tempo.nsecsElapsed() / 1e9;
    const EsitoImportazioneGedcom& esito = UltimaImportazioneGedcom();

    std::printf("file           %s\n", qPrintable(file));
    std::printf("lines read     %lld\n", static_cast<long long>(esito.righeLette));
    std::printf("records        %lld\n", static_cast<long long>(esito.recordScritti));
    std::printf("rows written   %lld\n", static_cast<long long>(esito.righeScritte));
    std::printf("report entries %lld\n", static_cast<long long>(esito.segnalazioni.size()));
    std::printf("seconds        %.2f\n", secondi);
    std::printf("peak memory    %.1f MB (%.1f MB before the import)\n", piccoMemoriaKb() / 1024.0, primaKb / 1024.0);
    std::printf("progress shown %lld\n", static_cast<long long>(conta->avanzamenti));
    std::printf("window turns   %lld\n", static_cast<long long>(conta->turni));
    if (relazione)
        for (const SegnalazioneGedcom& e : esito.segnalazioni) std::printf("%s\n", qPrintable(TestoSegnalazione(e)));
    const bool confermata = esito.confermata && EsitoAnnullato == 0;
    std::printf("committed      %s\n", confermata ? "yes" : "no");
    if (DbArchivio) DbArchivio->Close();
    return confermata ? 0 : 1;
}
