#pragma once
// The one way a long job runs (import, check, export, transfer, repair, compaction,
// backup, reports, charts): it holds the program-wide flag LavoroInCorso for its life,
// shows its progress at most every 100 ms and gives the window system a turn at most
// every 50 ms, however fast or slow its steps are, and it stops at the next step once
// the abort flag Interruzione is set. A job started while another runs does not start:
// the user is told which job runs.

#include "platform/NonCopiabile.h"
#include "platform/presenter/Presenter.h"
#include "platform/tempo/Orologio.h"
#include "store/Condivise.h"

namespace stirpo {

inline constexpr qint64 IntervalloAvanzamento = 100;  // ms between two progress displays
inline constexpr qint64 IntervalloTurno = 50;         // ms between two turns of the window system

// The clock of the long jobs; installs another one (tests) and returns the one before.
// An empty one puts the system's clock back.
Orologio ImpostaOrologioLavori(Orologio orologio);

class LavoroLungo : NonCopiabile {
public:
    // Starts the job captioned by text number titolo. When another job runs, this one
    // does not start (avviato() false) and message 1981 names the running one. A started
    // job clears a leftover abort flag: an earlier job's "Interrompi" never stops it.
    explicit LavoroLungo(int titolo);
    // Ends the job: the flag is released, and an abort flag that stopped it is cleared.
    ~LavoroLungo();

    bool avviato() const { return avviato_; }

    // After each step of the work: calls mostra (which shows the progress) once
    // IntervalloAvanzamento has passed since the last display, and gives the window
    // system a turn once IntervalloTurno has passed since the last turn. False when the
    // job is to stop: Interruzione is set.
    template <typename F>
    bool passo(F&& mostra) {
        if (Interruzione) return false;
        const qint64 t = adesso();
        if (avanzamento_.passa(t)) {
            ++aggiornamenti_;
            mostra();
        }
        if (turno_.passa(t)) {
            ++turni_;
            presenter().yield();
        }
        return Interruzione == 0;
    }
    // A step of a job that shows no progress.
    bool passo() {
        return passo([] {});
    }
    // Shows the progress now (the first and the last state); the next display waits a
    // full interval from here.
    template <typename F>
    void mostraOra(F&& mostra) {
        avanzamento_.riparti(adesso());
        ++aggiornamenti_;
        mostra();
    }
    // A turn of the window system now.
    void turnoOra();

    bool interrotto() const { return Interruzione != 0; }
    qint64 aggiornamenti() const { return aggiornamenti_; }  // progress displays so far
    qint64 turni() const { return turni_; }                  // turns of the window system so far

private:
    static qint64 adesso();

    bool avviato_ = false;
    Cadenza avanzamento_;
    Cadenza turno_;
    qint64 aggiornamenti_ = 0;
    qint64 turni_ = 0;
};

}  // namespace stirpo
