#pragma once
// Program-wide variables of the main window and its settings: one variable per setting
// of section "Generale" and the chart kind and line of section "Grafica" (read once at
// start-up, changed by the options dialog and the print set-up), the start-up flags, the
// shared fonts and the chart scale that the SVG and PowerPoint writers share.

#include "files/ImpostazioniOggetti.h"
#include "store/ImpostazioniArchivio.h"
#include "windows/Attivazione.h"

#include <QFont>
#include <QString>
#include <array>

namespace stirpo {

// The variables start the run empty or zero; ImpostaRegistoIniziale fills them.

// Section "Generale" (the record store holds the language, the start archive, the spouse
// order and the text length; the dates CodiceLocale and ExcelDisponibile; the data files
// the object settings).
inline quint8 SoloFigliNaturali;
inline quint8 SoloGenitoriNaturali;
inline QString ElaboratoreTestiScelto;            // program paths of the auxiliary programs
inline QString ElaboratoreTesti1;
inline QString ElaboratoreTesti2;
inline QString ElaboratoreGrafico;
inline QString ElaboratoreGrafico2;
inline QString ElaboratoreMultimediale;
inline QString ElaboratoreMultimediale2;
inline QString FileSfondo;                        // wallpaper picture
inline qint32 ColoreSfondo;                       // a colour as 0x00BBGGRR, or a system colour 0x800000nn
inline float TwipPerUnita;                        // measuring unit in twips
inline bool UsaUnicode;
inline quint8 NumeroVociCronologia;
inline quint8 BloccaCronologia;
inline quint8 FinestraIniziale;
inline bool OggiAllaPartenza;
inline qint16 EventiCollegati;

// Section "Grafica": the chart kind and line, which the tree menu sets for the compact
// chart it asks for. The other chart settings are the charts' own
// (charts/ImpostazioniGrafica.h).
inline quint8 TipoGrafico;
inline quint8 LineaAlbero;

// Start-up.
inline bool WordDisponibile = false;              // spelling check
// AperturaCaricato (the opening window is shown) is the window core's, which reads it.
inline QString CartellaScelta;                    // the folder of the last folder choice ("" = none)

// Chart scale shared by the SVG and PowerPoint writers and the print set-up.
inline float TwipPerPixel = 15.0f;
inline qint32 MargineCorniceSvg = 0;              // twips from the page edge to the frame
inline qint32 SpessoreCornice = 0;                // twips
inline qint32 IngombroCornice = 0;                // their sum

// The shared fonts: 0 interface, 1 text of rich-text boxes, 2 chart and print.
std::array<QFont, 3>& CaratteriComuni();

// Puts every variable above back to its start value (tests).
void AzzeraCondiviseShell();

}  // namespace stirpo
