#include "shell/PannelloLaterale.h"

#include <QStringList>
#include <cmath>

namespace stirpo {

namespace {

// The splitter is this wide while the panel shows, twips.
constexpr int kLarghezzaSeparatore = 100;

}  // namespace

int LarghezzaPannello(int larghezza) { return larghezza < kLarghezzaMinimaPannello ? kLarghezzaMinimaPannello : larghezza; }

DisposizionePannello DisponiSchede(const MisurePannello& m) {
    DisposizionePannello d;
    d.inizioPagine = m.fondoSchede + 50;
    if (m.altezza > 900) d.altezzaAlbero = m.altezza - m.fondoSchede - 50;
    d.check1Top = (m.altezza - m.altezzaCheck1) / 2;
    if (m.inCostruzione) return d;
    d.frame1Left = m.larghezza >= 4680 ? (m.larghezza - m.larghezzaFrame1) / 2 : 0;
    if (m.altezza > 4000) {
        d.frame1Altezza = m.altezza - m.fondoSchede - 50;
        d.listView1Altezza = *d.frame1Altezza - 3200;
        d.listView2Altezza = m.altezza - m.fondoSchede - 50;
    } else {
        d.frame1Altezza = 2800;
        d.listView1Altezza = 500;
        d.listView2Altezza = 2800;
    }
    d.listView2Top = d.inizioPagine;
    return d;
}

ColonnePannello ColonneListaPrincipale(int larghezzaPannello, int larghezzaFrame2) {
    ColonnePannello c;
    c.larghezza = LarghezzaPannello(larghezzaPannello);
    c.frame2Left = (c.larghezza - larghezzaFrame2) / 2;
    c.combo1Larghezza = c.larghezza - 200;
    c.colonna2ListView1 = c.larghezza - 1300;
    return c;
}

StatoSeparatore SeparatorePannello(bool pannelloVisibile) {
    return pannelloVisibile ? StatoSeparatore{kLarghezzaSeparatore, 0, 452} : StatoSeparatore{150, 50, 451};
}

std::optional<int> LarghezzaDopoTrascinamento(int larghezza, int spostamento) {
    if (std::abs(spostamento) < kLarghezzaSeparatore) return std::nullopt;
    if (larghezza + spostamento <= 0) return std::nullopt;
    return larghezza + spostamento;
}

std::optional<FlagRicerca> FlagControlliRicerca(int k, bool conRisultati) {
    if (conRisultati) {
        if (k == 0 || k == 1 || k == 6) return FlagRicerca{false, true, true, true, true};
        if (k == 2) return FlagRicerca{true, true, true, true, true};
        if (k >= 3 && k <= 5) return FlagRicerca{false, true, true, false, false};
        if (k >= 7 && k <= 18) return FlagRicerca{false, false, false, true, false};
        if (k == 19) return FlagRicerca{false, false, true, true, false};
        return std::nullopt;
    }
    if (k < 0) return std::nullopt;
    if (k == 0 || k == 1 || k == 6) return FlagRicerca{false, false, false, true, true};
    if (k == 2) return FlagRicerca{true, false, false, true, true};
    return FlagRicerca{false, false, false, true, false};
}

bool OpzioneERestaConRisultati(int k) { return !(k >= 7 && k <= 18); }

bool RicercaPossibile(int k, const QString& testo) { return !testo.isEmpty() || k == 0 || k >= 3; }

bool TagStrutturale(const QString& tag) {
    static const QStringList kStrutturali = {"CHIL", "HUSB", "WIFE", "INDI", "FAM",  "HEAD", "TRLR", "CONT",
                                             "CONC", "SUBN", "FAMS", "FAMC", "NAME", "SEX",  "SUBM"};
    return kStrutturali.contains(tag.trimmed(), Qt::CaseInsensitive);
}

int TestoSuggerimentoPulsante(int pulsante) {
    static constexpr int kTesti[30] = {0,   96,  654, 0,   245, 246, 255, 247, 248, 249, 250, 251, 252, 253, 254,
                                       736, 0,   318, 126, 159, 127, 0,   453, 454, 455, 0,   129, 2778, 0, 0};
    return pulsante >= 0 && pulsante < 30 ? kTesti[pulsante] : 0;
}

}  // namespace stirpo
