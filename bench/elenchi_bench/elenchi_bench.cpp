// Measures the individual list on an archive (made by gedcom_gen and gedcom_import):
// the first opening until the first screen is drawn, the whole filling and sorting,
// sorting by each column, a reopening on the same archive (which must read nothing),
// one row added and one removed by the change notices, and the memory the rows take.
// Runs offscreen, with its own settings, on a copy of the archive.
//
//   elenchi_bench ARCHIVE.rdb

#include "lists/ElenchiRecord.h"
#include "lists/ModelloElenco.h"
#include "lists/fmSelIndi.h"
#include "lists/widgets/ApriElenchi.h"
#include "platform/presenter/Presenter.h"
#include "platform/registry/Registro.h"
#include "shell/CondivisePrincipale.h"
#include "store/Condivise.h"
#include "windows/Avvisi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <cstdio>
#include <functional>

using namespace stirpo;

namespace {

// The individual list counting its fillings.
class ElencoMisurato : public fmSelIndi {
public:
    bool Riempi() override {
        ++riempimenti;
        QElapsedTimer t;
        t.start();
        const bool fatto = fmSelIndi::Riempi();
        msRiempimento = t.nsecsElapsed() / 1e6;
        return fatto;
    }
    int riempimenti = 0;
    double msRiempimento = 0;
};

ElencoMisurato* gElenco = nullptr;

// Every message goes to the standard error and gets its first command.
class PresenterStampa : public PresenterSenzaUtente {
public:
    PresenterStampa() : PresenterSenzaUtente(true) {}
    int message(const MessageRequest& r) override {
        std::fprintf(stderr, "message %d: %s\n", r.number, qPrintable(r.text));
        return PresenterSenzaUtente::message(r);
    }
};

// Opens the list, runs dentro once it is drawn, and closes it; the milliseconds from
// the call to the first drawn screen.
double apri(const std::function<void(ElencoMisurato*)>& dentro) {
    QElapsedTimer t;
    t.start();
    double primo = 0;
    QTimer::singleShot(0, [&] {
        QApplication::processEvents();
        gElenco->ListView1->viewport()->repaint();
        primo = t.nsecsElapsed() / 1e6;
        dentro(gElenco);
        gElenco->close();
    });
    ApriElencoSelezione(9);
    return primo;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2 || !QFile::exists(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: elenchi_bench ARCHIVE.rdb\n");
        return 2;
    }
    QTemporaryDir tmp;
    registry::SetSettingsFolder(tmp.path());
    CartellaDati = tmp.path();
    const QString archivio = tmp.filePath(QStringLiteral("Misura.rdb"));
    QFile::copy(QString::fromLocal8Bit(argv[1]), archivio);
    QFile::copy(QStringLiteral(STIRPO_BUILT_MODULE), tmp.filePath(QStringLiteral("Stirpo.mod")));
    installPresenter(std::make_unique<PresenterStampa>());
    ArchivioCorrente = archivio;
    SelezioneSegueLista = 1;
    CreatoriElenchi()[9] = [] { return gElenco = new ElencoMisurato; };

    const double primo = apri([](ElencoMisurato*) {});
    if (!gElenco || gElenco->NumeroRighe() == 0) {
        std::fprintf(stderr, "the list did not open on %s\n", argv[1]);
        return 1;
    }
    const int righe = gElenco->NumeroRighe();
    std::printf("persons %d\n", righe);
    std::printf("first opening: first screen drawn after %.1f ms (reading, filling and sorting %.1f ms)\n", primo,
                gElenco->msRiempimento);

    double peggiore = 0;
    for (int c = 0; c < kColonneIndividui; ++c) {
        for (Qt::SortOrder o : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            QElapsedTimer t;
            t.start();
            gElenco->ListView1->sortByColumn(c, o);
            const double ms = t.nsecsElapsed() / 1e6;
            peggiore = std::max(peggiore, ms);
            std::printf("sort by column %d %s: %.1f ms\n", c, o == Qt::AscendingOrder ? "ascending" : "descending", ms);
        }
    }
    gElenco->ListView1->sortByColumn(0, Qt::AscendingOrder);

    const double riapertura = apri([](ElencoMisurato*) {});
    std::printf("reopening on the same archive: first screen after %.1f ms, fillings %d (must be 1)\n", riapertura,
                gElenco->riempimenti);

    double aggiunta = 0, rimozione = 0;
    apri([&](ElencoMisurato*) {
        DbArchivio->Execute(QStringLiteral("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES ('I9999999', 'Mario /Rossi/', 'M')"));
        QElapsedTimer t;
        t.start();
        AvvisaRecord(9, QStringLiteral("I9999999"), CambioRecord::Creato);
        aggiunta = t.nsecsElapsed() / 1e6;
        DbArchivio->Execute(QStringLiteral("DELETE FROM Individuo WHERE IndiId = 'I9999999'"));
        t.restart();
        AvvisaRecord(9, QStringLiteral("I9999999"), CambioRecord::Eliminato);
        rimozione = t.nsecsElapsed() / 1e6;
    });
    std::printf("one row added by the upkeep: %.2f ms; removed: %.2f ms\n", aggiunta, rimozione);
    std::printf("memory of the rows: %.1f MB (%.0f bytes a row)\n", gElenco->Modello()->MemoriaRighe() / 1048576.0,
                righe ? double(gElenco->Modello()->MemoriaRighe()) / righe : 0.0);
    std::printf("worst sort %.1f ms\n", peggiore);
    const bool ok = gElenco->riempimenti == 1 && gElenco->NumeroRighe() == righe;
    ScaricaElenchi();
    registry::SetSettingsFolder(QString());
    return ok ? 0 : 1;
}
