#include "store/Apertura.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/Finestre.h"
#include "store/Servizi.h"
#include "support/FinestreFinte.h"
#include "support/StoreFixture.h"
#include "windows/Apertura.h"
#include "windows/Attivazione.h"
#include "windows/Condivise.h"
#include "windows/Finestre.h"
#include "windows/Pila.h"

#include <memory>
#include <stdexcept>

using namespace stirpo;
using namespace stirpo::test;

namespace {

using NucleoFinto2 = VistaFinta<NucleoFinto>;

class Finestre : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
    }
};

// ---- Tables --------------------------------------------------------------------

TEST(TabellaFinestre, RowsAreReusedAndGrowWithoutLimit) {
    TabellaFinestre<FinestraNucleo, CampiPrincipale> t;
    NucleoFinto a, b, c;
    EXPECT_EQ(t.aperta, 0);
    {
        RigaRegistrata<FinestraNucleo, CampiPrincipale> r(t, &a, "x.rdb", {"I1", 1});
        EXPECT_EQ(r.Riga(), 0);
        EXPECT_EQ(t.aperta, 1);
    }
    EXPECT_EQ(t.Righe(), 1);
    EXPECT_FALSE(t.InUso(0));
    EXPECT_EQ(t.Finestra(0), nullptr);
    EXPECT_EQ(t.aperta, 1);                           // never cleared

    RigaRegistrata<FinestraNucleo, CampiPrincipale> r0(t, &a, "x.rdb", {"I2", 1});
    EXPECT_EQ(r0.Riga(), 0);                          // row 0 reused
    EXPECT_EQ(t.Voce(0)->campi.persona, "I2");
    auto r1 = std::make_unique<RigaRegistrata<FinestraNucleo, CampiPrincipale>>(t, &b, "x.rdb", CampiPrincipale{});
    auto r2 = std::make_unique<RigaRegistrata<FinestraNucleo, CampiPrincipale>>(t, &c, "x.rdb", CampiPrincipale{});
    EXPECT_EQ(r2->Riga(), 2);
    r1.reset();
    RigaRegistrata<FinestraNucleo, CampiPrincipale> r1bis(t, &b, "x.rdb", {});
    EXPECT_EQ(r1bis.Riga(), 1);                       // the free row between rows in use
    RigaRegistrata<FinestraNucleo, CampiPrincipale> r3(t, &c, "x.rdb", {});
    EXPECT_EQ(r3.Riga(), 3);                          // all in use: appended

    std::vector<std::unique_ptr<RigaRegistrata<FinestraNucleo, CampiPrincipale>>> molte;
    for (int i = 0; i < 300; ++i)
        molte.push_back(std::make_unique<RigaRegistrata<FinestraNucleo, CampiPrincipale>>(t, &a, "x.rdb", CampiPrincipale{}));
    EXPECT_EQ(molte.back()->Riga(), 303);             // past 255
    EXPECT_EQ(t.Finestra(303), &a);
}

// ---- Registrations ---------------------------------------------------------------

TEST_F(Finestre, AWindowDestroyedWithoutItsUnloadLeavesNoEntry) {
    AlberoFinto albero;
    ElencoFinto elenco;
    EditorFinto editor;
    {
        RigaAlbero riga(FinestreAlbero, &albero, ArchivioCorrente, {41, "I1"});
        RegistrazioneElenco elencoReg(4, &elenco);
        StatoElenchi[4] = 1;
        RegistrazioneEditor editorReg(9, &editor);
        PresenzaPila pila;
        pila.Entra(Editor(TipoRecord::Indi), false);
        EXPECT_EQ(AlberoAttivo(), &albero);
        EXPECT_EQ(ElencoCaricato(4), &elenco);
        EXPECT_EQ(EditorInCima(), &editor);
        EXPECT_TRUE(EditorAperto[9]);
        EXPECT_TRUE(EditorInCorso);
    }
    EXPECT_FALSE(FinestreAlbero.InUso(0));
    EXPECT_EQ(AlberoAttivo(), nullptr);
    EXPECT_EQ(FormSelHORS[4], nullptr);
    EXPECT_EQ(StatoElenchi[4], 0);
    EXPECT_TRUE(FormEditor.empty());
    EXPECT_FALSE(EditorAperto[9]);
    EXPECT_TRUE(PilaFinestre.empty());
    EXPECT_FALSE(EditorInCorso);
}

TEST_F(Finestre, EditorsLeaveFormEditorInAnyOrder) {
    EditorFinto a, b, c;
    auto ra = std::make_unique<RegistrazioneEditor>(9, &a);
    auto rb = std::make_unique<RegistrazioneEditor>(10, &b);
    RegistrazioneEditor rc(9, &c);
    EXPECT_EQ(FormEditor, (std::vector<FinestraEditor*>{&a, &b, &c}));
    rb.reset();
    EXPECT_EQ(FormEditor, (std::vector<FinestraEditor*>{&a, &c}));
    EXPECT_FALSE(EditorAperto[10]);
    TogliUltimaFinestra();
    EXPECT_EQ(FormEditor, (std::vector<FinestraEditor*>{&a}));
    ra.reset();
    EXPECT_TRUE(FormEditor.empty());
    TogliUltimaFinestra();                            // nothing on an empty array
    EXPECT_TRUE(FormEditor.empty());
    RegistrazioneEditor tags(11, nullptr);           // the tag dictionary: flag only
    EXPECT_TRUE(EditorAperto[11]);
    EXPECT_TRUE(FormEditor.empty());
}

// A file window with no rows: only its place in FinestraFiles counts here.
struct FileVuoto : FinestraFile {
    int NumeroRighe() const override { return 0; }
    QString NomeRiga(int) const override { return {}; }
    QString CartellaRiga(int) const override { return {}; }
    bool RigaSelezionata(int) const override { return false; }
    QString Didascalia() const override { return {}; }
    void ImpostaDidascalia(const QString&) override {}
};

// A window slot with one registration kind: the newest registration holds it, an older
// one that goes leaves the newer window in place, and the slot is empty once both went.
template <typename Registrazione, typename Finestra>
void ControllaSlot(Finestra*& slot, Finestra* primo, Finestra* secondo) {
    {
        auto vecchia = std::make_unique<Registrazione>(primo);
        EXPECT_EQ(slot, primo);
        Registrazione nuova(secondo);
        EXPECT_EQ(slot, secondo);
        vecchia.reset();
        EXPECT_EQ(slot, secondo);
    }
    EXPECT_EQ(slot, nullptr);
}

TEST_F(Finestre, TheMainAndFileSlotsHoldTheNewestAndEmptyWhenItGoes) {
    PrincipaleFinto domo1, domo2;
    ControllaSlot<RegistrazionePrincipale, FinestraPrincipale>(FinestraDomo, &domo1, &domo2);
    FileVuoto file1, file2;
    ControllaSlot<RegistrazioneFile, FinestraFile>(FinestraFiles, &file1, &file2);
}

// ---- Opening by kind ---------------------------------------------------------------

// A stand-in for an editor form: registers as the bases do and, while "shown", records
// the stack and the editor array as they are.
struct EditorProva : EditorFinto {
    RegistrazioneEditor registrazione;
    PresenzaPila pila;
    explicit EditorProva(int tipo) : registrazione(tipo, this) {
        genere = Editor(tipo);
        pila.Entra(genere, false);
    }
};

TEST_F(Finestre, OpeningKindNineThroughTheOpenerTable) {
    std::vector<VocePila> mostrata;
    size_t editori = 0;
    Apritori()[9] = [&] {
        EditorProva f(9);
        mostrata = PilaFinestre;
        editori = FormEditor.size();
        return EsitoFinestra{};
    };
    // The caller: an editor with a list window over it, from which the individual is opened.
    PresenzaPila sotto, elenco;
    FormAttiva = Vista::Principale;
    ImpostaTipoSelettore(1);
    sotto.Entra(Editor(TipoRecord::Sour), false);
    TipoRecordCorrente = 9;
    CambiaSelezione({.tag = "SOUR"});
    elenco.Entra(Elenco(TipoRecord::Indi), true);
    CambiaSelezione({.tag = "INDI"});
    InContesto = true;
    ChiaveCollegamento = Variante(qlonglong(20000000));
    TagCollegamento = "ASSO";
    const std::vector<VocePila> prima = PilaFinestre;

    ApriFinestraRecord(TipoRecord::Indi, {});

    EXPECT_EQ(EsitoAnnullato, 0);
    ASSERT_EQ(mostrata.size(), 3u);
    EXPECT_EQ(editori, 1u);
    const VocePila& e = mostrata[2];
    EXPECT_EQ(e.genere, Editor(TipoRecord::Indi));
    EXPECT_FALSE(e.elenco);
    EXPECT_EQ(e.tipoRecord, std::optional<quint8>(9));   // the list window's kind
    EXPECT_EQ(e.chiamante, Elenco(TipoRecord::Indi));
    EXPECT_EQ(e.selezione.tag, "INDI");
    EXPECT_EQ(e.tipoSelettore, std::optional<quint8>(9));  // set by the opening
    EXPECT_TRUE(mostrata[1].inContesto);
    EXPECT_EQ(mostrata[1].chiaveCollegamento.toLongLong(), 20000000);
    EXPECT_EQ(mostrata[1].tagCollegamento, "ASSO");

    // Closed: the list window's context is back, its kind in TipoSelettore; the tag is
    // the one the list window was opened with, the link context the one it had when it
    // opened the editor.
    EXPECT_TRUE(FormEditor.empty());
    EXPECT_FALSE(EditorAperto[9]);
    ASSERT_EQ(PilaFinestre.size(), 2u);
    EXPECT_EQ(TipoRecordCorrente, 9);
    EXPECT_EQ(TipoSelettore, 9);
    EXPECT_EQ(FormAttiva, Editor(TipoRecord::Sour));
    EXPECT_EQ(TagCorrente, "SOUR");
    EXPECT_TRUE(InContesto);
    EXPECT_EQ(ChiaveCollegamento.toLongLong(), 20000000);
    EXPECT_EQ(TagCollegamento, "ASSO");
    EXPECT_EQ(PilaFinestre[0].genere, prima[0].genere);
    EXPECT_EQ(PilaFinestre[1].tipoRecord, prima[1].tipoRecord);
}

TEST_F(Finestre, TwoEditorsOpenTheNewOneIsTheThird) {
    size_t posizione = 0;
    Apritori()[9] = [&] {
        EditorProva f(9);
        posizione = FormEditor.size();
        return EsitoFinestra{};
    };
    EditorProva a(10), b(0);
    ApriFinestraRecord(TipoRecord::Indi, {});
    EXPECT_EQ(posizione, 3u);
    EXPECT_EQ(FormEditor.size(), 2u);
}

TEST_F(Finestre, AKindWithoutAnOpenerIsNotAvailable) {
    ImpostaTipoSelettore(3);
    ApriFinestraRecord(TipoRecord::Group, {});
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_EQ(TipoSelettore, 8);
    ASSERT_EQ(ui->messageNumbers(), QVector<int>{9601});
    EXPECT_TRUE(ui->messages[0].text.contains("fmGroup"));
}

TEST_F(Finestre, AnUnknownKindOpensNothing) {
    int aperture = 0;
    for (auto& a : Apritori()) a = [&] { ++aperture; return EsitoFinestra{}; };
    ImpostaTipoSelettore(3);
    ApriFinestraRecord(TipoRecord::Tipo(16), {});
    ApriFinestraRecord(TipoRecord::Tipo(-1), {});
    EXPECT_EQ(aperture, 0);
    EXPECT_EQ(TipoSelettore, 3);
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(Finestre, AnOpenerThatThrowsIsReportedAndLeavesNoEntry) {
    Apritori()[4] = []() -> EsitoFinestra {
        EditorProva f(4);
        throw std::runtime_error("rotto");
    };
    ApriFinestraRecord(TipoRecord::Even, {});
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{59});
    EXPECT_TRUE(ui->messages[0].text.contains("ApriFinestraRecord"));
    EXPECT_TRUE(FormEditor.empty());
    EXPECT_FALSE(EditorAperto[4]);
    EXPECT_TRUE(PilaFinestre.empty());
}

TEST_F(Finestre, NoArchiveNoOpening) {
    int aperture = 0;
    Apritori()[9] = [&] { ++aperture; return EsitoFinestra{}; };
    ArchivioCorrente = env.path("manca.rdb");
    DbArchivio.reset();
    ImpostaTipoSelettore(2);
    ApriFinestraRecord(TipoRecord::Indi, {});
    EXPECT_EQ(aperture, 0);
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_EQ(TipoSelettore, 2);
}

// What the window decided reaches the shared flags; what it left undecided leaves them as
// they are (a step inside the window may have set them). The returned outcome is the
// window's own, never read back from the flags: undecided, it is done, the archive changed
// (it was opened anew for the window) and no refresh of the caller.
TEST_F(Finestre, TheOpenersOutcomeReachesTheSharedFlagsAndComesBack) {
    struct Caso {
        const char* nome;
        EsitoFinestra esito;       // what the opener hands back
        quint8 annullatoPrima;     // EsitoAnnullato left by a step while the window is open
        quint8 modificatoPrima;    // ArchivioModificato while the window is open
        quint8 annullatoDopo, modificatoDopo;  // the flags afterwards
        quint8 annullato, modificato;          // returned
        bool aggiorna;                         // returned
    };
    const Caso casi[] = {
        {"nothing decided", {}, 0, 1, 0, 1, 0, 1, false},
        {"nothing decided over flags a step left", {}, 1, 0, 1, 0, 0, 1, false},
        {"cancelled", {.annullato = 1}, 0, 0, 1, 0, 1, 1, false},
        {"saved and changed", {.annullato = 0, .modificato = 1, .aggiorna = true}, 1, 0, 0, 1, 0, 1, true},
        {"closed unchanged over a change below", {.modificato = 0, .aggiorna = false}, 0, 1, 0, 0, 0, 0, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Apritori()[2] = [&] {
            EsitoAnnullato = c.annullatoPrima;
            ArchivioModificato = c.modificatoPrima;
            EsitoFinestra e = c.esito;
            e.id = "N4";
            return e;
        };
        const EsitoFinestra esito = ApriFinestraRecord(TipoRecord::Note, {});
        EXPECT_EQ(EsitoAnnullato, c.annullatoDopo);
        EXPECT_EQ(ArchivioModificato, c.modificatoDopo);
        EXPECT_EQ(esito.annullato, c.annullato);
        EXPECT_EQ(esito.modificato, c.modificato);
        EXPECT_EQ(esito.aggiorna, c.aggiorna);
        EXPECT_EQ(esito.Annullato(), c.annullato == 1);
        EXPECT_EQ(esito.Salvato(), c.annullato == 0);
        EXPECT_EQ(esito.id, "N4");
    }
}

TEST_F(Finestre, AKindWithoutAnOpenerHandsBackCancelled) {
    const EsitoFinestra esito = ApriFinestraRecord(TipoRecord::Group, {});
    EXPECT_TRUE(esito.Annullato());
    EXPECT_FALSE(esito.Salvato());
    EXPECT_TRUE(esito.id.isEmpty());
}

// ---- The active window ---------------------------------------------------------------

class Attivazione : public Finestre {
protected:
    void SetUp() override {
        Finestre::SetUp();
        FinestraDomo = &domo;
    }
    PrincipaleFinto domo;
};

TEST_F(Attivazione, ClosingTheOnlyViewWithTheSearchTabSelected) {
    domo.scheda = 1;
    domo.pulsanti = {{18, true}, {19, true}};
    VistaFinta<AlberoFinto> albero;
    {
        RigaAlbero riga(FinestreAlbero, &albero, ArchivioCorrente, {41, "I1"});
        TipoFinestraAttiva = 2;
    }
    AttivaFinestraSuccessiva();
    EXPECT_EQ(TipoFinestraAttiva, 4);
    EXPECT_FALSE(domo.pulsanti[18]);
    EXPECT_FALSE(domo.pulsanti[19]);
    EXPECT_EQ(domo.diario.last(), "fuoco 4");
    EXPECT_EQ(albero.fuochi, 0);
}

TEST_F(Attivazione, ClosingATreeActivatesTheFirstReport) {
    VistaFinta<AlberoFinto> albero;
    VistaFinta<RelazioneFinta> r0, r1, r2;
    RigaRelazione a(FinestreRelazione, &r0, ArchivioCorrente, {});
    RigaRelazione b(FinestreRelazione, &r1, ArchivioCorrente, {});
    RigaRelazione c(FinestreRelazione, &r2, ArchivioCorrente, {});
    a.Rilascia();
    IndiceRelazione = 2;
    {
        RigaAlbero riga(FinestreAlbero, &albero, ArchivioCorrente, {42, "F1"});
    }
    AttivaFinestraSuccessiva();
    EXPECT_EQ(TipoFinestraAttiva, 3);
    EXPECT_EQ(IndiceRelazione, 1);
    EXPECT_EQ(r1.fuochi, 1);
    EXPECT_EQ(r2.fuochi, 0);
    EXPECT_TRUE(domo.diario.isEmpty());              // the record buttons stay
}

TEST_F(Attivazione, TheSidePanelTabsGiveTheActiveKind) {
    const std::pair<int, int> casi[] = {{0, 6}, {1, 4}, {2, 7}};
    for (const auto& [scheda, tipo] : casi) {
        domo.scheda = scheda;
        AttivaFinestraSuccessiva();
        EXPECT_EQ(TipoFinestraAttiva, tipo) << scheda;
    }
}

TEST_F(Attivazione, FocusSkipsAControlThatCannotTakeIt) {
    TipoFinestraAttiva = 6;
    RipristinaFuoco();
    EXPECT_EQ(domo.diario, QStringList{"fuoco 6"});
    domo.diario.clear();
    domo.senzaFuoco = {6};
    RipristinaFuoco();
    EXPECT_EQ(domo.diario, QStringList{"fuoco 4"});
    domo.diario.clear();
    domo.pannelliNascosti = {4};
    RipristinaFuoco();                                // nothing that can take it: no error
    EXPECT_TRUE(domo.diario.isEmpty());

    TipoFinestraAttiva = 1;
    VistaFinta<NucleoFinto> nucleo;
    nucleo.abilitata = false;
    RigaPrincipale riga(FinestrePrincipali, &nucleo, ArchivioCorrente, {});
    RipristinaFuoco();
    EXPECT_EQ(nucleo.fuochi, 0);                      // a disabled nucleus window
    nucleo.abilitata = true;
    RipristinaFuoco();
    EXPECT_EQ(nucleo.fuochi, 1);
}

TEST_F(Attivazione, BusyStateAndRecordButtons) {
    struct Ausiliaria : FinestraAusiliaria {
        QVector<bool> stati;
        void Abilita(bool a) override { stati << a; }
    } stampa;
    FinestraImpostaStampa = &stampa;
    TipoFinestraAttiva = 7;
    ImpostaAttesa(true);
    EXPECT_FALSE(domo.abilitata);
    const int yieldsPrima = ui->yields;
    ImpostaAttesa(false);
    EXPECT_TRUE(domo.abilitata);
    EXPECT_EQ(stampa.stati, (QVector<bool>{false, true}));
    EXPECT_EQ(domo.diario, (QStringList{"abilita 0", "abilita 1", "fuoco 7"}));
    EXPECT_EQ(ui->yields, yieldsPrima + 1);

    domo.diario.clear();
    DisabilitaPulsantiRecord();
    EXPECT_EQ(domo.diario, (QStringList{"menu 0 0", "menu 1 0", "menu 2 0", "menu 3 0", "pulsante 18 0",
                                        "pulsante 19 0", "pannello 3 "}));
}

TEST_F(Attivazione, LayingOutEveryViewInUse) {
    VistaFinta<NucleoFinto> n0, n1;
    VistaFinta<AlberoFinto> a0;
    RigaPrincipale r0(FinestrePrincipali, &n0, ArchivioCorrente, {});
    RigaPrincipale r1(FinestrePrincipali, &n1, ArchivioCorrente, {});
    RigaAlbero ra(FinestreAlbero, &a0, ArchivioCorrente, {});
    r0.Rilascia();
    FinestraInCostruzione = 2;
    const int yieldsPrima = ui->yields;
    AggiornaFinestreAperte();
    EXPECT_EQ(FinestraInCostruzione, 0);
    EXPECT_EQ(n0.disposizioni, 0);
    EXPECT_EQ(n1.disposizioni, 1);
    EXPECT_EQ(a0.disposizioni, 1);
    EXPECT_EQ(ui->yields, yieldsPrima + 1 + 2 + 1);   // once, then after every row
}

TEST_F(Attivazione, RebuildingTheActiveTree) {
    struct AlberoContato : AlberoFinto {
        int svuotato = 0;
        void Svuota() override { ++svuotato; }
    } albero, grafico;
    RigaAlbero r0(FinestreAlbero, &grafico, ArchivioCorrente, {2, "I1"});
    RigaAlbero r1(FinestreAlbero, &albero, ArchivioCorrente, {41, "I7"});
    NodoAlberoGenerale = "I7";
    CambiaSelezione({.id = "I1"});
    IndiceAlbero = 0;
    TipoFinestraAttiva = 2;
    AggiornaAlberoCorrente();
    EXPECT_EQ(grafico.svuotato, 1);
    EXPECT_EQ(IdCorrente, "I1");                      // a chart view is only emptied
    IndiceAlbero = 1;
    AggiornaAlberoCorrente();
    EXPECT_EQ(albero.svuotato, 1);
    EXPECT_EQ(IdCorrente, "I7");
    EXPECT_EQ(IndiceLavoro, 1);

    int riempito = 0;
    Servizi().AlberoGeneraleRiempi = [&] { ++riempito; };
    TipoFinestraAttiva = 6;
    AggiornaAlberoCorrente();
    EXPECT_EQ(riempito, 1);
}

}  // namespace
