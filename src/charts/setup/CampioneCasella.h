#pragma once
// The sample box of the chart set-up dialog: where its text and picture go and how large
// the box is, in twips, and the ranges of the viewport's two scroll bars.

#include <QString>

namespace stirpo {

struct RettangoloTwip {
    qint32 X = 0, Y = 0, L = 0, A = 0;
};

struct Campione {
    RettangoloTwip Testo;
    RettangoloTwip Immagine;
    qint32 Larghezza = 0;   // the box
    qint32 Altezza = 0;
};

// The sample's layout: posizione 0 above, 1 below, 2 left of, 3 right of the text; any
// other value keeps the positions and box of prima. Without a picture (text only, or
// no picture loaded, immagine 0 x 0) and soloTesto, the box is the text.
Campione DisponiCampione(qint32 testoL, qint32 testoA, qint32 immagineL, qint32 immagineA, bool soloTesto,
                         int posizione, const Campione& prima = {});

// The maximum of a scroll bar over a box of the given extent in a viewport; -1 when the
// box fits and the bar is hidden.
qint32 MassimoScorrimento(double estensione, qint32 vista);

inline constexpr qint32 kVistaCampioneL = 5280;
inline constexpr qint32 kVistaCampioneA = 4920;

}  // namespace stirpo

namespace stirpo {

// The scale of the page sketch of the set-up dialog (twips of the sheet per twip of the
// sketch): by the sheet's height, or by its width when that would draw it wider than
// 2000; 0 for a sheet under 1400 twips high (no sketch).
qint32 ScalaSchizzoPagina(qint32 larghezzaFoglio, qint32 altezzaFoglio);

// A length in the user's unit, "##0.00", with the system's decimal sign.
QString LunghezzaUnita(double twip, double twipPerUnita);

// A font size as the font read-out shows it: four decimals at most, none for a whole size.
QString DimensioneCaratteri(double punti);

}  // namespace stirpo
