#pragma once
// The quick-information popup: a borderless window shown at the pointer without taking
// the focus, with the summary of the record chosen in a list or tree. It gives any focus
// it receives back to the window that showed it. It goes on a click (on it or anywhere
// else), on Esc, when its list scrolls, when its owner (the window of the list or tree
// that asked) loses the focus, hides or closes, and as soon as a modal window shows: it
// never stays over a dialog.

#include "store/Finestre.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QWidget>

class QWindow;

class QLabel;

namespace stirpo {

class fmInfo : public QWidget, public FinestraAusiliaria {
    Q_OBJECT
public:
    explicit fmInfo(QWidget* principale = nullptr);
    ~fmInfo() override;

    QLabel* Label1 = nullptr;

    // The Load: at the pointer, on top, not activated; the summary of SelezioneScelta in
    // ArchivioCorrente unless it already shows it.
    void Carica();
    // The Unload.
    void Scarica() override;
    void Abilita(bool attiva) override { setEnabled(attiva); }
    QString ChiaveMostrata() const { return chiave_; }
    // Gives the focus back as fmInfo's GotFocus does.
    void RestituisciFuoco();
    // The list or tree the popup tells about: it closes as soon as that scrolls.
    QAbstractScrollArea* Elenco() const { return elenco_; }
    // The window it belongs to: the window of that list or tree, else the main window.
    QWidget* Proprietario() const { return proprietario_; }

protected:
    void focusInEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void SeguiElenco();
    void SeguiProprietario();
    // The window with the focus changed: the popup goes unless it is still the owner's.
    void FuocoCambiato(QWindow* ora);
    // What the application delivers while the popup shows: keys, clicks, windows shown.
    bool FiltraApplicazione(QObject* o, QEvent* e);

    QWidget* principale_ = nullptr;
    QPointer<QAbstractScrollArea> elenco_;
    QPointer<QWidget> proprietario_;
    bool scaricata_ = false;
    QString chiave_;                  // record ID and archive of the summary shown
    RegistrazioneSlot<FinestraAusiliaria> registrazione_{FinestraInfo};   // FinestraInfo while loaded
};

}  // namespace stirpo
