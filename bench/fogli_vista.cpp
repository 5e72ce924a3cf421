// The program with a stand-in preview, so that the sheet dialog can be looked at and
// printed from before the preview windows feed it: a chart of GRID columns and rows of
// sheets of the current printer (fogli_vista [COLUMNS ROWS [imposta]]). Albero > Anteprima e stampa
// > Stampa, or code 62, opens the dialog; it also opens by itself after twelve seconds.
#include "charts/ComandoGrafico.h"
#include "charts/ImpostazioniGrafica.h"
#include "charts/output/Stampante.h"
#include "shell/Condivise.h"
#include "ui/charts/print/fmPagina.h"
#include "ui/charts/setup/fmSetPrint.h"
#include "ui/shell/InstallaFinestre.h"
#include "ui/shell/mdiDomo.h"

#include <QApplication>
#include <QTimer>

using namespace stirpo;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Stirpo"));
    const int colonne = argc > 2 ? QString::fromLocal8Bit(argv[1]).toInt() : 4;
    const int righe = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;
    mdiDomo main;
    InstallaFinestre(main);
    FonteAnteprimeStampa() = [colonne, righe] {
        AnteprimeStampa a;
        GraficoStampa g;
        g.Didascalia = QStringLiteral("|1|Prova");
        const qint32 pw = Stampante.LarghezzaStampabile, h = Stampante.AltezzaStampabile - 300;
        g.LarghezzaGrafico = pw * colonne - 100;
        g.AltezzaGrafico = h * righe - 100;
        const QStringList nomi = {QStringLiteral("Анна Иванова"), QStringLiteral("Maria Rossi"),
                                  QStringLiteral("יעקב כהן"), QStringLiteral("Giovanni Bianchi")};
        for (int r = 0; r < righe; ++r)
            for (int c = 0; c < colonne; ++c) {
                CasellaStampa s;
                s.X = c * pw + 1000;
                s.Y = r * h + 1000;
                s.Testo = nomi[(r * colonne + c) % nomi.size()] + QStringLiteral("\r\n* 1900 Roma\r\n+ 1970");
                s.LarghezzaTesto = 3000;
                s.AltezzaTesto = 800;
                g.Caselle.push_back(s);
                if (c > 0) g.Linee.push_back({(c - 1) * pw + 4000, r * h + 1200, c * pw + 1000, r * h + 1200});
            }
        g.NomeCarattere = CaratteriComuni()[2].family();
        g.DimensioneCarattere = float(CaratteriComuni()[2].pointSizeF());
        g.Foglio = Stampante;
        a.Anteprime = {g};
        a.Attiva = 0;
        return a;
    };
    main.Load();
    // "imposta" as the third argument opens the chart set-up dialog instead.
    const bool imposta = argc > 3 && QString::fromLocal8Bit(argv[3]) == QLatin1String("imposta");
    QTimer::singleShot(12000, [imposta] { ComandoGrafico(imposta ? 60 : 62); });
    return app.exec();
}
