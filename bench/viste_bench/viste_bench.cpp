// Measures the record views on an archive (made by gedcom_gen and gedcom_import): the
// nucleus window of 1,000 persons drawn at random, each opened and filled as the Albero
// menu does (ApriFinestraPrincipale, then PrincipaleRiempi) and closed again, so that
// the rows and window objects are reused as in use. Runs offscreen, with its own
// settings, on a copy of the archive.
//
//   viste_bench ARCHIVE.rdb [PERSONS]

#include "platform/presenter/Presenter.h"
#include "platform/registry/Registro.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/PercorsiCostruzione.h"
#include "ui/views/fmPrincipale.h"
#include "views/NucleoRiempi.h"
#include "windows/Condivise.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace stirpo;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2 || !QFile::exists(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: viste_bench ARCHIVE.rdb [PERSONS]\n");
        return 2;
    }
    const int quante = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 1000;
    QTemporaryDir tmp;
    registry::SetSettingsFolder(tmp.path());
    CartellaDati = tmp.path();
    CartellaArchivio = tmp.path();
    const QString archivio = tmp.filePath(QStringLiteral("Misura.rdb"));
    QFile::copy(QString::fromLocal8Bit(argv[1]), archivio);
    QFile::copy(ModuloCostruito(), tmp.filePath(QStringLiteral("Stirpo.mod")));
    installPresenter(std::make_unique<PresenterSenzaUtente>(true));
    ArchivioCorrente = archivio;
    ApriData(archivio);
    if (EsitoAnnullato == 1) {
        std::fprintf(stderr, "the archive %s cannot be opened\n", argv[1]);
        return 1;
    }
    std::vector<QString> persone;
    for (jet::Recordset r = DbArchivio->OpenRecordset(QStringLiteral("SELECT IndiId FROM Individuo")); !r.Eof();
         r.MoveNext())
        persone.push_back(r.Fields(0).toString());
    if (persone.empty()) {
        std::fprintf(stderr, "no person in %s\n", argv[1]);
        return 1;
    }
    QMdiArea area;
    area.resize(1024, 768);
    area.show();
    ImpostaAreaNucleo(&area);
    ModoDisposizione = 4;

    QRandomGenerator caso(20261214);
    std::vector<double> tempi, riempimenti;
    qint64 righe = 0;
    for (int k = 0; k < quante; ++k) {
        const QString id = persone[size_t(caso.bounded(qint64(persone.size())))];
        CambiaSelezione({.id = id, .nome = id});
        QElapsedTimer t;
        t.start();
        ApriFinestraPrincipale();
        const qint64 aperta = t.nsecsElapsed();
        PrincipaleRiempi();
        tempi.push_back(t.nsecsElapsed() / 1e6);
        riempimenti.push_back((t.nsecsElapsed() - aperta) / 1e6);
        fmPrincipale* f = FormPrincipali()[size_t(IndicePrincipale)];
        for (QTreeWidget* l : f->GedL1) righe += l->topLevelItemCount();
        f->close();
    }
    std::sort(riempimenti.begin(), riempimenti.end());
    std::vector<double> ordinati = tempi;
    std::sort(ordinati.begin(), ordinati.end());
    auto quantile = [&](double q) { return ordinati[size_t(q * double(ordinati.size() - 1))]; };
    auto quantileRiempimento = [&](double q) { return riempimenti[size_t(q * double(riempimenti.size() - 1))]; };
    const auto oltre = std::count_if(tempi.begin(), tempi.end(), [](double ms) { return ms > 100.0; });
    std::printf("persons in the archive %zu, nuclei opened and filled %d, rows shown %lld\n", persone.size(), quante,
                static_cast<long long>(righe));
    std::printf("open and fill: median %.2f ms, 99th percentile %.2f ms, worst %.2f ms, above 100 ms: %lld\n",
                quantile(0.5), quantile(0.99), ordinati.back(), static_cast<long long>(oltre));
    std::printf("of which the fill (four queries and the rows): median %.2f ms, 99th percentile %.2f ms, worst %.2f ms\n",
                quantileRiempimento(0.5), quantileRiempimento(0.99), riempimenti.back());
    for (auto& f : FormPrincipali()) delete f.data();
    FormPrincipali().clear();
    return oltre == 0 ? 0 : 1;
}
