#include "shell/mdiDomo.h"

#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>

namespace stirpo {

mdiDomo::mdiDomo(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("mdiDomo"));
    setWindowTitle(QStringLiteral("Radicario"));
    resize(1024, 720);

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(mdiArea_);

    menuBar()->setObjectName(QStringLiteral("menuBar"));

    auto* dock = new QDockWidget(this);
    dock->setObjectName(QStringLiteral("Picture1Dock"));
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setTitleBarWidget(new QWidget(dock));
    Picture1_ = new QWidget(dock);
    Picture1_->setObjectName(QStringLiteral("Picture1"));
    Picture1_->setMinimumWidth(180);
    dock->setWidget(Picture1_);
    addDockWidget(Qt::LeftDockWidgetArea, dock);

    statusBar()->setObjectName(QStringLiteral("SB1"));
    for (int i = 1; i <= 8; ++i) {
        auto* l = new QLabel(statusBar());
        l->setObjectName(QStringLiteral("SB1_%1").arg(i));
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(40);
        statusBar()->addWidget(l, i == 1 ? 3 : 1);
        panels_ << l;
    }
}

void mdiDomo::ScriviPannello(int panel, const QString& text) {
    if (QLabel* l = SB1(panel)) l->setText(text);
}

}  // namespace stirpo
