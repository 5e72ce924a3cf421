#include "ui/shell/widgets/MenuAlberoDomo.h"

#include "ui/shell/mdiDomo.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace stirpo {

MenuAlberoDomo::MenuAlberoDomo(mdiDomo* domo) : domo_(domo) { MenuPrincipale = this; }

MenuAlberoDomo::~MenuAlberoDomo() {
    if (MenuPrincipale == this) MenuPrincipale = nullptr;
}

bool MenuAlberoDomo::VoceAbilitata(const QString& matrice, int indice) const {
    const QAction* a = domo_->Voce(matrice, indice);
    return a && a->isEnabled();
}

void MenuAlberoDomo::AbilitaVoce(const QString& matrice, int indice, bool attiva) {
    if (QAction* a = domo_->Voce(matrice, indice)) a->setEnabled(attiva);
}

bool MenuAlberoDomo::VoceSpuntata(const QString& matrice, int indice) const {
    const QAction* a = domo_->Voce(matrice, indice);
    return a && a->isChecked();
}

void MenuAlberoDomo::SpuntaVoce(const QString& matrice, int indice, bool spuntata) {
    if (QAction* a = domo_->Voce(matrice, indice)) {
        a->setCheckable(true);
        a->setChecked(spuntata);
    }
}

std::optional<EsitoMenu> MenuAlberoDomo::MostraPopup(const QString& menu, const QString& /*finestra*/) {
    // The menu's item handlers run inside exec, before it returns. The popup is the menu
    // bar's own menu: while the main window is busy (a list window or an editor open above
    // it) the bar, the menu's title or the menu itself may be off, and the menu with them;
    // they come on for the popup alone, whose items keep the state the rules gave them.
    QMenu* m = domo_->Menu(menu);
    if (!m) return std::nullopt;
    QMenuBar* barra = domo_->menuBar();
    QAction* titolo = m->menuAction();
    const bool barraSpenta = !barra->isEnabled();
    const bool titoloSpento = !titolo->isEnabled();
    const bool menuSpento = m->testAttribute(Qt::WA_ForceDisabled);
    if (barraSpenta) barra->setEnabled(true);
    if (titoloSpento) titolo->setEnabled(true);
    if (menuSpento) m->setEnabled(true);
    const int cambi = domo_->CambiMenu();
    // Only the item chosen here hands its outcome back, not one run before from the menu bar.
    domo_->PrendiEsitoVoce();
    m->exec(QCursor::pos());
    // An item that opened a record view has set the menus by the rules: that stands.
    if (domo_->CambiMenu() == cambi) {
        if (menuSpento) m->setEnabled(false);
        if (titoloSpento) titolo->setEnabled(false);
    }
    if (barraSpenta) barra->setEnabled(false);
    return domo_->PrendiEsitoVoce();
}

int MenuAlberoDomo::NodiArchivio() const {
    int n = 0;
    for (QTreeWidgetItemIterator it(domo_->TreeView1); *it; ++it) ++n;
    return n;
}

void MenuAlberoDomo::RimuoviNodoArchivio() { delete domo_->TreeView1->currentItem(); }

// The toolbar's own buttons hold their state: the user may have pressed one directly.
bool MenuAlberoDomo::PulsantePremuto(int pulsante) const { return domo_->PulsantePremuto(pulsante); }

void MenuAlberoDomo::ImpostaPulsante(int pulsante, bool premuto, int immagine) {
    if (QAction* a = domo_->Pulsante(pulsante); a && a->isCheckable()) {
        a->setChecked(premuto);
        if (immagine > 0) domo_->ImpostaImmaginePulsante(pulsante, immagine);
    }
}

void MenuAlberoDomo::AggiornaBarraStato() { domo_->AggiornaBarraStato(); }

}  // namespace stirpo
