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

// The charts' settings: kind, generations, box contents, font, placing and output.
void azzeraGrafico() {
    TipoGrafico = {};
    LineaAlbero = {};
    NumeroGenerazioni = {};
    ContenutoCasella = {};
    AltezzaImmagine = {};
    PosizioneImmagine = {};
    MostraTitolo = {};
    MostraProfessione = {};
    MostraConiuge = {};
    MostraLuogoNascita = {};
    MostraDataNascita = {};
    MostraLuogoMatrimonio = {};
    MostraDataMatrimonio = {};
    MostraLuogoMorte = {};
    MostraDataMorte = {};
    MostraCausaMorte = {};
    PosizioneGenerazioni = {};
    NomeCarattere = {};
    DimensioneCarattere = {};
    CarattereGrassetto = {};
    CarattereCorsivo = {};
    CentraOrizzontale = {};
    CentraVerticale = {};
    ConFamiglie = {};
    ConCodice = {};
    AdattaAllaPagina = {};
    AdattaPagina = {};
    GenerazioniPerPagina = {};
    UscitaPowerPoint = {};
    UscitaSvg = {};
}

// The pages of the PowerPoint and SVG charts, and the frame drawn on them.
void azzeraPagine() {
    LarghezzaPaginaPpt = {};
    AltezzaPaginaPpt = {};
    MargineSinistroPpt = {};
    MargineAltoPpt = {};
    CornicePaginaPpt = {};
    CorniceCasellePpt = {};
    UsaColoreFondoPpt = {};
    ColoreFondoPpt = {};
    LarghezzaPaginaSvg = {};
    AltezzaPaginaSvg = {};
    MargineSinistroSvg = {};
    MargineAltoSvg = {};
    CornicePaginaSvg = {};
    CorniceCaselleSvg = {};
    UsaColoreFondoSvg = {};
    ColoreFondoSvg = {};
    MargineCorniceSvg = 0;
    SpessoreCornice = 0;
    IngombroCornice = 0;
}

}  // namespace

void AzzeraCondiviseShell() {
    azzeraProgramma();
    azzeraGrafico();
    azzeraPagine();
    WordDisponibile = false;
    AperturaCaricato = false;
    CartellaScelta = {};
    TwipPerPixel = 15.0f;
}

}  // namespace stirpo
