#pragma once
// Twips to pixels and back for the file window and the folder chooser, which keep their
// designed places and their layout rules in twips.

#include "shell/Unita.h"

#include <QRect>
#include <QWidget>
#include <cmath>

namespace stirpo {

inline int PxDaTwip(double twip) { return int(std::lround(twip / TwipPerPixelSchermo())); }
inline int TwipDaPx(int px) { return int(std::lround(px * TwipPerPixelSchermo())); }

// Places a control at a designed place given in twips.
inline void PosizionaTwip(QWidget* w, int sinistra, int alto, int larghezza, int altezza) {
    w->setGeometry(PxDaTwip(sinistra), PxDaTwip(alto), PxDaTwip(larghezza), PxDaTwip(altezza));
}

}  // namespace stirpo
