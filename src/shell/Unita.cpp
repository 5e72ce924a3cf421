#include "shell/Unita.h"

#include "shell/Condivise.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace stirpo {

QString NomeUnita(float twipPerUnita) {
    if (twipPerUnita == 567.0f) return QStringLiteral(" cm");
    if (twipPerUnita == 56.7f) return QStringLiteral(" mm");
    if (twipPerUnita == 1440.0f) return QStringLiteral(" in");
    if (twipPerUnita == 14.4f) return QStringLiteral(" in/100");
    return {};
}

namespace {
int arrotonda(double v) { return int(std::nearbyint(v)); }
}  // namespace

void ScalaCursore(CursoreAnteprima& c, float fattore) {
    c.grande = arrotonda(c.grande / fattore);
    c.piccolo = arrotonda(c.grande / 10.0 + 1);
    c.massimo = arrotonda(c.massimo / fattore);
    c.valore = arrotonda(c.valore / fattore);
    // The start is read before the length changes and written after it, as a slider
    // clamps its start to the selection it holds.
    const int inizio = c.inizioSelezione;
    c.inizioSelezione = 0;
    c.lunghezzaSelezione = arrotonda(c.lunghezzaSelezione / fattore);
    c.inizioSelezione = arrotonda(inizio / fattore);
}

void ScalaScorrimentoAnteprime(float fattore) {
    if (AnteprimeAperte != 1 || fattore == 0) return;
    for (int r = 0; r < Anteprime.Righe(); ++r) {
        AnteprimaConCursori* a = Anteprime.Finestra(r);
        if (!a) continue;
        a->SospendiCursori(true);
        for (int n = 1; n <= 2; ++n) {
            CursoreAnteprima c = a->LeggiCursore(n);
            ScalaCursore(c, fattore);
            a->ScriviCursore(n, c);
        }
        a->SospendiCursori(false);
    }
}

float TwipPerPixelSchermo() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 15.0f;
    const QScreen* s = QGuiApplication::primaryScreen();
    return s && s->logicalDotsPerInchX() > 0 ? float(1440.0 / s->logicalDotsPerInchX()) : 15.0f;
}

}  // namespace stirpo
