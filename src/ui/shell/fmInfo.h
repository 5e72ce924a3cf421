#pragma once
// The quick-information popup: a borderless window on top, shown at the pointer without
// taking the focus, with the summary of the record chosen in a list or tree. It gives
// any focus it receives back to the window that showed it, and a click closes it.

#include "windows/Finestre.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QWidget>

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

protected:
    void focusInEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void SeguiElenco();

    QWidget* principale_ = nullptr;
    QPointer<QAbstractScrollArea> elenco_;
    QString chiave_;                  // record ID and archive of the summary shown
    RegistrazioneSlot<FinestraAusiliaria> registrazione_{FinestraInfo};   // FinestraInfo while loaded
};

}  // namespace stirpo
