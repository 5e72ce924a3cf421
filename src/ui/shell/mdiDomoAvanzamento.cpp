// The main window's progress bar ProgressBar1, shown at the bottom in the status bar's
// place while a list window fills.

#include "ui/shell/mdiDomo.h"
#include "ui/windows/widgets/Controlli.h"

#include <QAction>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>

namespace stirpo {

bool mdiDomo::BarraStatoScelta() const {
    const QAction* voce = Voce(QStringLiteral("mnuVisualizzaItem"), 8);
    return !voce || voce->isChecked();
}

void mdiDomo::MostraBarraStato(bool mostra) { statusBar()->setVisible(mostra); }

void mdiDomo::MostraAvanzamento(bool mostra) {
    if (!zonaAvanzamento_) {
        if (!mostra) return;
        zonaAvanzamento_ = Nuovo<QToolBar>(this, QStringLiteral("ProgressBar1Zona"));
        zonaAvanzamento_->setMovable(false);
        zonaAvanzamento_->setFloatable(false);
        zonaAvanzamento_->toggleViewAction()->setVisible(false);
        ProgressBar1_ = Nuovo<QProgressBar>(zonaAvanzamento_, QStringLiteral("ProgressBar1"));
        ProgressBar1_->setTextVisible(false);
        zonaAvanzamento_->addWidget(ProgressBar1_);
        addToolBar(Qt::BottomToolBarArea, zonaAvanzamento_);
    }
    zonaAvanzamento_->setVisible(mostra);
}

void mdiDomo::MassimoAvanzamento(double massimo) {
    if (ProgressBar1_) ProgressBar1_->setMaximum(int(qBound(0.0, massimo, 2147483647.0)));
}

void mdiDomo::ValoreAvanzamento(double valore) {
    // The closing 0.0001 of a fill is an empty bar.
    if (ProgressBar1_) ProgressBar1_->setValue(int(qBound(0.0, valore, double(ProgressBar1_->maximum()))));
}

}  // namespace stirpo
