#pragma once
// Measuring units and chart scales: the unit's short name, the preview sliders kept in
// step when the unit changes, and the frame and margin sizes of the chart writers.

#include <QString>
#include <vector>

namespace stirpo {

// " cm", " mm", " in" or " in/100" for 567, 56.7, 1440 and 14.4 twips per unit (compared
// as single precision); "" for any other value.
QString NomeUnita(float twipPerUnita);

// A preview slider's measures, in user units.
struct CursoreAnteprima {
    int grande = 0;           // large change
    int piccolo = 0;          // small change
    int massimo = 0;
    int valore = 0;
    int inizioSelezione = 0;
    int lunghezzaSelezione = 0;
};

// Rescales one slider by the factor new twips per unit / old twips per unit.
void ScalaCursore(CursoreAnteprima& c, float fattore);

// A chart preview with its two sliders (1 horizontal, 2 vertical).
class AnteprimaConCursori {
public:
    virtual ~AnteprimaConCursori() = default;
    // While suspended the preview's slider handlers ignore changes.
    virtual void SospendiCursori(bool sospesi) = 0;
    virtual CursoreAnteprima LeggiCursore(int numero) const = 0;
    virtual void ScriviCursore(int numero, const CursoreAnteprima& c) = 0;
};

inline quint8 AnteprimeAperte = 0;                 // 1 once a preview exists
// pending: the chart previews' table comes with the charts; each open preview registers
// itself here and removes itself when it closes.
inline std::vector<AnteprimaConCursori*> AnteprimeInUso;

// Rescales the sliders of every open preview by the factor.
void ScalaScorrimentoAnteprime(float fattore);

// Sets TwipPerPixel from the screen and the SVG frame and margins from it.
void ImpostaScalaAlbero(bool nonUsato = false);
// The same with a given twips per pixel.
void ImpostaScalaAlberoCon(float twipPerPixel);
// Twips per pixel across of the primary screen (15 without a screen).
float TwipPerPixelSchermo();

}  // namespace stirpo
