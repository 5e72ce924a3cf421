#pragma once
// Program-wide variables of the main window and its settings: one variable per setting
// of section "Generale" and the chart kind and line of section "Grafica" (read once at
// start-up, changed by the options dialog and the print set-up), the start-up flags, the
// shared fonts and the chart scale that the SVG and PowerPoint writers share.

#include "files/ImpostazioniOggetti.h"
#include "settings/Impostazioni.h"
#include "store/ImpostazioniArchivio.h"
#include "windows/Attivazione.h"

#include <QFont>
#include <QString>
#include <array>

namespace stirpo {

// The variables start the run empty or zero; ImpostaRegistoIniziale fills them.

// Section "Generale" (the record store holds the language, the start archive, the spouse
// order and the text length; the dates CodiceLocale and ExcelDisponibile; the data files
// the object settings). Each setting is one object, defined with its key, default and
// rule in shell/Impostazioni.cpp.
extern Opzione<quint8> SoloFigliNaturali;
extern Opzione<quint8> SoloGenitoriNaturali;
extern Opzione<QString> ElaboratoreTestiScelto;   // program paths of the auxiliary programs
extern Opzione<QString> ElaboratoreTesti1;
extern Opzione<QString> ElaboratoreTesti2;
extern Opzione<QString> ElaboratoreGrafico;
extern Opzione<QString> ElaboratoreGrafico2;
extern Opzione<QString> ElaboratoreMultimediale;
extern Opzione<QString> ElaboratoreMultimediale2;
extern Opzione<QString> FileSfondo;               // wallpaper picture
extern Opzione<qint32> ColoreSfondo;              // a colour as 0x00BBGGRR, or a system colour 0x800000nn
extern Opzione<float> TwipPerUnita;               // measuring unit in twips
extern Opzione<bool> UsaUnicode;                  // read with the chart settings, before their font
extern Opzione<quint8> NumeroVociCronologia;
extern Opzione<quint8> BloccaCronologia;
extern Opzione<quint8> FinestraIniziale;
extern Opzione<bool> OggiAllaPartenza;
extern Opzione<qint16> EventiCollegati;

// Section "Grafica": the chart kind and line, which the tree menu sets for the compact
// chart it asks for. They and UsaUnicode are defined with the charts' own settings
// (charts/ImpostazioniGrafica.cpp), whose reading and write order they share.
extern Opzione<quint8> TipoGrafico;
extern Opzione<quint8> LineaAlbero;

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
