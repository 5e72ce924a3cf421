#pragma once
// What the families list and the lists of the other kinds share where they depart from
// the persons list: no quick-information box, so no F7 and no action on releasing the
// left button; a later activation of a showing leaves the selection alone; the window
// stays enabled while a toolbar action runs; their own size limits; the popup of a
// right click and the options button.

#include "ui/windows/widgets/FinestraElenco.h"

namespace stirpo {

class ElencoSenzaScheda : public FinestraElenco {
public:
    explicit ElencoSenzaScheda(int tipo, QWidget* parent = nullptr);

    void ListView1_KeyDown(int tasto) override;
    void ListView1_MouseDown(Qt::MouseButton) override {}
    void ListView1_MouseUp(Qt::MouseButton pulsante) override;

protected:
    MisureElenco Misure(int larghezza, int altezza, int altezzaToolbar, int didascaliaPiccola) const override;
    bool RiattivaRiga() const override { return false; }
    bool DisabilitaInAzione() const override { return false; }
    QString IdRiga(int riga) const override;
    // The kind whose editor the popup's "open" or "new" item opens.
    virtual int TipoEditor() const = 0;
    // The options dialog, modal; message 33 when it is already shown.
    void Opzioni();
    // The toolbar's commands every list without the information box runs alike: ELIMINA
    // (of a record of kind tag), RELAZIONE and OPZIONI. Returns whether the command ended
    // cancelled (the options always do: nothing follows them); false for any other key.
    bool ComandoComune(const QString& chiave, const QString& tag);
    // The toolbar's standard buttons with their texts, NUOVO without picture.
    void CreaPulsanti();
    // Column widths in twips; the window's width and its height from the main window's.
    void Dimensiona(std::initializer_list<int> larghezze, int larghezzaFinestra);
};

// Where a list without the quick-information box puts its list, in twips: at least
// 2000 high, the list 1100 then, else the height less the small caption and 660.
MisureElenco MisureSenzaScheda(int larghezza, int altezza, int altezzaToolbar, int didascaliaPiccola);

}  // namespace stirpo
