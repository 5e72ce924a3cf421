#include "ui/windows/widgets/FinestraVista.h"

#include <QPointer>
#include <algorithm>

#include "store/Finestre.h"
#include "ui/windows/widgets/ServiziFinestre.h"
#include "windows/Attivazione.h"
#include "windows/Condivise.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>

namespace stirpo {

FinestraVista::FinestraVista(quint8 tipo, QWidget* parent) : QMdiSubWindow(parent), tipo_(tipo) {
    setAttribute(Qt::WA_DeleteOnClose);
    // While it is set the views' lay-out handlers lay out only the window being opened.
    FinestraInCostruzione = tipo;
    inCostruzione_ = true;
}

FinestraVista::~FinestraVista() {
    FineCostruzione();
    Chiudi();
}

void FinestraVista::FineCostruzione() {
    if (!inCostruzione_) return;
    inCostruzione_ = false;
    FinestraInCostruzione = 0;
}

void FinestraVista::Apri(QMdiArea* area) {
    // Ends the opening however it leaves, an exception included.
    struct Fine {
        FinestraVista* f;
        ~Fine() { f->FineCostruzione(); }
    } fine{this};
    ImpostaCaratteriForm(this);
    // A window opened again after a close had its contents closed with it, and is still in
    // its area, behind the windows opened since.
    if (QWidget* contenuto = widget(); contenuto && contenuto->isHidden()) contenuto->show();
    const bool ripresa = area && mdiArea() == area;
    if (area && mdiArea() != area) {
        // Its controls are placed by its own layout code, so it has no size of its own. It
        // is sized before it joins the area, which places a new window by its size then.
        resize(DimensioneIniziale(area));
        area->addSubWindow(this);
    }
    show();
    if (ripresa) {
        raise();
        if (!FinestraDomo || FinestraDomo->Abilitata()) area->setActiveSubWindow(this);
    }
    // The area puts a window wider or taller than itself partly outside, left of or above
    // it: moved back in, its top-left corner first.
    if (const QMdiArea* dentro = mdiArea(); dentro && dentro->isVisible()) {
        const QSize spazio = dentro->viewport()->size();
        const QPoint posto(std::max(0, std::min(x(), spazio.width() - width())),
                           std::max(0, std::min(y(), spazio.height() - height())));
        if (posto != pos()) move(posto);
    }
    // Opened from a list or dialog that keeps the main window busy: it cannot become the
    // active window now, and takes its activation when the main window comes back.
    if (FinestraDomo && !FinestraDomo->Abilitata()) RinviaAttivazione();
    if (ModoDisposizione != 4 && FinestraDomo) FinestraDomo->ArrangiaFinestre();
    AggiornaFinestreAperte();
}

QSize FinestraVista::DimensioneIniziale(const QMdiArea* area) const {
    const QSize spazio = area->viewport()->size();
    const QSize voluta(std::max(480, spazio.width() * 2 / 3), std::max(360, spazio.height() * 2 / 3));
    // Never below 480 x 360 where the area allows, never larger than an area on the screen
    // (one not shown yet has no size of its own).
    return voluta.boundedTo(area->isVisible() ? spazio : spazio.expandedTo(QSize(480, 360)));
}

void FinestraVista::Riprendi() {
    chiusa_ = false;
    FinestraInCostruzione = tipo_;
    inCostruzione_ = true;
}

void FinestraVista::Chiudi() {
    if (chiusa_ || !riga_) return;
    chiusa_ = true;
    riga_->RendiAttiva();
    riga_->Rilascia();
    DisabilitaPulsantiRecord();
    LasciaSelezione(tipo_);
    AttivaFinestraSuccessiva();
}

void LasciaSelezione(quint8 tipo) {
    // The quick information and the window's caption in the status bar belong to the
    // window that goes; the next one activated writes its own.
    if (auto* info = dynamic_cast<QWidget*>(FinestraInfo)) info->close();
    if (FinestraDomo) FinestraDomo->ScriviPannello(2, QString());
    // A row of a tag tree chosen in this window is no selection once it has gone: the
    // Albero menu would check it, and find it gone, at every opening.
    if (tipo == 2 && (FonteSelezione == 2 || FonteSelezione == 3 || FonteSelezione == 4)) {
        CambiaSelezione({.chiave = Variante(), .nodo = 0, .fonte = 0, .record = false});
    }
}

void FinestraVista::closeEvent(QCloseEvent* e) {
    Chiudi();
    QMdiSubWindow::closeEvent(e);
}

namespace {
QPointer<FinestraVista>& rinviata() {
    static QPointer<FinestraVista> f;
    return f;
}
}  // namespace

void FinestraVista::RinviaAttivazione() { rinviata() = this; }

FinestraVista* FinestraVista::AttivazioneRinviata() { return rinviata().data(); }

bool FinestraVista::RiprendiAttivazione(QMdiArea* area, const QMdiSubWindow* lasciata) {
    FinestraVista* f = rinviata().data();
    rinviata() = nullptr;
    if (!f) f = area ? qobject_cast<FinestraVista*>(area->activeSubWindow()) : nullptr;
    if (!f || !f->riga_ || f->chiusa_ || f == lasciata) return false;
    if (area && f->mdiArea() == area && area->activeSubWindow() != f) area->setActiveSubWindow(f);
    f->Riattiva();
    return true;
}

bool FinestraVista::TastoGuida(const QEvent* e) {
    if (e->type() != QEvent::KeyRelease || static_cast<const QKeyEvent*>(e)->key() != Qt::Key_F1) return false;
    Guida();
    return true;
}

void FinestraVista::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) Guida();
    QMdiSubWindow::keyReleaseEvent(e);
}

bool FinestraVista::AttivazionePropria(const QEvent* e) const {
    if (e->type() != QEvent::WindowActivate) return false;
    const QMdiArea* area = mdiArea();
    if (!area) return true;
    if (area->activeSubWindow() != this) return false;
    // The focus goes back where it was in the main window: into this view, or to the
    // archive tree or a side panel, where the user was working with the view behind.
    const QWidget* fuoco = window()->focusWidget();
    return !fuoco || fuoco == this || isAncestorOf(fuoco);
}

bool FinestraVista::event(QEvent* e) {
    if (AttivazionePropria(e) && riga_ && !chiusa_) {
        riga_->RendiAttiva();
        TipoFinestraAttiva = tipo_;
    }
    return QMdiSubWindow::event(e);
}

}  // namespace stirpo
