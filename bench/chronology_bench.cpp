// Times the chronology and the individual sheets on a copy of an archive:
//   chronology_bench ARCHIVE.rdb
// prints the seconds and the peak memory of the process after each run: every dated
// event in date order (both orders of the spouses' captions), one day of the year in the
// Gregorian and in the Hebrew calendar, and the sheets in each of their three orders. The
// text goes to a window that only counts it.
#include "dates/Condivise.h"
#include "files/CartelleDati.h"
#include "platform/presenter/Presenter.h"
#include "platform/registry/Registro.h"
#include "reports/Cronologia.h"
#include "reports/FinestreRelazione.h"
#include "shell/Condivise.h"
#include "store/Condivise.h"
#include "windows/Finestre.h"
#include "windows/Servizi.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <deque>
#include <exception>
#include <sys/resource.h>

using namespace stirpo;

namespace {

using RigaRelazione = RigaRegistrata<FinestraRelazione, CampiRelazione>;

class Conteggio : public FinestraRelazione {
public:
    qint64 caratteri = 0;
    void AggiungiRiga(const QString& t, int, int, int) override { caratteri += t.size(); }
    void InserisciTesto(const QString& t) override { caratteri += t.size(); }
};

struct Finestre {
    std::deque<std::unique_ptr<Conteggio>> finestre;
    std::deque<std::unique_ptr<RigaRelazione>> righe;
    qint64 caratteri() const {
        qint64 n = 0;
        for (const auto& f : finestre) n += f->caratteri;
        return n;
    }
};

double piccoMb() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_maxrss) / 1024.0;
}

template <typename F>
void misura(const char* nome, Finestre& f, F&& corsa) {
    const qint64 prima = f.caratteri();
    QElapsedTimer t;
    t.start();
    corsa();
    std::printf("%-34s %8.2f s  %10lld characters  peak memory %.1f MB\n", nome, double(t.nsecsElapsed()) / 1e9,
                (long long)(f.caratteri() - prima), piccoMb());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: chronology_bench ARCHIVE.rdb\n");
        return 2;
    }
    QTemporaryDir cartella;
    registry::SetSettingsFolder(cartella.path());
    registry::SaveSetting(QStringLiteral("Tuvo"), QStringLiteral("Generale"), QStringLiteral("PathMod"), cartella.path());
    PreparaCartellaDati();
    const QString archivio = cartella.filePath(QStringLiteral("Misura.rdb"));
    if (!QFile::copy(QFileInfo(args[0]).absoluteFilePath(), archivio)) {
        std::fprintf(stderr, "chronology_bench: cannot copy %s\n", qPrintable(args[0]));
        return 1;
    }
    installPresenter(std::make_unique<PresenterSenzaUtente>(true));
    ArchivioCorrente = archivio;
    Finestre f;
    Servizi().NuovaFinestraRelazione = [&f](const QString&, const QString&, const CampiRelazione& c) {
        f.finestre.push_back(std::make_unique<Conteggio>());
        f.righe.push_back(std::make_unique<RigaRelazione>(FinestreRelazione, f.finestre.back().get(), ArchivioCorrente, c));
        IndiceRelazione = f.righe.back()->Riga();
    };
    try {
        for (const char* ordine : {"ASC", "DESC"}) {
            OrdineListe = QString::fromLatin1(ordine);
            misura(ordine[0] == 'A' ? "mode 0, spouses ASC" : "mode 0, spouses DESC", f, [] {
                ApriFinestraRelazione(2, QString());
                StoriaRiempi(0, 0, true, true, true, false, 0, 0);
            });
        }
        GiornoOggi = 15;
        MeseOggi = 3;
        misura("mode 1, Gregorian 15/3", f, [] {
            ApriFinestraRelazione(3, QString());
            StoriaRiempi(1, 0, false, false, false, false, 0, 0);
        });
        GiornoOggi = 15;
        MeseOggi = 7;
        misura("mode 1, Hebrew 15/7", f, [] {
            ApriFinestraRelazione(3, QString());
            StoriaRiempi(1, 0, false, false, false, false, 3, 0);
        });
        const std::pair<const char*, OrdineSchede> ordini[] = {
            {"sheets by name", OrdineSchede::Nome}, {"sheets by surname", OrdineSchede::Cognome}, {"sheets by ID", OrdineSchede::Codice}};
        for (const auto& [nome, ordine] : ordini) {
            misura(nome, f, [o = ordine] {
                ApriFinestraRelazione(17, QString());
                SchedeIndividuiRiempi(o);
            });
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "chronology_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
