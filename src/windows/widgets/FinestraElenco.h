#pragma once
// The base of the list windows of records: registered as its kind's list for its
// lifetime, StatoElenchi 1 while shown, 2 hidden, 0 gone, and on the window stack from
// its first activation after being shown until its Disattiva.

#include "windows/Finestre.h"
#include "windows/Pila.h"

#include <QDialog>

namespace stirpo {

class FinestraElenco : public QDialog, public ElencoRecord {
    Q_OBJECT
public:
    // tipo: the record kind 0 to 10; the window's name is its kind's list window name.
    explicit FinestraElenco(int tipo, QWidget* parent = nullptr);
    ~FinestraElenco() override;

    int Tipo() const { return registrazione_.Tipo(); }
    bool Visibile() const override { return isVisible(); }
    // Hides the list and takes it off the stack; StatoElenchi becomes 2.
    void Disattiva() override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;
    bool event(QEvent* e) override;

private:
    RegistrazioneElenco registrazione_;
    PresenzaPila pila_;
    bool daRegistrare_ = false;     // shown and not yet active since
};

}  // namespace stirpo
