// Times the individual sheets of a whole archive written into the program's real report
// windows inside its main window, offscreen, on a copy of an archive:
//   schede_finestra ARCHIVE.rdb [name|surname|id]
// prints the seconds, the windows opened, the characters written and the turns of the
// window system, then the same run into windows that only count the text (what the
// window adds is the difference).
#include "../ArchivioBench.h"
#include "../RelazioniContate.h"
#include "platform/presenter/Presenter.h"
#include "reports/Cronologia.h"
#include "shell/Condivise.h"
#include "store/Condivise.h"
#include "ui/shell/InstallaFinestre.h"
#include "ui/shell/mdiDomo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextDocument>
#include <cstdio>

using namespace stirpo;

namespace {

// Answers every question with its first button and gives the window system its turns.
class PresenterMisura : public PresenterSenzaUtente {
public:
    PresenterMisura() : PresenterSenzaUtente(true) {}
    int turni = 0;
    void yield() override {
        ++turni;
        QApplication::processEvents();
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || !QFile::exists(args[0])) {
        std::fprintf(stderr, "usage: schede_finestra ARCHIVE.rdb [name|surname|id]\n");
        return 2;
    }
    const QString chiave = args.size() > 1 ? args[1] : QStringLiteral("name");
    const OrdineSchede ordine = chiave == QLatin1String("surname") ? OrdineSchede::Cognome
                                : chiave == QLatin1String("id")    ? OrdineSchede::Codice
                                                                   : OrdineSchede::Nome;
    QTemporaryDir cartella;
    if (!bench::CopiaArchivioMisura(cartella, args[0], "schede_finestra")) return 1;

    mdiDomo principale;
    InstallaFinestre(principale);
    auto* p = new PresenterMisura;
    installPresenter(std::unique_ptr<Presenter>(p));
    principale.resize(1024, 768);
    principale.show();
    QApplication::processEvents();

    QElapsedTimer t;
    t.start();
    SchedeIndividuiRiempi(ApriFinestraRelazione(17, QString()), ordine);
    const double secondi = t.nsecsElapsed() / 1e9;
    qint64 caratteri = 0;
    int finestre = 0;
    for (QMdiSubWindow* s : principale.AreaFinestre()->subWindowList()) {
        auto* f = dynamic_cast<FinestraRelazione*>(s->widget() ? static_cast<QObject*>(s->widget()) : s);
        if (!f) f = dynamic_cast<FinestraRelazione*>(s);
        if (!f || !f->Documento()) continue;
        ++finestre;
        caratteri += f->Documento()->characterCount() - 1;
    }
    std::printf("report windows: %8.2f s  %d windows  %lld characters  %d turns  peak memory %.1f MB\n", secondi,
                finestre, (long long)caratteri, p->turni, bench::PiccoMB());
    std::fflush(stdout);
    for (QMdiSubWindow* s : principale.AreaFinestre()->subWindowList()) s->close();
    QApplication::processEvents();

    bench::FinestreContate conte;
    conte.Installa();
    p->turni = 0;
    t.restart();
    SchedeIndividuiRiempi(ApriFinestraRelazione(17, QString()), ordine);
    std::printf("counting windows: %6.2f s  %zu windows  %lld characters  %d turns\n", t.nsecsElapsed() / 1e9,
                conte.finestre.size(), (long long)conte.caratteri(), p->turni);
    conte.righe.clear();
    installPresenter(std::make_unique<PresenterSenzaUtente>(true));
    return 0;
}
