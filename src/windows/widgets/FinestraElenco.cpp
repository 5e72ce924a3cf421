#include "windows/widgets/FinestraElenco.h"

#include "shell/widgets/ServiziFinestre.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCollegamenti.h"
#include "windows/TipiFinestre.h"

#include <QCloseEvent>

namespace stirpo {

FinestraElenco::FinestraElenco(int tipo, QWidget* parent) : QDialog(parent), registrazione_(tipo, this) {
    setObjectName(NomeElencoTipo(tipo));
}

FinestraElenco::~FinestraElenco() {
    pila_.Esci();
    // The registration then empties the kind's slot and sets StatoElenchi to 0.
}

void FinestraElenco::Disattiva() {
    hide();
    if (Tipo() >= 0 && Tipo() < int(StatoElenchi.size())) StatoElenchi[size_t(Tipo())] = 2;
    daRegistrare_ = false;
    // A family pick prepared for this list ends with its showing, chosen or not.
    if (Tipo() == 10) ChiudiSceltaFamiglia();
    pila_.Esci();
}

void FinestraElenco::showEvent(QShowEvent* e) {
    if (Tipo() >= 0 && Tipo() < int(StatoElenchi.size())) StatoElenchi[size_t(Tipo())] = 1;
    if (!pila_.Presente()) daRegistrare_ = true;
    ImpostaCaratteriForm(this);
    QDialog::showEvent(e);
}

void FinestraElenco::closeEvent(QCloseEvent* e) {
    // The close box hides the list like its own command: it is kept for the next choice.
    Disattiva();
    e->ignore();
}

void FinestraElenco::done(int r) {
    Disattiva();
    QDialog::done(r);
}

bool FinestraElenco::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        TipoFinestraAttiva = 0;
        StatoAttivazione = 0;
        if (daRegistrare_) {
            daRegistrare_ = false;
            TipoRecordCorrente = quint8(Tipo());
            pila_.Entra(objectName(), true);
        }
    }
    return QDialog::event(e);
}

}  // namespace stirpo
