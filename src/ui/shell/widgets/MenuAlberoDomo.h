#pragma once
// The main window's menus, toolbar and archive tree as the Albero menu reaches them.

#include "platform/NonCopiabile.h"
#include "shell/MenuAlbero.h"

namespace stirpo {

class mdiDomo;

// Registers itself as MenuPrincipale for its lifetime.
class MenuAlberoDomo : public MenuDomo, NonCopiabile {
public:
    explicit MenuAlberoDomo(mdiDomo* domo);
    ~MenuAlberoDomo() override;

    bool VoceAbilitata(const QString& matrice, int indice) const override;
    void AbilitaVoce(const QString& matrice, int indice, bool attiva) override;
    bool VoceSpuntata(const QString& matrice, int indice) const override;
    void SpuntaVoce(const QString& matrice, int indice, bool spuntata) override;
    std::optional<EsitoMenu> MostraPopup(const QString& menu, const QString& finestra) override;
    int NodiArchivio() const override;
    void RimuoviNodoArchivio() override;
    bool PulsantePremuto(int pulsante) const override;
    void ImpostaPulsante(int pulsante, bool premuto, int immagine) override;
    void AggiornaBarraStato() override;

private:
    mdiDomo* domo_;
};

}  // namespace stirpo
