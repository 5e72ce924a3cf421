#include "store/Apertura.h"
#include "store/TipiFinestre.h"
#include "support/StoreFixture.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/Pila.h"

#include <array>
#include <optional>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class AperturaFinestra : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        prima_ = Apritori();
    }
    void TearDown() override {
        Apritori() = prima_;
        StoreFixture::TearDown();
    }

private:
    std::array<Apritore, 16> prima_;
};

// The opener gets the value exactly as its caller gave it, and the opening writes none of
// it into the shared selection: neither while the window is open nor after it closed.
TEST_F(AperturaFinestra, TheValueGoesAsGivenAndTheSelectionStaysAsItWas) {
    struct Caso {
        const char* nome;
        Apertura data;
    };
    const Caso casi[] = {
        {"a record from an editor", {.modo = ModoFinestra::Record, .id = "N4", .tag = "NOTE", .chiamante = TipoRecord::Indi}},
        {"a new record from the menus", {.modo = ModoFinestra::Nuovo, .id = "I2", .tag = "INDI", .chiamante = -1}},
        {"a new row", {.modo = ModoFinestra::NuovaRiga, .id = "F2", .tag = "FAM", .chiamante = TipoRecord::Fam}},
        {"a field in context", {.modo = ModoFinestra::Campo, .id = "S1", .tag = "SOUR", .chiamante = TipoRecord::Group}},
        {"an empty ID stays empty", {.modo = ModoFinestra::Record, .id = QString(), .tag = QString(), .chiamante = -1}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::optional<Apertura> ricevuta;
        QString idDentro, tagDentro;
        Apritori()[TipoRecord::Note] = [&](const Apertura& a) {
            ricevuta = a;
            idDentro = IdCorrente;
            tagDentro = TagCorrente;
            return EsitoFinestra{.annullato = 0};
        };
        CambiaSelezione({.id = "I9", .tag = "INDI"});
        PresenzaPila editore;
        editore.Entra(Editor(TipoRecord::Fam), false);
        const EsitoFinestra esito = ApriFinestraRecord(TipoRecord::Note, c.data);
        ASSERT_TRUE(ricevuta.has_value());
        EXPECT_EQ(ricevuta->modo, c.data.modo);
        EXPECT_EQ(ricevuta->id, c.data.id);
        EXPECT_EQ(ricevuta->tag, c.data.tag);
        EXPECT_EQ(ricevuta->chiamante, c.data.chiamante);
        // The window on top of the stack does not stand in for the caller the value names.
        EXPECT_EQ(ricevuta->DaFinestra(TipoRecord::Fam), c.data.chiamante == TipoRecord::Fam);
        EXPECT_EQ(idDentro, "I9");
        EXPECT_EQ(tagDentro, "INDI");
        EXPECT_EQ(IdCorrente, "I9");
        EXPECT_EQ(TagCorrente, "INDI");
        EXPECT_TRUE(esito.Salvato());
    }
}

// Each kind reaches its own opener, and the opened window finds its kind as the selector.
TEST_F(AperturaFinestra, EachKindReachesItsOwnOpener) {
    std::array<int, kTipiFinestra> aperture{};
    std::array<int, kTipiFinestra> selettore{};
    for (int k = 0; k < kTipiFinestra; ++k)
        Apritori()[size_t(k)] = [&, k](const Apertura&) {
            ++aperture[size_t(k)];
            selettore[size_t(k)] = TipoSelettore;
            return EsitoFinestra{};
        };
    for (int k = 0; k < kTipiFinestra; ++k) ApriFinestraRecord(TipoRecord::Tipo(k), {.id = "I1"});
    for (int k = 0; k < kTipiFinestra; ++k) {
        EXPECT_EQ(aperture[size_t(k)], 1) << k;
        EXPECT_EQ(selettore[size_t(k)], k) << k;
    }
}

// A kind out of range opens nothing and leaves the selection alone.
TEST_F(AperturaFinestra, AKindOutOfRangeLeavesTheContextAlone) {
    int aperture = 0;
    for (auto& a : Apritori()) a = [&] { ++aperture; return EsitoFinestra{}; };
    for (int tipo : {-1, kTipiFinestra}) {
        CambiaSelezione({.id = "I9"});
        ApriFinestraRecord(TipoRecord::Tipo(tipo), {.modo = ModoFinestra::Nuovo, .id = "F1"});
        EXPECT_EQ(IdCorrente, "I9") << tipo;
    }
    EXPECT_EQ(aperture, 0);
}

// Window names are told apart by kind, in any case, and every name maps back to its kind.
TEST(NomiFinestre, NamesAreToldApartByKind) {
    for (int tipo = 0; tipo < kTipiFinestra; ++tipo) {
        const QString nome = NomeFinestra(Editor(tipo));
        EXPECT_EQ(GenereDaNome(nome).TipoEditor(), tipo) << nome.toStdString();
        EXPECT_EQ(GenereDaNome(nome.toLower()).TipoEditor(), tipo) << nome.toStdString();
        EXPECT_EQ(GenereDaNome(nome.toUpper()), Editor(tipo)) << nome.toStdString();
        EXPECT_NE(GenereDaNome(nome), Editor((tipo + 1) % kTipiFinestra)) << nome.toStdString();
    }
    for (int tipo = 0; tipo <= TipoRecord::Fam; ++tipo) {
        const QString elenco = NomeFinestra(Elenco(tipo));
        EXPECT_EQ(GenereDaNome(elenco.toLower()), Elenco(tipo)) << elenco.toStdString();
        EXPECT_EQ(GenereDaNome(elenco).TipoEditor(), -1) << elenco.toStdString();
        EXPECT_NE(GenereDaNome(elenco), Editor(tipo)) << elenco.toStdString();
    }
    EXPECT_NE(GenereDaNome(NomeFinestra(Elenco(TipoRecord::Fam))), Elenco(TipoRecord::Tags));
    EXPECT_EQ(GenereDaNome(QStringLiteral("FMALBERO")), Vista::Albero);
    EXPECT_NE(GenereDaNome(NomeFinestra(Vista::Albero)), Vista::Principale);
    EXPECT_TRUE(GenereDaNome(NomeFinestra(Vista::Anteprima)).UnaDi({Vista::Albero, Vista::Anteprima}));
    EXPECT_FALSE(GenereDaNome(NomeFinestra(Editor(TipoRecord::Indi))).UnaDi({Vista::Albero, Vista::Anteprima}));
}

}  // namespace
