#include "store/LavoroLungo.h"

#include "store/Messaggi.h"
#include "store/Testi.h"

namespace stirpo {

namespace {

constexpr int kTestoOccupato = 1981;

Orologio& orologio() {
    static Orologio o = MillisecondiSistema;
    return o;
}

}  // namespace

Orologio ImpostaOrologioLavori(Orologio nuovo) {
    Orologio prima = orologio();
    orologio() = nuovo ? std::move(nuovo) : Orologio(MillisecondiSistema);
    return prima;
}

qint64 LavoroLungo::adesso() { return orologio()(); }

LavoroLungo::LavoroLungo(int titolo)
    : avanzamento_(IntervalloAvanzamento, adesso()), turno_(IntervalloTurno, adesso()) {
    if (LavoroInCorso.inCorso) {
        Avviso(kTestoOccupato, 1, LavoroInCorso.titolo ? VocStr(LavoroInCorso.titolo) : QStringLiteral(""));
        return;
    }
    avviato_ = true;
    LavoroInCorso = {true, titolo};
    Interruzione = 0;
}

LavoroLungo::~LavoroLungo() {
    if (!avviato_) return;
    LavoroInCorso = {};
    Interruzione = 0;
}

void LavoroLungo::turnoOra() {
    turno_.riparti(adesso());
    ++turni_;
    presenter().yield();
}

}  // namespace stirpo
