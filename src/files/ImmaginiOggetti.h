#pragma once
// Whether a multimedia object's file is a picture that the charts can show: the test
// behind the picture mark (_TPIC) of a person's object.

#include <QString>

namespace stirpo {

// True when the FILE row of the object has one of the picture extensions (bmp, ico,
// wmf, jpg, gif, emf, cur, ani, jpeg, mp3, png, apng, tga, tif, tiff; any case).
// IdOggetto not ending in ")": an object record's ID, whose top-level FILE row is read.
// Ending in ")" (an inline object as a list shows it, "(O3)"): IdOggetto becomes the text
// between its first and last character, and the FILE row read is the one of IdRecord
// under the key Chiave (without its first character when that is not a digit: a row
// code "Y"k or "N"k). No FILE row, or no key, gives False. Reads the open archive.
bool ImmagineVisualizzabile(QString& IdOggetto, const QString& Chiave, const QString& IdRecord);

// The extension test alone, on a file path.
bool EstensioneImmagine(const QString& percorso);

}  // namespace stirpo
