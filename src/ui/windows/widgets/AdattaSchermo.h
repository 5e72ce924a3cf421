#pragma once
// Every window of the program opens on its screen whole: a window taller or wider than
// the screen's free area is made as small as its layout allows and moved inside it, so
// its commands (OK, Cancel) can always be reached, at 800x600 too.

class QWidget;

namespace stirpo {

// Shrinks w to the free area of its screen (not below its minimum size) and moves it so
// that its frame lies inside that area. Nothing for a window that already fits.
void AdattaAlloSchermo(QWidget* w);

// Makes every top-level window of the application fit its screen when it is shown.
void InstallaAdattaSchermo();
// Takes it away again (tests).
void RimuoviAdattaSchermo();

}  // namespace stirpo
