#pragma once
// For the list windows' form tests: opening a list window through its one entry point
// and acting on it once it shows, and reading its rows and buttons.

#include "lists/ModelloElenco.h"
#include "shell/MenuAlbero.h"
#include "store/TipiFinestre.h"
#include "support/ClicProva.h"
#include "support/ModaleProva.h"
#include "ui/lists/widgets/ApriElenchi.h"
#include "ui/windows/widgets/FinestraElenco.h"
#include "windows/Condivise.h"

#include <QApplication>
#include <QTreeView>
#include <QtTest/QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace stirpo::test {

// Opens the list of a kind and runs dentro on it once it shows (its first activation
// done); a list still shown afterwards is closed by its close box. chiamante is the kind
// of the window that opens the list (-1: the menus).
inline void ApriElencoProva(int tipo, const std::function<void(FinestraElenco*)>& dentro, int chiamante = -1,
                            std::optional<LegameInAttesa> scelta = std::nullopt) {
    bool corso = false;
    bool fatto = false;
    auto guardia = QuandoAppare(NomeFinestra(Elenco(tipo)), [&](QWidget* w) {
        auto* f = static_cast<FinestraElenco*>(w);
        if (!f->Impostata()) {
            QEvent attiva(QEvent::WindowActivate);
            QApplication::sendEvent(f, &attiva);
        }
        corso = true;
        dentro(f);
        fatto = true;
        if (f->isVisible()) f->close();
    });
    // A list that comes back once the editor opened from it has closed is closed again.
    QTimer ritorno;
    ritorno.setInterval(10);
    QObject::connect(&ritorno, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (fatto && w && w->objectName() == NomeFinestra(Elenco(tipo)) && w->isVisible()) w->close();
    });
    ritorno.start();
    Apertura apertura = AperturaVoce(AzioneInAttesa{});
    apertura.chiamante = chiamante;
    apertura.scelta = std::move(scelta);
    ApriElencoSelezione(TipoRecord::Tipo(tipo), apertura);
    if (StatoElenchi[size_t(tipo)] != 0 && ElencoSelezione(tipo) && !corso) ADD_FAILURE() << "the list did not show";
}

// The row keys in the view's order.
inline QStringList ChiaviVista(const FinestraElenco* f) {
    QStringList k;
    for (int v = 0; v < f->Modello()->rowCount(); ++v) k << f->Modello()->Chiave(f->Modello()->RigaTabella(v));
    return k;
}

// The toolbar buttons enabled, by index.
inline QVector<int> Accesi(const FinestraElenco* f) {
    QVector<int> a;
    for (int i = 1; i < f->Buttons.size(); ++i)
        if (f->PulsanteAbilitato(i)) a << i;
    return a;
}

// A click, or a double click, on the row of the record id as the list shows it.
inline void ClicRiga(FinestraElenco* f, const QString& id) {
    ClicRiga(f->ListView1, f->Modello()->RigaVista(f->RigaDaChiave(id)));
}
inline void DoppioClicRiga(FinestraElenco* f, const QString& id) {
    DoppioClicRiga(f->ListView1, f->Modello()->RigaVista(f->RigaDaChiave(id)));
}

}  // namespace stirpo::test
