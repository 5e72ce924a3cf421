#pragma once
// The charts' settings, section "Grafica": kind, generations, box contents, font,
// placing, output and the pages of the PowerPoint and SVG output, declared here with
// their keys and defaults and read at start-up through the settings registry; writing
// them back in the set-up dialog's order; the chart scale and font taken from them.

#include "settings/Impostazioni.h"

#include <QFont>
#include <QStringList>

namespace stirpo {

// The variables start the run empty or zero; ImpostaRegistoIniziale fills them.
// TipoGrafico and LineaAlbero are the main window's (its tree menu sets them for the
// compact chart it asks for) and are read here with the others.
inline quint8 ContenutoCasella;
inline qint16 NumeroGenerazioni;
inline qint16 AltezzaImmagine;
inline quint8 PosizioneImmagine;
inline quint8 MostraTitolo;
inline quint8 MostraProfessione;
inline quint8 MostraConiuge;
inline quint8 MostraLuogoNascita;
inline quint8 MostraDataNascita;
inline quint8 MostraLuogoMatrimonio;
inline quint8 MostraDataMatrimonio;
inline quint8 MostraLuogoMorte;
inline quint8 MostraDataMorte;
inline quint8 MostraCausaMorte;
inline quint8 PosizioneGenerazioni;
inline QString NomeCarattere;
inline float DimensioneCarattere;                 // points
inline bool CarattereGrassetto;
inline bool CarattereCorsivo;
inline bool CentraOrizzontale;
inline bool CentraVerticale;
inline quint8 ConFamiglie;
inline quint8 ConCodice;
inline quint8 AdattaAllaPagina;
inline quint8 AdattaPagina;
inline quint8 GenerazioniPerPagina;
inline bool UscitaPowerPoint;
inline bool UscitaSvg;
inline qint32 LarghezzaPaginaPpt;                 // twips
inline qint32 AltezzaPaginaPpt;
inline qint32 MargineSinistroPpt;
inline qint32 MargineAltoPpt;
inline bool CornicePaginaPpt;
inline bool CorniceCasellePpt;
inline bool UsaColoreFondoPpt;
inline qint32 ColoreFondoPpt;
inline qint32 LarghezzaPaginaSvg;
inline qint32 AltezzaPaginaSvg;
inline qint32 MargineSinistroSvg;
inline qint32 MargineAltoSvg;
inline bool CornicePaginaSvg;
inline bool CorniceCaselleSvg;
inline bool UsaColoreFondoSvg;
inline qint32 ColoreFondoSvg;

// The procedures of the settings judged by their own rule.
void LeggiCarattereGrafico(const QString& valore);   // NomeCarattere: the Unicode option picks the default
void LeggiUscitaSvg(const QString& valore);          // UscitaSvg, the last of them: also the chart font

// The rows of section "Grafica" (the Unicode option of section "Generale" is read among
// them, before the font that depends on it).
QVector<Impostazione> RigheImpostazioniGrafica();
// The pages of the PowerPoint and SVG output.
QVector<Impostazione> RighePagineGrafica();

inline const RegistraImpostazioni ImpostazioniGrafica{FaseLettura::Grafica, RigheImpostazioniGrafica()};
inline const RegistraImpostazioni ImpostazioniPagineGrafica{FaseLettura::Pagine, RighePagineGrafica()};

// The keys of section "Grafica" in the order they are written.
const QStringList& ChiaviGrafica();

// Writes the 46 chart settings from their variables, each through SalvaImpostazione.
void SalvaImpostazioniGrafica();

// The chart and print font of the settings (10 points when no size is set).
QFont CarattereGrafico();

// Sets TwipPerPixel from the screen and the SVG frame and margins from it.
void ImpostaScalaAlbero(bool nonUsato = false);
// The same with a given twips per pixel.
void ImpostaScalaAlberoCon(float twipPerPixel);

// Puts every variable above back to its start value (tests).
void AzzeraImpostazioniGrafica();

}  // namespace stirpo
