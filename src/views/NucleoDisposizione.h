#pragma once
// Where the seven relative lists of a nucleus window stand: three columns in proportion
// to the window, computed without any window so that the layout can be checked alone.

#include <QString>
#include <array>
#include <optional>

namespace stirpo {

// The measures of one layout, all in twips. Tops may hold a half.
struct MisureNucleo {
    qint32 M = 0;             // kept free below the lists (caption height + 130)
    qint32 A = 0;             // gap between the lists and the margins
    qint32 B = 0;             // widening term
    qint32 C = 0;             // width of every list
    qint32 D = 0;             // height of every list
    std::array<qint32, 7> sinistra{};
    std::array<double, 7> alto{};
    // The first column's width: C - 1000, none when that is not above 0 (the column
    // then keeps the width it had).
    std::optional<qint32> primaColonna;
    // False when C or D comes out negative: the lists stay where they were.
    bool valida = true;
};

// The layout of a window larghezza × altezza twips (its outer size) whose caption is
// didascalia twips high. Whole measures round halves to the even neighbour; the sums are
// 32-bit, so a wide window does not wrap.
MisureNucleo DisposizioneNucleo(qint32 larghezza, qint32 altezza, qint32 didascalia);

// The guard of the layout: false while another window is being built (kind
// inCostruzione other than 0, or a nucleus window other than row indice, the row given
// as text: "3" is row 3), or while the main window or this window is minimised.
bool NucleoDaDisporre(const QString& riga, int indice, quint8 inCostruzione, bool principaleRidotta,
                      bool finestraRidotta);

}  // namespace stirpo
