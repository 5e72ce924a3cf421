// Measures the road of a chart from the work tree to the SVG file on the descendant tree
// of tree_bench (a root with 9,840 descendants over 9 generations, three children each):
// the box table with its summaries measured in the chart font, each of the three layouts
// with its connectors, the whole road of an SVG chart, and the same chart written as a
// PowerPoint presentation of several slides. Prints seconds and peak memory of each step
// (slides and file size for the presentation). Runs offscreen on a temporary archive; no
// program is started.
//
//   chart_bench
//   chart_bench ARCHIVE.rdb ROOT GENERATIONS pptx|pdf|svg OUT
//
// The second form draws the descendant chart of ROOT on a copy of an imported archive
// and writes one output to OUT: the PowerPoint presentation (aligned columns, an A3 page
// across a slide), the printed sheets to PDF (aligned columns, A4, every sheet ticked) or
// the SVG file (aligned columns); it prints the boxes, the seconds of the work tree and of
// the output, and the peak memory. Run it once per output, so that each has its own peak.

#include "../ArchivioBench.h"
#include "../SecondiCpu.h"

#include "charts/AlberoLavoro.h"
#include "charts/CaselleAlbero.h"
#include "charts/Condivise.h"
#include "charts/ImpostazioniGrafica.h"
#include "charts/layout/AnteprimaRiempi.h"
#include "charts/layout/Disposizione.h"
#include "charts/output/EsportaPowerPoint.h"
#include "charts/output/EsportaSvg.h"
#include "charts/print/StampaFogli.h"
#include "platform/desktop/Processi.h"
#include "platform/presenter/Presenter.h"
#include "platform/registry/Registro.h"
#include "shell/Condivise.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "windows/Condivise.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

using namespace stirpo;

namespace {

using stirpo::bench::secondiCpu;

// The wall seconds of a step, and at the end of its line its processor seconds, the
// steadier figure on a shared machine.
void misura(const char* cosa, qint64 caselle, const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    const double cpu = secondiCpu();
    f();
    const double s = t.nsecsElapsed() / 1e9;
    std::printf("%-44s %8.3f s  %7lld boxes  peak %7.1f MB  cpu %.3f s\n", cosa, s, static_cast<long long>(caselle),
                bench::PiccoMB(), secondiCpu() - cpu);
    std::fflush(stdout);
}

// Saves every presentation under one file of a temporary folder.
class PresenterFile : public PresenterSenzaUtente {
public:
    explicit PresenterFile(QString percorso) : PresenterSenzaUtente(true), percorso_(std::move(percorso)) {}
    bool chooseFile(const FileRequest&, QString* path) override {
        *path = percorso_;
        return true;
    }

private:
    QString percorso_;
};

// The printed sheets of the aligned layout of the box table to a PDF file, every sheet
// ticked; prints the grid.
void fogliPdf(const std::vector<CasellaAlbero>& tabella, const QString& pdf) {
    const float S = DimensioneCarattere;
    std::vector<CasellaAlbero> c = tabella;
    qint32 livelli = 0, immagini = 0;
    std::vector<qint32> misure;
    const qint32 larghezza = DisponiGenerazioniInColonne(c, S, livelli);
    ElencoAltezzeCaselle(c, S, misure, immagini);
    const qint32 altezza = ImpilaColonneAllineate(c, S, misure);
    TabellaLinee linee{{0, 0, 0, 0}};
    qint32 numero = 0;
    CalcolaLinee(c, false, S, livelli, numero, linee);
    QFont f(NomeCarattere);
    f.setPointSizeF(S);
    CaratteriComuni()[2] = f;
    Stampante = RecordStampante{};
    const GraficoStampa g = GraficoDaCaselle(c, linee, larghezza, altezza);
    GrigliaFogli griglia;
    {
        StampantePdf stampante(pdf, Stampante);
        ImpostaStampaAnteprima(true, g, stampante);
        CalcolaGriglia(g.LarghezzaGrafico, g.AltezzaGrafico, stampante.ScalaLarghezza(), stampante.ScalaAltezza(), S,
                       griglia);
        StampaAlbero(g, [](qint64) { return true; }, stampante);
    }
    std::printf("  chart %d x %d twips, %lld sheets (%lld x %lld), %lld connectors, PDF %lld bytes\n", larghezza,
                altezza, static_cast<long long>(griglia.Fogli()), static_cast<long long>(griglia.C + 1),
                static_cast<long long>(griglia.R + 1), static_cast<long long>(g.Linee.size()),
                static_cast<long long>(QFileInfo(pdf).size()));
}

// The chart settings of both forms: the bench font, every summary line in the boxes.
void impostaGrafico() {
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(STIRPO_BENCH_FONT));
    NomeCarattere = QFontDatabase::applicationFontFamilies(id).value(0, QStringLiteral("Sans"));
    DimensioneCarattere = 10;
    ContenutoCasella = 0;
    MostraDataNascita = *(MostraLuogoNascita = *(MostraDataMorte = *(MostraConiuge = 1)));
    OrdineListe = QStringLiteral("ASC");
    NumeroGenerazioni = 9;
    LineaAlbero = 1;
    LarghezzaPaginaSvg = 16838;
    AltezzaPaginaSvg = 11906;
    CorniceCaselleSvg = true;
    desktop::SetStarter([](const QString&, const QStringList&) { return true; });
}

// The presentation settings: an A3 page across, so that a large chart takes many slides.
void impostaPowerPoint() {
    UscitaSvg = false;
    UscitaPowerPoint = true;
    CorniceCasellePpt = *(CornicePaginaPpt = true);
    LarghezzaPaginaPpt = 23811;
    AltezzaPaginaPpt = 16838;
    MargineSinistroPpt = *(MargineAltoPpt = 567);
}

// The second form: one output of the descendant chart of a person of an archive.
int suArchivio(const QString& sorgente, const QString& radice, int generazioni, const QString& modo,
               const QString& uscita) {
    QTemporaryDir tmp;
    registry::SetSettingsFolder(tmp.path());
    CartellaDati = tmp.path();
    const QString percorso = tmp.filePath(QStringLiteral("Misura.rdb"));
    QFile::copy(sorgente, percorso);
    QFile(percorso).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QFile::copy(ModuloCostruito(), tmp.filePath(QStringLiteral("Stirpo.mod")));
    installPresenter(std::make_unique<PresenterFile>(uscita));
    ApriData(percorso);
    ArchivioCorrente = percorso;
    if (EsitoAnnullato == 1 || !DbArchivio) {
        std::fprintf(stderr, "the archive %s cannot be opened\n", qPrintable(sorgente));
        return 1;
    }
    NumeroGenerazioni = qint16(generazioni);
    std::vector<CasellaAlbero> tabella;
    UscitaSvg = modo == QLatin1String("svg");
    misura("work tree (boxes, summaries, widths)", 0, [&] {
        CambiaSelezione({.id = radice});
        AlberoLavoro(AlberoCaselle, true, 0, false);
        tabella = CaselleAlbero;
    });
    const qint64 n = qint64(tabella.size());
    std::printf("root %s, %d generations: %lld boxes\n", qPrintable(radice), generazioni, static_cast<long long>(n));
    if (modo == QLatin1String("pdf")) {
        misura("printed sheets to PDF, all ticked (aligned)", n, [&] { fogliPdf(tabella, uscita); });
        return 0;
    }
    bool adatta = false, rilegge = false, multiplo = false, ultimo = true;
    qint32 conta = 0;
    if (modo == QLatin1String("svg")) {
        misura("SVG file, aligned columns (layout + write)", n, [&] {
            AnteprimaRiempi0(adatta, rilegge, multiplo, conta, ultimo);
        });
        QFile::remove(uscita);
        QFile::copy(UltimoFileSvg(), uscita);
        std::printf("  %lld bytes\n", static_cast<long long>(QFileInfo(uscita).size()));
        return 0;
    }
    impostaPowerPoint();
    misura("PowerPoint file, aligned columns (layout + write)", n, [&] {
        AnteprimaRiempi0(adatta, rilegge, multiplo, conta, ultimo);
    });
    std::printf("  %lld slides, %lld bytes\n", static_cast<long long>(conta),
                static_cast<long long>(QFileInfo(UltimoFilePpt()).size()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    impostaGrafico();
    if (argc > 1) {
        const QStringList a = app.arguments().mid(1);
        if (a.size() != 5 || !QFile::exists(a[0]) || !QStringList{"pptx", "pdf", "svg"}.contains(a[3])) {
            std::fprintf(stderr, "usage: chart_bench [ARCHIVE.rdb ROOT GENERATIONS pptx|pdf|svg OUT]\n");
            return 2;
        }
        return suArchivio(QFileInfo(a[0]).absoluteFilePath(), a[1], a[2].toInt(), a[3], QFileInfo(a[4]).absoluteFilePath());
    }
    bench::ArchivioBench archivio([](jet::Database& db) { bench::InserisciDiscendenti(db); });

    std::vector<CasellaAlbero> tabella;
    UscitaSvg = true;
    misura("work tree, mode 1 (boxes, summaries, SVG widths)", 0, [&] {
        CambiaSelezione({.id = QStringLiteral("I1")});
        AlberoLavoro(AlberoCaselle, true, 0, false);
        tabella = CaselleAlbero;
    });
    const qint64 n = qint64(tabella.size());
    std::printf("boxes: %lld\n", static_cast<long long>(n));
    const float S = DimensioneCarattere;
    for (int tipo = 0; tipo < 3; ++tipo) {
        static const char* const nomi[3] = {"layout, aligned columns + connectors", "layout, symmetric columns + connectors",
                                            "layout, rows + connectors"};
        std::vector<CasellaAlbero> c = tabella;
        misura(nomi[tipo], n, [&] {
            qint32 livelli = 0, immagini = 0;
            std::vector<qint32> misure;
            if (tipo == 2) {
                DisponiGenerazioniInRighe(c, S, livelli);
                ElencoLarghezzeCaselle(c, S, misure, immagini);
                AffiancaRighe(c, S, misure);
            } else {
                DisponiGenerazioniInColonne(c, S, livelli);
                ElencoAltezzeCaselle(c, S, misure, immagini);
                if (tipo == 0) ImpilaColonneAllineate(c, S, misure);
                else ImpilaColonneSimmetriche(c, S, misure);
            }
            TabellaLinee linee{{0, 0, 0, 0}};
            qint32 numero = 0;
            CalcolaLinee(c, tipo == 2, S, livelli, numero, linee);
        });
    }
    for (int tipo = 0; tipo < 3; ++tipo) {
        static const char* const nomi[3] = {"SVG file, aligned columns (layout + write)",
                                            "SVG file, symmetric columns (layout + write)",
                                            "SVG file, rows (layout + write)"};
        CaselleAlbero = tabella;
        misura(nomi[tipo], n, [&] {
            bool adatta = false, rilegge = false, multiplo = false, ultimo = true;
            qint32 conta = tipo;
            if (tipo == 0) AnteprimaRiempi0(adatta, rilegge, multiplo, conta, ultimo);
            else if (tipo == 1) AnteprimaRiempi1(adatta, rilegge, multiplo, conta, ultimo);
            else AnteprimaRiempi2(adatta, rilegge, multiplo, conta, ultimo);
        });
        std::printf("  %s: %lld bytes\n", qPrintable(QFileInfo(UltimoFileSvg()).fileName()),
                    static_cast<long long>(QFileInfo(UltimoFileSvg()).size()));
    }
    {
        // The aligned layout printed on A4 sheets to a PDF file, every sheet ticked.
        QTemporaryDir dir;
        misura("printed sheets to PDF, all ticked (aligned)", n,
               [&] { fogliPdf(tabella, dir.filePath(QStringLiteral("albero.pdf"))); });
    }
    misura("whole road: work tree to SVG file (aligned)", n, [&] {
        CambiaSelezione({.id = QStringLiteral("I1")});
        AlberoLavoro(AlberoCaselle, true, 0, false);
        bool adatta = false, rilegge = false, multiplo = false, ultimo = true;
        qint32 conta = 3;
        AnteprimaRiempi0(adatta, rilegge, multiplo, conta, ultimo);
    });

    // The same chart as a presentation: an A3 page across, so that it takes many slides.
    QTemporaryDir cartella;
    installPresenter(std::make_unique<PresenterFile>(cartella.filePath(QStringLiteral("I1.pptx"))));
    impostaPowerPoint();
    qint32 diapositive = 0;
    CaselleAlbero = tabella;
    misura("PowerPoint file, aligned columns (layout + write)", n, [&] {
        bool adatta = false, rilegge = false, multiplo = false, ultimo = true;
        AnteprimaRiempi0(adatta, rilegge, multiplo, diapositive, ultimo);
    });
    std::printf("  %s: %lld slides, %lld bytes\n", qPrintable(QFileInfo(UltimoFilePpt()).fileName()),
                static_cast<long long>(diapositive), static_cast<long long>(QFileInfo(UltimoFilePpt()).size()));
    return 0;
}
