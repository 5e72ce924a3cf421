#include "support/StoreFixture.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/Pila.h"
#include "windows/TipiFinestre.h"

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

// A field the caller names wins over the shared context; one it leaves empty takes the
// context as it stands, and the caller is the kind of the window on top of the stack
// (none for a list window or an empty stack).
TEST_F(AperturaFinestra, TheValueTakesWhatTheCallerLeftEmptyFromTheContext) {
    struct Caso {
        const char* nome;
        Apertura data;
        const char* cima;   // window on top of the stack, "" none
        bool elenco;
        QString id, tag;
        quint8 modo;
        int chiamante;
    };
    const Caso casi[] = {
        {"nothing given, empty stack", {}, "", false, "I9", "INDI", 3, -1},
        {"all given", {.id = "F2", .modo = 0, .tag = "FAM", .chiamante = TipoRecord::Group}, "fmIndi", false, "F2", "FAM",
         0, TipoRecord::Group},
        {"an editor below", {.id = "N1"}, "fmFam", false, "N1", "INDI", 3, TipoRecord::Fam},
        {"a list window below", {.modo = 2}, "fmSelIndi", true, "I9", "INDI", 2, -1},
        {"an empty ID given stays empty", {.id = QString()}, "fmSour", false, "", "INDI", 3, TipoRecord::Sour},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        IdCorrente = "I9";
        TagCorrente = "INDI";
        ModoApertura = 3;
        PresenzaPila cima;
        if (*c.cima) cima.Entra(GenereDaNome(QString::fromLatin1(c.cima)), c.elenco);
        const Apertura a = CompletaApertura(c.data);
        EXPECT_EQ(a.Id(), c.id);
        EXPECT_EQ(a.Tag(), c.tag);
        EXPECT_EQ(a.Modo(), c.modo);
        EXPECT_EQ(a.Chiamante(), c.chiamante);
        // Completing reads the context and changes nothing in it.
        EXPECT_EQ(IdCorrente, "I9");
        EXPECT_EQ(ModoApertura, 3);
    }
}

// The opener gets the completed value, and the shared context holds it while the window
// is open, for the store and the windows it opens in turn.
TEST_F(AperturaFinestra, TheOpenerGetsTheValueAndTheContextFollowsIt) {
    std::optional<Apertura> ricevuta;
    QString idDentro, tagDentro;
    quint8 modoDentro = 99;
    Apritori()[TipoRecord::Note] = [&](const Apertura& a) {
        ricevuta = a;
        idDentro = IdCorrente;
        tagDentro = TagCorrente;
        modoDentro = ModoApertura;
        return EsitoFinestra{.annullato = 0};
    };
    IdCorrente = "I9";
    TagCorrente = "INDI";
    ModoApertura = 0;
    PresenzaPila editore;
    editore.Entra(Editor(TipoRecord::Indi), false);
    const EsitoFinestra esito = ApriFinestraRecord(TipoRecord::Note, {.id = "N4", .modo = 3});
    ASSERT_TRUE(ricevuta.has_value());
    EXPECT_EQ(ricevuta->Id(), "N4");
    EXPECT_EQ(ricevuta->Modo(), 3);
    EXPECT_EQ(ricevuta->Tag(), "INDI");
    EXPECT_TRUE(ricevuta->DaFinestra(TipoRecord::Indi));
    EXPECT_EQ(idDentro, "N4");
    EXPECT_EQ(tagDentro, "INDI");
    EXPECT_EQ(modoDentro, 3);
    EXPECT_TRUE(esito.Salvato());
}

// A kind out of range opens nothing and leaves the context as it was.
TEST_F(AperturaFinestra, AKindOutOfRangeLeavesTheContextAlone) {
    int aperture = 0;
    for (auto& a : Apritori()) a = [&] { ++aperture; return EsitoFinestra{}; };
    for (int tipo : {-1, kTipiFinestra}) {
        IdCorrente = "I9";
        ModoApertura = 3;
        ApriFinestraRecord(tipo, {.id = "F1", .modo = 0});
        EXPECT_EQ(IdCorrente, "I9") << tipo;
        EXPECT_EQ(ModoApertura, 3) << tipo;
    }
    EXPECT_EQ(aperture, 0);
}

// Windows are told apart by kind, a name read in any case, and every name maps back to
// its kind.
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
