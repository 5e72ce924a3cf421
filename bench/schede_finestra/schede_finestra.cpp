// Times the individual sheets of a whole archive written into the program's real report
// windows inside its main window, offscreen, on a copy of an archive:
//   schede_finestra ARCHIVE.rdb [name|surname|id]
// prints the seconds, the windows opened, the characters written and the turns of the
// window system, then the same run into windows that only count the text (what the
// window adds is the difference).
#include "files/CartelleDati.h"
#include "platform/presenter/Presenter.h"
#include "platform/registry/Registro.h"
#include "reports/Cronologia.h"
#include "reports/FinestreRelazione.h"
#include "shell/Condivise.h"
#include "store/Condivise.h"
#include "ui/shell/InstallaFinestre.h"
#include "ui/shell/mdiDomo.h"
#include "windows/Finestre.h"
#include "windows/Servizi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTextDocument>
#include <cstdio>
#include <deque>
#include <sys/resource.h>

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

double piccoMb() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_maxrss) / 1024.0;
}

using RigaRelazione = RigaRegistrata<FinestraRelazione, CampiRelazione>;

class Conteggio : public FinestraRelazione {
public:
    qint64 caratteri = 0;
    void AggiungiRiga(const QString& t, int, int, int) override { caratteri += t.size(); }
    void InserisciTesto(const QString& t) override { caratteri += t.size(); }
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
    registry::SetSettingsFolder(cartella.path());
    registry::SaveSetting(QStringLiteral("Tuvo"), QStringLiteral("Generale"), QStringLiteral("PathMod"), cartella.path());
    PreparaCartellaDati();
    const QString archivio = cartella.filePath(QStringLiteral("Misura.rdb"));
    if (!QFile::copy(QFileInfo(args[0]).absoluteFilePath(), archivio)) {
        std::fprintf(stderr, "schede_finestra: cannot copy %s\n", qPrintable(args[0]));
        return 1;
    }
    QFile(archivio).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    ArchivioCorrente = archivio;

    mdiDomo principale;
    InstallaFinestre(principale);
    auto* p = new PresenterMisura;
    installPresenter(std::unique_ptr<Presenter>(p));
    principale.resize(1024, 768);
    principale.show();
    QApplication::processEvents();

    QElapsedTimer t;
    t.start();
    ApriFinestraRelazione(17, QString());
    SchedeIndividuiRiempi(ordine);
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
                finestre, (long long)caratteri, p->turni, piccoMb());
    std::fflush(stdout);
    for (QMdiSubWindow* s : principale.AreaFinestre()->subWindowList()) s->close();
    QApplication::processEvents();

    std::deque<std::unique_ptr<Conteggio>> conte;
    std::deque<std::unique_ptr<RigaRelazione>> righe;
    Servizi().NuovaFinestraRelazione = [&](const QString&, const QString&, const CampiRelazione& c) {
        conte.push_back(std::make_unique<Conteggio>());
        righe.push_back(std::make_unique<RigaRelazione>(FinestreRelazione, conte.back().get(), ArchivioCorrente, c));
        IndiceRelazione = righe.back()->Riga();
    };
    p->turni = 0;
    t.restart();
    ApriFinestraRelazione(17, QString());
    SchedeIndividuiRiempi(ordine);
    qint64 contati = 0;
    for (const auto& c : conte) contati += c->caratteri;
    std::printf("counting windows: %6.2f s  %zu windows  %lld characters  %d turns\n", t.nsecsElapsed() / 1e9,
                conte.size(), (long long)contati, p->turni);
    righe.clear();
    installPresenter(std::make_unique<PresenterSenzaUtente>(true));
    return 0;
}
