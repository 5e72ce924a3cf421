#pragma once
// The charts' settings, section "Grafica": kind, generations, box contents, font,
// placing, output and the pages of the PowerPoint and SVG output, one object each, read
// at start-up through the settings registry and written back in the set-up dialog's
// order; the chart scale and font taken from them.

#include "settings/Impostazioni.h"

#include <QFont>
#include <QString>

namespace stirpo {

// One object per setting (settings/Impostazioni.h), defined in ImpostazioniGrafica.cpp
// with its key, default, rule and place in the set-up dialog's write order, in the
// reading order. The values start the run empty or zero; ImpostaRegistoIniziale fills
// them. TipoGrafico and LineaAlbero are the main window's (its tree menu sets them for
// the compact chart it asks for) and are read and written here with the others.
extern Opzione<qint16> NumeroGenerazioni;
extern Opzione<quint8> ContenutoCasella;
extern Opzione<qint16> AltezzaImmagine;
extern Opzione<quint8> PosizioneImmagine;
extern Opzione<quint8> MostraTitolo;
extern Opzione<quint8> MostraProfessione;
extern Opzione<quint8> MostraConiuge;
extern Opzione<quint8> MostraLuogoNascita;
extern Opzione<quint8> MostraDataNascita;
extern Opzione<quint8> MostraLuogoMatrimonio;
extern Opzione<quint8> MostraDataMatrimonio;
extern Opzione<quint8> MostraLuogoMorte;
extern Opzione<quint8> MostraDataMorte;
extern Opzione<quint8> MostraCausaMorte;
extern Opzione<quint8> PosizioneGenerazioni;
extern Opzione<QString> NomeCarattere;
extern Opzione<float> DimensioneCarattere;        // points
extern Opzione<bool> CarattereGrassetto;
extern Opzione<bool> CarattereCorsivo;
extern Opzione<bool> CentraOrizzontale;
extern Opzione<bool> CentraVerticale;
extern Opzione<quint8> ConFamiglie;
extern Opzione<quint8> ConCodice;
extern Opzione<quint8> AdattaAllaPagina;
extern Opzione<quint8> AdattaPagina;
extern Opzione<quint8> GenerazioniPerPagina;
extern Opzione<bool> UscitaPowerPoint;
extern Opzione<bool> UscitaSvg;
extern Opzione<qint32> LarghezzaPaginaPpt;        // twips
extern Opzione<qint32> AltezzaPaginaPpt;
extern Opzione<qint32> MargineSinistroPpt;
extern Opzione<qint32> MargineAltoPpt;
extern Opzione<bool> CornicePaginaPpt;
extern Opzione<bool> CorniceCasellePpt;
extern Opzione<bool> UsaColoreFondoPpt;
extern Opzione<qint32> ColoreFondoPpt;
extern Opzione<qint32> LarghezzaPaginaSvg;
extern Opzione<qint32> AltezzaPaginaSvg;
extern Opzione<qint32> MargineSinistroSvg;
extern Opzione<qint32> MargineAltoSvg;
extern Opzione<bool> CornicePaginaSvg;
extern Opzione<bool> CorniceCaselleSvg;
extern Opzione<bool> UsaColoreFondoSvg;
extern Opzione<qint32> ColoreFondoSvg;

// The procedures of the settings judged by their own rule.
void LeggiCarattereGrafico(const QString& valore);   // NomeCarattere: the Unicode option picks the default
void LeggiUscitaSvg(const QString& valore);          // UscitaSvg, the last of them: also the chart font

// Writes the 46 settings of section "Grafica" in the set-up dialog's order.
inline void SalvaImpostazioniGrafica() { SalvaSezione(SezioneGrafica); }

// The chart and print font of the settings (10 points when no size is set).
QFont CarattereGrafico();

// Sets TwipPerPixel from the screen and the SVG frame and margins from it.
void ImpostaScalaAlbero(bool nonUsato = false);
// The same with a given twips per pixel.
void ImpostaScalaAlberoCon(float twipPerPixel);

// Puts every setting of section "Grafica" back to its start value (tests).
inline void AzzeraImpostazioniGrafica() { AzzeraSezione(SezioneGrafica); }

}  // namespace stirpo
