#pragma once
// The opening window: product, version and platform on a window without a title bar,
// shown modally at start-up; it closes itself after 3000 ms and can be dragged.

#include "store/Finestre.h"

#include <QDialog>

class QLabel;
class QTimer;

namespace stirpo {

class fmApertura : public QDialog, public FinestraAusiliaria {
    Q_OBJECT
public:
    explicit fmApertura(QWidget* parent = nullptr);
    ~fmApertura() override;

    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* lblCompanyProduct = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblProductName = nullptr;
    QLabel* lblPlatform = nullptr;
    QTimer* Timer1 = nullptr;

    void Timer1_Timer();
    void Abilita(bool attiva) override { setEnabled(attiva); }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void done(int r) override;

private:
    void TraduciApertura();
    void Scarica();
    bool caricata_ = false;
    RegistrazioneSlot<FinestraAusiliaria> registrazione_{FinestraApertura};   // FinestraApertura while loaded
};

}  // namespace stirpo
