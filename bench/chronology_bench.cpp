// Times the chronology and the individual sheets on a copy of an archive:
//   chronology_bench ARCHIVE.rdb
// prints the seconds and the peak memory of the process after each run: every dated
// event in date order (both orders of the spouses' captions), one day of the year in the
// Gregorian and in the Hebrew calendar, and the sheets in each of their three orders. The
// text goes to a window that only counts it.
#include "ArchivioBench.h"
#include "RelazioniContate.h"
#include "dates/Condivise.h"
#include "platform/presenter/Presenter.h"
#include "reports/Cronologia.h"
#include "shell/Condivise.h"
#include "store/Condivise.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>
#include <exception>

using namespace stirpo;

namespace {

template <typename F>
void misura(const char* nome, bench::FinestreContate& f, F&& corsa) {
    const qint64 prima = f.caratteri();
    QElapsedTimer t;
    t.start();
    corsa();
    std::printf("%-34s %8.2f s  %10lld characters  peak memory %.1f MB\n", nome, double(t.nsecsElapsed()) / 1e9,
                (long long)(f.caratteri() - prima), bench::PiccoMB());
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
    if (!bench::CopiaArchivioMisura(cartella, args[0], "chronology_bench")) return 1;
    installPresenter(std::make_unique<PresenterSenzaUtente>(true));
    bench::FinestreContate f;
    f.Installa();
    try {
        for (const char* ordine : {"ASC", "DESC"}) {
            OrdineListe = QString::fromLatin1(ordine);
            misura(ordine[0] == 'A' ? "mode 0, spouses ASC" : "mode 0, spouses DESC", f, [] {
                StoriaRiempi(ApriFinestraRelazione(2, QString()), 0, 0, true, true, true, false, 0, 0);
            });
        }
        GiornoOggi = 15;
        MeseOggi = 3;
        misura("mode 1, Gregorian 15/3", f, [] {
            StoriaRiempi(ApriFinestraRelazione(3, QString()), 1, 0, false, false, false, false, 0, 0);
        });
        GiornoOggi = 15;
        MeseOggi = 7;
        misura("mode 1, Hebrew 15/7", f, [] {
            StoriaRiempi(ApriFinestraRelazione(3, QString()), 1, 0, false, false, false, false, 3, 0);
        });
        const std::pair<const char*, OrdineSchede> ordini[] = {
            {"sheets by name", OrdineSchede::Nome}, {"sheets by surname", OrdineSchede::Cognome}, {"sheets by ID", OrdineSchede::Codice}};
        for (const auto& [nome, ordine] : ordini) {
            misura(nome, f, [o = ordine] {
                SchedeIndividuiRiempi(ApriFinestraRelazione(17, QString()), o);
            });
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "chronology_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
