// Measures the chart preview on the descendant chart of chart_bench (a root with 9,840
// descendants over 9 generations): the paper layout opening its preview window, the zoom
// to 25 % and back to 100 %, and scrolling across the chart with the sliders (each step
// painted). Prints the seconds of each. Runs offscreen on a temporary archive.
//
//   preview_bench

#include "../ArchivioBench.h"

#include "charts/AlberoLavoro.h"
#include "charts/CaselleAlbero.h"
#include "charts/Condivise.h"
#include "charts/ImpostazioniGrafica.h"
#include "charts/layout/AnteprimaRiempi.h"
#include "charts/output/Stampante.h"
#include "shell/Condivise.h"
#include "store/Condivise.h"
#include "ui/charts/preview/fmAnteprima.h"
#include "windows/Condivise.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <cstdio>

using namespace stirpo;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(STIRPO_BENCH_FONT));
    NomeCarattere = QFontDatabase::applicationFontFamilies(id).value(0, QStringLiteral("Sans"));
    DimensioneCarattere = 10;
    CaratteriComuni()[2] = QFont(NomeCarattere, 10);
    ContenutoCasella = 0;
    MostraDataNascita = *(MostraLuogoNascita = *(MostraDataMorte = *(MostraConiuge = 1)));
    OrdineListe = QStringLiteral("ASC");
    NumeroGenerazioni = 9;
    LineaAlbero = 1;
    TwipPerUnita = 567;
    ColoreSfondo = 0xFFFFFF;
    ModoDisposizione = 4;
    bench::ArchivioBench archivio([](jet::Database& db) { bench::InserisciDiscendenti(db); });
    CollegaAnteprime();
    UscitaSvg = false;
    UscitaPowerPoint = false;
    Stampante.LarghezzaStampabile = 11340;
    Stampante.AltezzaStampabile = 16000;

    CambiaSelezione({.id = QStringLiteral("I1")});
    AlberoLavoro(AlberoCaselle, true, 0, false);
    std::printf("boxes: %lld\n", static_cast<long long>(CaselleAlbero.size()));
    fmAnteprima* f = nullptr;
    bench::Misura("open the preview (aligned layout + window + zoom 1)", [&] {
        bool adatta = false, rilegge = false, multiplo = false, ultimo = true;
        qint32 conta = 0;
        AnteprimaRiempi0(adatta, rilegge, multiplo, conta, ultimo);
        f = dynamic_cast<fmAnteprima*>(Anteprime.Attiva());
        if (f) {
            f->resize(1000, 700);
            f->grab();
        }
    });
    if (!f) {
        std::printf("no preview opened\n");
        return 1;
    }
    const RecordAnteprima* r = RecordAttivo();
    std::printf("chart %d x %d twips, page %d x %d cm, %zu labels, %zu lines\n", r->Larghezza, r->Altezza,
                int(f->LarghezzaPagina()), int(f->AltezzaPagina()), f->Geometria().Label1.size(),
                f->Geometria().Line1.size());
    bench::Misura("zoom 25 %", [&] {
        ZoomAnteprima(0.25f);
        f->grab();
    });
    bench::Misura("zoom 100 %", [&] {
        ZoomAnteprima(1.0f);
        f->grab();
    });
    int passi = 0;
    bench::Misura("scroll down the whole chart, 50 steps, each painted", [&] {
        const int massimo = f->Slider2->maximum();
        for (int i = 1; i <= 50; ++i) {
            f->Slider2->setValue(massimo * i / 50);
            f->grab();
            ++passi;
        }
    });
    bench::Misura("scroll across the whole chart, 50 steps, each painted", [&] {
        const int massimo = f->Slider1->maximum();
        for (int i = 1; i <= 50; ++i) {
            f->Slider1->setValue(massimo * i / 50);
            f->grab();
        }
    });
    std::printf("segments down: %d\n", f->SezioneY());
    delete f;
    return 0;
}
