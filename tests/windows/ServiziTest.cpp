#include "store/Condivise.h"
#include "store/Servizi.h"
#include "support/StoreFixture.h"

#include <functional>

using namespace stirpo;

namespace {

class ServiziChiamati : public test::StoreFixture {};

// A service that shows a window, how a test calls it, and the window a caller names when
// it is not installed.
struct Caso {
    const char* membro;
    std::function<void(ServiziProgramma&, int&)> installa;   // puts a stand-in that counts its calls
    std::function<bool()> chiama;   // whether the window was shown
    const char* finestra;
};

const Caso kCasi[] = {
    {"ApriFinestraPrincipale", [](ServiziProgramma& s, int& n) { s.ApriFinestraPrincipale = [&n] { ++n; }; },
     [] { return MostraConServizio(Servizi().ApriFinestraPrincipale); }, "fmPrincipale"},
    {"ApriFinestraAlbero",
     [](ServiziProgramma& s, int& n) {
         s.ApriFinestraAlbero = [&n](const QString& radice, const QString& nome) {
             if (radice == "I1" && nome == "Rossi") ++n;
         };
     },
     [] { return MostraConServizio(Servizi().ApriFinestraAlbero, QStringLiteral("I1"), QStringLiteral("Rossi")); }, "fmAlbero"},
    {"ApriFinestraRelazione",
     [](ServiziProgramma& s, int& n) {
         s.ApriFinestraRelazione = [&n](int tipo, const QString& file) {
             if (tipo == 11 && file.isEmpty()) ++n;
         };
     },
     [] { return MostraConServizio(Servizi().ApriFinestraRelazione, 11, QString()); }, "fmRelazione"},
    {"MostraSposta",
     [](ServiziProgramma& s, int& n) {
         s.MostraSposta = [&n] {
             ++n;
             return EsitoFinestra{};
         };
     },
     [] { return MostraConServizio(Servizi().MostraSposta); }, "fmSposta"},
    {"MostraOpzioni", [](ServiziProgramma& s, int& n) { s.MostraOpzioni = [&n] { ++n; }; },
     [] { return MostraConServizio(Servizi().MostraOpzioni); }, "fmOpzioni"},
    {"CambiaMarcatura", [](ServiziProgramma& s, int& n) { s.CambiaMarcatura = [&n] {
         ++n;
         return std::optional<quint8>();
     }; },
     [] { return MostraConServizio(Servizi().CambiaMarcatura); }, "CambiaMarcatura"},
    {"mnuSelezionaFn",
     [](ServiziProgramma& s, int& n) {
         s.mnuSelezionaFn = [&n](int voce) {
             if (voce == 4) ++n;
             return std::optional<quint8>();
         };
     },
     [] { return MostraConServizio(Servizi().mnuSelezionaFn, 4); }, "mnuSeleziona"},
};

}  // namespace

TEST_F(ServiziChiamati, AWindowNotInstalledIsNamedInTheMessageAndTheCallEndsCancelled) {
    for (const Caso& c : kCasi) {
        SCOPED_TRACE(c.membro);
        AzzeraServizi();
        ui->messages.clear();
        EsitoAnnullato = 0;
        const bool mostrata = c.chiama();
        ASSERT_EQ(ui->messageNumbers(), QVector<int>{9601});
        EXPECT_TRUE(ui->messages[0].text.contains(QLatin1String(c.finestra))) << qPrintable(ui->messages[0].text);
        EXPECT_FALSE(mostrata);
    }
}

TEST_F(ServiziChiamati, AnInstalledServiceRunsOnceWithItsArgumentsAndSaysNothing) {
    for (const Caso& c : kCasi) {
        SCOPED_TRACE(c.membro);
        AzzeraServizi();
        ui->messages.clear();
        EsitoAnnullato = 0;
        int chiamate = 0;
        c.installa(Servizi(), chiamate);
        EXPECT_TRUE(c.chiama());
        EXPECT_EQ(chiamate, 1);
        EXPECT_TRUE(ui->messages.isEmpty());
        EXPECT_EQ(EsitoAnnullato, 0);
    }
}

TEST_F(ServiziChiamati, AServiceCalledPlainlyTellsWhetherItWasThere) {
    EXPECT_FALSE(ChiamaServizio(Servizi().AlberoLavoro, QString("I1"), quint8(0), true));
    quint8 modo = 9;
    bool discendenti = false;
    Servizi().AlberoLavoro = [&](const QString&, quint8 m, bool d) {
        modo = m;
        discendenti = d;
    };
    EXPECT_TRUE(ChiamaServizio(Servizi().AlberoLavoro, QString("I1"), quint8(2), true));
    EXPECT_EQ(modo, 2);
    EXPECT_TRUE(discendenti);
    EXPECT_TRUE(ui->messages.isEmpty());
    // A member that shows no window of its own has no name to give.
    EXPECT_TRUE(NomeFinestraServizio(&Servizi().PrincipaleRiempi).isEmpty());
}
