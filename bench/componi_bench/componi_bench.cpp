// Measures "Componi" of the chart set-up dialog: the person list of a multiple tree filled
// in one pass (the work tree in its list mode, then every item ticked), and "Tutti"
// ticking and unticking the whole list. Two generations a page, so every person with
// children in the tree (but the last generation) heads a page and lands in the list.
//
//   componi_bench [LEVELS]                 a root with three children each over LEVELS
//                                          generations (default 10: 29,524 persons, of
//                                          whom 9,841 have children and are listed)
//   componi_bench ARCHIVE.rdb ROOT [GENERATIONS] [asc|desc]
//                                          a copy of an imported archive, the tree of ROOT
//
// Runs offscreen; prints the seconds of each step and the number of persons listed.

#include "../ArchivioBench.h"

#include "charts/Condivise.h"
#include "charts/ImpostazioniGrafica.h"
#include "platform/presenter/Presenter.h"
#include "platform/registry/Registro.h"
#include "shell/Condivise.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Individui.h"
#include "store/PercorsiCostruzione.h"
#include "ui/charts/setup/fmSetPrint.h"
#include "windows/Condivise.h"

#include <QApplication>
#include <algorithm>
#include <QElapsedTimer>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>
#include <functional>
#include <memory>

using namespace stirpo;

namespace {

class PresenterStampa : public PresenterSenzaUtente {
public:
    PresenterStampa() : PresenterSenzaUtente(true) {}
    int message(const MessageRequest& r) override {
        std::fprintf(stderr, "message %d: %s\n", r.number, qPrintable(r.text));
        return PresenterSenzaUtente::message(r);
    }
};

int spuntate(const QTreeWidget* l) {
    int n = 0;
    for (int i = 0; i < l->topLevelItemCount(); ++i) n += l->topLevelItem(i)->checkState(fmSetPrint::ColonnaNome) == Qt::Checked;
    return n;
}

// Loads the dialog on the root, sets the multiple tree of two generations a page and
// measures the steps.
void componi(const QString& radice, bool discendenti) {
    CambiaSelezione({.riga = radice, .didascalia = NomeIndividuo(radice)});
    LineaAlbero = discendenti ? 1 : 0;
    auto d = std::make_unique<fmSetPrint>();
    d->resize(560, 650);
    d->show();
    d->Form_Activate();
    d->Option6[3]->setChecked(true);
    d->Option7[1]->setChecked(true);
    std::printf("root %s (%s), %s, %d generations, %d a page\n", qPrintable(radice), qPrintable(SelezioneScelta[1]),
                discendenti ? "descendants" : "ancestors", int(NumeroGenerazioni), int(GenerazioniPerPagina));
    bench::Misura("Componi (fill and tick the person list)", [&] { d->Command6_Click(0); });
    std::printf("persons listed: %d, ticked: %d\n", d->ListView1->topLevelItemCount(), spuntate(d->ListView1));
    bench::Misura("Componi again over the filled list", [&] { d->Command6_Click(0); });
    bench::Misura("Tutti, first click (tick every item)", [&] { d->Command6_Click(1); });
    std::printf("ticked: %d\n", spuntate(d->ListView1));
    bench::Misura("Tutti, next click (untick every item)", [&] { d->Command6_Click(1); });
    std::printf("ticked: %d\n", spuntate(d->ListView1));
    QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    OrdineListe = QStringLiteral("ASC");
    if (argc < 3) {
        const int livelli = argc > 1 ? std::clamp(atoi(argv[1]), 2, 12) : 10;
        NumeroGenerazioni = qint16(livelli);
        bench::ArchivioBench archivio([livelli](jet::Database& db) { std::printf("archive: %lld persons\n", static_cast<long long>(bench::InserisciDiscendenti(db, livelli))); });
        componi(QStringLiteral("I1"), true);
        return 0;
    }
    if (!QFile::exists(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: componi_bench [LEVELS] | ARCHIVE.rdb ROOT [GENERATIONS] [asc|desc]\n");
        return 2;
    }
    NumeroGenerazioni = qint16(argc > 3 ? std::max(2, atoi(argv[3])) : 20);
    const bool discendenti = argc <= 4 || qstrcmp(argv[4], "asc") != 0;
    QTemporaryDir tmp;
    registry::SetSettingsFolder(tmp.path());
    CartellaDati = tmp.path();
    const QString percorso = tmp.filePath(QStringLiteral("Misura.rdb"));
    QFile::copy(QString::fromLocal8Bit(argv[1]), percorso);
    QFile(percorso).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QFile::copy(ModuloCostruito(), tmp.filePath(QStringLiteral("Stirpo.mod")));
    installPresenter(std::make_unique<PresenterStampa>());
    ApriData(percorso);
    ArchivioCorrente = percorso;
    if (EsitoAnnullato == 1 || !DbArchivio) {
        std::fprintf(stderr, "the archive %s cannot be opened\n", argv[1]);
        return 1;
    }
    std::printf("archive: %lld persons\n",
                static_cast<long long>(DbArchivio->Scalar(QStringLiteral("SELECT COUNT(*) FROM Individuo")).toLongLong()));
    componi(QString::fromLocal8Bit(argv[2]), discendenti);
    return 0;
}
