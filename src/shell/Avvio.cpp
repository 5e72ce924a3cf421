#include "shell/Avvio.h"

#include "shell/Condivise.h"
#include "shell/ServiziSistema.h"
#include "store/Domanda.h"
#include "store/Messaggi.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

namespace stirpo {

void ControllaSchermoMisure(int larghezza, int altezza, int altezzaCarattere) {
    if (larghezza < 800 || altezza < 600) {
        Chiedi({.testo = 231});
    }
    if (altezzaCarattere > 20) {
        Chiedi({.testo = 230});
    }
}

void ControllaSchermo() {
    // Without a screen (a program run with no display) there is nothing to check.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    const QScreen* schermo = QGuiApplication::primaryScreen();
    if (!schermo) return;
    ControllaSchermoMisure(schermo->size().width(), schermo->size().height(),
                           QFontMetrics(QGuiApplication::font()).height());
}

void ImpostaCaratteri(const QFont& grafico) {
    auto& c = CaratteriComuni();
    c[0] = QFont(UsaUnicode ? QStringLiteral("Arial Unicode MS") : QStringLiteral("MS Sans Serif"));
    c[0].setPointSizeF(8.25);
    c[1] = QFont(UsaUnicode ? QStringLiteral("Arial Unicode MS") : QStringLiteral("Arial"));
    c[1].setPointSizeF(10);
    c[2] = grafico;
    // A stored font name the system lacks keeps its name; Qt draws with the nearest
    // installed font, with full Unicode coverage.
    for (QFont& f : c) f.setStyleHint(QFont::SansSerif);
}

bool ExcelPresente(bool) { return true; }

bool WordPresente() { return !DizionarioOrtografico().isEmpty(); }

}  // namespace stirpo
