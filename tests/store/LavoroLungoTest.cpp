#include "store/Condivise.h"
#include "store/LavoroLungo.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "support/OrologioProva.h"
#include "support/StoreFixture.h"

using namespace stirpo;
using namespace stirpo::test;

namespace {

class Lavoro : public StoreFixture {
protected:
    void TearDown() override {
        Interruzione = 0;
        StoreFixture::TearDown();
    }
};

// A clock that moves on by millesimiPerLettura thousandths of a millisecond at each reading.
Orologio orologioMillesimi(qint64 millesimiPerLettura) {
    return [millesimiPerLettura, n = qint64(0)]() mutable { return (n++ * millesimiPerLettura) / 1000; };
}

// However many steps a job takes, its progress displays and its turns of the window
// system follow the time it runs: at most one per 100 ms and one per 50 ms.
TEST_F(Lavoro, ProgressAndTurnsAreBoundedByTimeNotBySteps) {
    struct Caso {
        qint64 passi;
        qint64 millesimiPerPasso;  // thousandths of a ms per step
        qint64 aggiornamenti, turni;
    };
    const Caso casi[] = {
        {1000000, 0, 0, 0},              // time stands still: nothing, however many lines
        {1000000, 1, 10, 20},            // a fast million-line job of one second
        {1000000, 1000, 10000, 20000},   // one ms per step: a thousand seconds
        {1000, 100000, 1000, 1000},      // slow steps of 100 ms: one display and one turn each
        {100, 1000, 1, 2},               // a tenth of a second
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.passi << " steps, " << c.millesimiPerPasso << "/1000 ms");
        ImpostaOrologioLavori(orologioMillesimi(c.millesimiPerPasso));
        ui->yields = 0;
        qint64 mostrati = 0;
        LavoroLungo lavoro(103);
        ASSERT_TRUE(lavoro.avviato());
        for (qint64 i = 0; i < c.passi; ++i) ASSERT_TRUE(lavoro.passo([&] { ++mostrati; }));
        EXPECT_EQ(lavoro.aggiornamenti(), c.aggiornamenti);
        EXPECT_EQ(mostrati, c.aggiornamenti);
        EXPECT_EQ(lavoro.turni(), c.turni);
        EXPECT_EQ(ui->yields, c.turni);
    }
}

// The "Interrompi" of the progress window is pressed during a turn: the step that gave
// the turn already says stop, and the flag is cleared when the job ends.
TEST_F(Lavoro, TheAbortFlagStopsTheJobAtTheNextCheck) {
    struct Interruttore : ScriptedPresenter {
        void yield() override {
            if (++yields == 2) Interruzione = 1;
        }
    };
    auto precedente = installPresenter(std::make_unique<Interruttore>());
    qint64 passi = 0;
    {
        LavoroLungo lavoro(105);
        while (lavoro.passo()) ++passi;
        EXPECT_TRUE(lavoro.interrotto());
        EXPECT_EQ(lavoro.turni(), 2);
    }
    installPresenter(std::move(precedente));
    // Readings: two at the start (time 0 and 1), then one per step; the second turn
    // comes at time 101, the 100th step, which is not counted as done.
    EXPECT_EQ(passi, 99);
    EXPECT_EQ(Interruzione, 0);
    EXPECT_FALSE(LavoroInCorso.inCorso);
}

// A second job while one runs does not start and says which job runs; the first keeps
// the flag until it ends. A flag left over from an earlier job never stops a new one.
TEST_F(Lavoro, ASecondJobIsRefusedWithAClearMessage) {
    Interruzione = 1;
    {
        LavoroLungo primo(103);
        ASSERT_TRUE(primo.avviato());
        EXPECT_EQ(Interruzione, 0);
        EXPECT_TRUE(LavoroInCorso.inCorso);
        {
            LavoroLungo secondo(104);
            EXPECT_FALSE(secondo.avviato());
        }
        EXPECT_TRUE(LavoroInCorso.inCorso);
        EXPECT_EQ(LavoroInCorso.titolo, 103);
        ASSERT_EQ(ui->messageNumbers(), QVector<int>{1981});
        EXPECT_TRUE(ui->messages[0].text.contains(VocStr(103)));
        EXPECT_EQ(ui->messages[0].buttons.value(0), 1);   // OK alone (beside help)
    }
    EXPECT_FALSE(LavoroInCorso.inCorso);
    LavoroLungo terzo(104);
    EXPECT_TRUE(terzo.avviato());
}

// The first and the last state are shown at once; the next display waits a full interval.
TEST_F(Lavoro, ShowingNowRestartsTheInterval) {
    ImpostaOrologioLavori(OrologioAPassi(1));
    LavoroLungo lavoro(103);       // readings 0 and 1
    int mostrati = 0;
    for (int i = 0; i < 50; ++i) lavoro.passo([&] { ++mostrati; });  // 2 .. 51
    lavoro.mostraOra([&] { ++mostrati; });                            // 52
    for (int i = 0; i < 99; ++i) lavoro.passo([&] { ++mostrati; });  // 53 .. 151
    EXPECT_EQ(mostrati, 1);
    lavoro.passo([&] { ++mostrati; });                                // 152
    EXPECT_EQ(mostrati, 2);
    EXPECT_EQ(lavoro.aggiornamenti(), 2);
}

}  // namespace
