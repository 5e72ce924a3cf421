// Measures the archive transfer: copies SOURCE.rdb into TARGET.rdb (created from the built
// module file when it does not exist), wholly or, with --tipi N, the kinds of N with what
// they refer to, answering the final question yes. Prints the rows written, the seconds
// and the peak memory. Exit status 0 only after a commit.
//
//   archive_transfer SOURCE.rdb TARGET.rdb [--tipi N]
#include "platform/presenter/Presenter.h"
#include "platform/registry/Registro.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/PercorsiCostruzione.h"
#include "transfer/Trasferimento.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

using namespace stirpo;

namespace {

class PresenterSi : public PresenterSenzaUtente {
public:
    PresenterSi() : PresenterSenzaUtente(true) {}
    int message(const MessageRequest& r) override {
        if (r.number != 2) std::fprintf(stderr, "message %d: %s\n", r.number, qPrintable(r.text.left(600)));
        return PresenterSenzaUtente::message(r);
    }
    void yield() override { ++turni; }
    qint64 turni = 0;
};

double piccoMemoriaMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    qint32 tipi = 0;
    const qsizetype t = args.indexOf(QStringLiteral("--tipi"));
    if (t >= 0 && t + 1 < args.size()) {
        tipi = args[t + 1].toInt();
        args.remove(t, 2);
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: archive_transfer SOURCE.rdb TARGET.rdb [--tipi N]\n");
        return 2;
    }
    const QString da = QFileInfo(args[0]).absoluteFilePath();
    const QString a = QFileInfo(args[1]).absoluteFilePath();
    // The user's own settings stay untouched.
    QTemporaryDir impostazioni;
    registry::SetSettingsFolder(impostazioni.path());
    auto* presenter = new PresenterSi;
    installPresenter(std::unique_ptr<Presenter>(presenter));
    CartellaDati = QFileInfo(ModuloCostruito()).absolutePath();
    CartellaArchivio = QFileInfo(a).absolutePath();

    QElapsedTimer tempo;
    tempo.start();
    RdbImpEx(da, a, tipi == 0 ? 1 : 2, tipi);
    const double secondi = tempo.nsecsElapsed() / 1e9;
    const EsitoTrasferimento& e = UltimoTrasferimento();
    std::printf("mode           %s\n", tipi == 0 ? "whole" : qPrintable(QStringLiteral("partial, kinds %1").arg(tipi)));
    std::printf("Dati rows      %lld\n", static_cast<long long>(e.righeDati));
    std::printf("Individuo rows %lld\n", static_cast<long long>(e.individui));
    std::printf("RelConiugi     %lld\n", static_cast<long long>(e.coniugi));
    std::printf("RelFigli       %lld\n", static_cast<long long>(e.figli));
    std::printf("seconds        %.2f\n", secondi);
    std::printf("peak memory    %.1f MB\n", piccoMemoriaMb());
    std::printf("window turns   %lld\n", static_cast<long long>(presenter->turni));
    std::printf("committed      %s\n", e.confermato ? "yes" : "no");
    if (DbArchivio) DbArchivio->Close();
    return e.confermato ? 0 : 1;
}
