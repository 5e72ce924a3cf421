#pragma once
// Charts written as PowerPoint presentations (.pptx). Two passes per chart: the prepare
// pass moves the boxes onto the slides (margins and centring) before the connectors are
// computed; the write pass cuts the chart into a grid of slides, each with its page
// frame, the box texts and pictures that fall on it and its connector lines. All the
// charts of one chart command go into one presentation, which is saved (the user chooses
// the file) and opened in the program of .pptx files after the last chart.

#include "charts/layout/Disposizione.h"
#include "platform/ppt/Costruttore.h"

#include <functional>
#include <memory>

namespace stirpo {

// The centring shifts of the current chart, page margin included (twips; 0 when not
// applied).
inline qint32 SpostamentoXPpt = 0;
inline qint32 SpostamentoYPpt = 0;

class LavoroLungo;

// Both passes (the values by reference, as the layouts hold them). The write pass paces
// its progress by Lavoro, the chart command's long job, when given, else by its own clock.
void EsportaPowerPoint(bool Prepara, qint32 UltimaCasella, qint32& AltezzaGrafico, qint32& LarghezzaGrafico,
                       const TabellaLinee& Linee, bool AlberoMultiplo, qint32& ContaGrafici, bool UltimoGrafico,
                       LavoroLungo* Lavoro = nullptr);

// Saves and opens the presentation still being built, if any: the save dialog proposes
// the chart root's ID + ".pptx" in the data folder; cancelling writes nothing. False when
// the file could not be written (reported).
bool ConcludiPowerPoint();

// A presentation is being built.
bool PresentazioneAperta();

// Where the write pass draws: a builder of the presentation by default; tests put a
// recording destination here.
using FabbricaDestinazionePpt = std::function<std::unique_ptr<DestinazionePpt>()>;
void ImpostaFabbricaPpt(FabbricaDestinazionePpt fabbrica);

// The last file written (tests and the bench).
QString UltimoFilePpt();
// Forgets the presentation, the shifts and the destination (tests).
void AzzeraEsportaPowerPoint();

}  // namespace stirpo
