#include "ui/windows/fmGuida.h"

#include "shell/Guida.h"
#include "store/Testi.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/ServiziFinestre.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace stirpo {

void BrowserGuida::doSetSource(const QUrl& nome, QTextDocument::ResourceType tipo) {
    QUrl pagina = nome;
    if (nome.isLocalFile() || nome.isRelative()) {
        const QString file = nome.isLocalFile() ? nome.toLocalFile() : nome.path();
        if (!file.isEmpty()) {
            pagina = QUrl::fromLocalFile(PaginaGuida(QFileInfo(file).fileName()));
            pagina.setFragment(nome.fragment());
        }
    }
    QTextBrowser::doSetSource(pagina, tipo);
}

fmGuida* fmGuida::Istanza() {
    static QPointer<fmGuida> finestra;
    if (!finestra) finestra = new fmGuida();
    return finestra;
}

fmGuida::fmGuida(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("fmGuida"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(720, 560);

    auto* barra = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto* b = Nuovo<QPushButton>(this, QStringLiteral("Command1_%1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        barra->addWidget(b);
        Command1 << b;
    }
    barra->addStretch();

    Browser1 = Nuovo<BrowserGuida>(this, QStringLiteral("Browser1"));
    // Links to other pages stay in the window; links to the web go to the browser.
    Browser1->setOpenExternalLinks(true);
    Browser1->setSearchPaths({CartellaGuida()});
    connect(Browser1, &QTextBrowser::backwardAvailable, Command1[1], &QWidget::setEnabled);
    connect(Browser1, &QTextBrowser::forwardAvailable, Command1[2], &QWidget::setEnabled);
    Command1[1]->setEnabled(false);
    Command1[2]->setEnabled(false);

    auto* l = new QVBoxLayout(this);
    l->addLayout(barra);
    l->addWidget(Browser1);

    // Esc closes the help, as it closes the program's other windows, wherever the focus is.
    auto* chiudi = new QAction(this);
    chiudi->setShortcut(Qt::Key_Escape);
    chiudi->setShortcutContext(Qt::WindowShortcut);
    connect(chiudi, &QAction::triggered, this, &QWidget::close);
    addAction(chiudi);

    ImpostaCaratteriForm(this);
    TraduciGuida();
}

void fmGuida::TraduciGuida() {
    setWindowTitle(VocStr(49));
    Command1[0]->setText(VocStr(1202));
    Command1[1]->setText(VocStr(1203));
    Command1[2]->setText(VocStr(1204));
}

void fmGuida::MostraArgomento(const QString& argomento) {
    Browser1->setSource(QUrl::fromLocalFile(PaginaGuida(argomento)));
}

void fmGuida::Ritraduci() {
    TraduciGuida();
    const QUrl attuale = Browser1->source();
    if (!attuale.isEmpty()) Browser1->setSource(attuale);
}

QString fmGuida::PaginaCorrente() const { return Browser1->source().toLocalFile(); }

void fmGuida::Command1_Click(int Index) {
    if (Index == 0) MostraArgomento(PaginaIndiceGuida);
    else if (Index == 1) Browser1->backward();
    else if (Index == 2) Browser1->forward();
}

void fmGuida::Colloca() {
    if (posizionata_) return;
    const QWidget* davanti = QApplication::activeWindow();
    const QScreen* schermo = davanti && davanti->screen() ? davanti->screen() : QGuiApplication::primaryScreen();
    if (!schermo) return;
    const QRect area = schermo->availableGeometry();
    const int margine = qMax(16, qMin(area.width(), area.height()) / 20);
    // The title bar and borders the window system adds lie outside the window's own size.
    const int cornice = style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const QSize misura = size().boundedTo(area.size() - QSize(2 * margine, 2 * margine + cornice)).expandedTo(minimumSizeHint());
    resize(misura);
    move(area.left() + (area.width() - misura.width()) / 2, area.top() + (area.height() - misura.height() - cornice) / 2);
    posizionata_ = true;
}

void MostraGuida(const QString& argomento) {
    fmGuida* f = fmGuida::Istanza();
    // F1 in a modal window (an editor, a list, a dialog): beside it the help would be
    // blocked, out of reach of the mouse and of Esc, until that window closed. It stands
    // over it, modal too, until Esc or its close box.
    const QWidget* modale = QApplication::activeModalWidget();
    const Qt::WindowModality modalita = modale && modale != f ? Qt::ApplicationModal : Qt::NonModal;
    if (f->windowModality() != modalita) {
        f->hide();
        f->setWindowModality(modalita);
    }
    f->MostraArgomento(argomento);
    f->Colloca();
    f->show();
    f->raise();
    f->activateWindow();
}

}  // namespace stirpo
