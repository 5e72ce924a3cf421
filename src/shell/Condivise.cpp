#include "shell/Condivise.h"

namespace stirpo {

std::array<QFont, 3>& CaratteriComuni() {
    // Made on first use: a font needs the application's font database.
    static std::array<QFont, 3> caratteri;
    return caratteri;
}

namespace {

// The program's settings: archive, lists, helper programs, background, units, history,
// start-up and objects.
void azzeraProgramma() {
    ArchivioPredefinito = {};
    OrdineListe = {};
    SoloFigliNaturali = {};
    SoloGenitoriNaturali = {};
    ElaboratoreTestiScelto = {};
    ElaboratoreTesti1 = {};
    ElaboratoreTesti2 = {};
    ElaboratoreGrafico = {};
    ElaboratoreGrafico2 = {};
    ElaboratoreMultimediale = {};
    ElaboratoreMultimediale2 = {};
    FileSfondo = {};
    ColoreSfondo = {};
    TwipPerUnita = {};
    UsaUnicode = {};
    NumeroVociCronologia = {};
    BloccaCronologia = {};
    FinestraIniziale = {};
    OggiAllaPartenza = {};
    EventiCollegati = {};
    CartellaOggetti = {};
    OpzioneCopiaOggetti = {};
    EliminaOriginali = {};
}

// The chart kind and line, and the frame drawn on the SVG pages.
void azzeraGrafico() {
    TipoGrafico = {};
    LineaAlbero = {};
    MargineCorniceSvg = 0;
    SpessoreCornice = 0;
    IngombroCornice = 0;
}

}  // namespace

void AzzeraCondiviseShell() {
    azzeraProgramma();
    azzeraGrafico();
    WordDisponibile = false;
    AperturaCaricato = false;
    CartellaScelta = {};
    TwipPerPixel = 15.0f;
}

}  // namespace stirpo
