#pragma once
// The chart the chart-window tests draw: the test font at 10 points, boxes with the
// dates and places of birth and death only, and a plain ancestor chart of one line.

#include "charts/Condivise.h"
#include "charts/ImpostazioniGrafica.h"
#include "shell/Condivise.h"

#include <QFont>

namespace stirpo::test {

inline void GraficoDiProva() {
    TwipPerUnita = 567;
    NomeCarattere = QStringLiteral("DejaVu Sans");
    DimensioneCarattere = 10;
    CarattereGrassetto = *CarattereCorsivo = false;
    CaratteriComuni()[2] = QFont(NomeCarattere, 10);
    ContenutoCasella = 0;
    for (quint8* m : {&*MostraTitolo, &*MostraProfessione, &*MostraConiuge, &*MostraLuogoMatrimonio, &*MostraDataMatrimonio,
                      &*MostraCausaMorte})
        *m = 0;
    for (quint8* m : {&*MostraDataNascita, &*MostraLuogoNascita, &*MostraDataMorte, &*MostraLuogoMorte}) *m = 1;
    PosizioneGenerazioni = 0;
    LineaAlbero = 0;
    TipoGrafico = 0;
}

}  // namespace stirpo::test
