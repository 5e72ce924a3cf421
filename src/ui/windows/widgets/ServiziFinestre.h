#pragma once
// Services every window shares: the shared fonts and text limits applied to a window's
// controls, the pending-work test of link lists, and the colour and folder choosers.

#include "platform/NonCopiabile.h"
#include "store/TipiFinestre.h"

#include <QColor>
#include <QString>
#include <functional>

class QListWidget;
class QWidget;

namespace stirpo {

// Gives a window's text boxes, lists and trees the interface font and text boxes the
// length limit LunghezzaTesto (none for a box whose "Tag" property is "NoLimit"), and
// rich-text boxes the text font. The limit never cuts: see LimiteTesto.
void ImpostaCaratteriForm(QWidget* finestra);

// True when a link list holds a ticked row or a row not stored yet (item data 0).
bool ListaConSelezione(const QListWidget* lista);

// Asks for a colour and keeps it for the window: Vista::Opzioni (its sample),
// Vista::Domo (the main window's background, ColoreSfondo), Vista::SetPrint (its sample,
// ColoreFondoPpt with PowerPoint output, else ColoreFondoSvg). Cancelling changes nothing.
void ScegliColore(GenereFinestra finestra);
// Keeps a chosen colour for the window, as ScegliColore does after the choice.
void ApplicaColoreScelto(GenereFinestra finestra, const QColor& colore);
// Gives a control a background colour.
void ColoraSfondo(QWidget* controllo, const QColor& colore);
// Holds for a window's lifetime where a colour chosen for it shows: which window
// (Vista::Opzioni, Vista::Domo, Vista::SetPrint) and what ApplicaColoreScelto does to
// it. Of two windows of a kind, the newer one shows it.
class RegistrazioneColore : NonCopiabile {
public:
    RegistrazioneColore(GenereFinestra finestra, std::function<void(const QColor&)> mostra);
    ~RegistrazioneColore();

private:
    friend void ApplicaColoreScelto(GenereFinestra, const QColor&);
    GenereFinestra finestra_;
    std::function<void(const QColor&)> mostra_;
};

// Asks for a folder with the folder chooser; the folder without a final separator (also
// in CartellaScelta), or "" when the user closed the chooser. Callers add the separator.
QString ScegliCartella(const QString& richiesta, const QString& titolo, bool nuovaConsentita,
                       const QString& cartellaIniziale);

}  // namespace stirpo
