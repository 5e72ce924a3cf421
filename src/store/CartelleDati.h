#pragma once
// The data folders below the common data folder CartellaDati ("Old", "Cestino",
// "Testi", "GEDCOM", "SVG", "Oggetti") and below a shared object folder ("Radicario"
// with its own set), and the moves that bring files left in the program's folder into
// them.

#include <QString>

namespace stirpo {

// The folder of the running program (where older releases kept their files).
QString CartellaEseguibile();
// Points CartellaEseguibile elsewhere ("" = the program's own folder again; tests).
void ImpostaCartellaEseguibile(const QString& cartella);

// The common data folder when the setting PathMod is empty: "Radicario" in the user's
// documents folder.
QString CartellaDatiPredefinita();
// The module file the program ships: beside the program, else the one the build made.
QString ModuloDistribuito();
// Start-up: CartellaDati from the setting PathMod (or the default), the folder created
// when missing, and the shipped module file copied there when it is not there yet.
void PreparaCartellaDati();

// Create their folder below CartellaDati when missing and move the matching files of
// the program's folder into it; a taken name gets a new one.
void SpostaInOld();      // "*.Old" and "Old/*.Old", each to a free "(n).old" name
void SpostaInSvg();      // "*.SVG" and "SVG/*.SVG"
void SpostaInGedcom();   // "*.ged" and "GEDCOM/*.ged"
void SpostaInTesti();    // "Testi/*.*"
void SpostaInCestino();  // "Cestino/*.rdb"

// The program's own place of archives: the data folder's "Rdb" folder, made when
// missing. The file window lists it first and the archive dialogs start there.
QString CartellaRdb();

// Creates, each only when missing, "Radicario" below the shared object folder and
// inside it "Old", "Cestino", "Testi", "GEDCOM", "Rdb", "SVG" and "Oggetti".
void CreaCartelleDati(const QString& cartellaOggetti);

}  // namespace stirpo
