#pragma once
// The usable part of the PowerPoint and SVG pages (the page less its margins), in twips:
// written by the page tab of the set-up dialog for its sketch and by the PowerPoint
// writer when it cuts a chart into slides. Not saved.

#include <QtGlobal>

namespace stirpo {

inline qint32 LarghezzaUtilePpt = 0;
inline qint32 AltezzaUtilePpt = 0;
inline qint32 LarghezzaUtileSvg = 0;
inline qint32 AltezzaUtileSvg = 0;

inline void AzzeraPaginaUtile() { LarghezzaUtilePpt = AltezzaUtilePpt = LarghezzaUtileSvg = AltezzaUtileSvg = 0; }

}  // namespace stirpo
