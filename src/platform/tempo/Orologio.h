#pragma once
// A monotonic clock in milliseconds that callers can replace (tests inject their own),
// and the pacing of work that must happen at most once in so many milliseconds.

#include <QtGlobal>
#include <functional>

namespace stirpo {

// Milliseconds since an arbitrary start; never goes back.
using Orologio = std::function<qint64()>;

// The system's monotonic clock.
qint64 MillisecondiSistema();

// Lets an action pass at most once per interval: the first time once the interval has
// passed since the start, then once it has passed since the last time it let one pass.
class Cadenza {
public:
    Cadenza(qint64 intervallo, qint64 inizio) : intervallo_(intervallo), ultimo_(inizio) {}
    bool passa(qint64 adesso) {
        if (adesso - ultimo_ < intervallo_) return false;
        ultimo_ = adesso;
        return true;
    }
    void riparti(qint64 adesso) { ultimo_ = adesso; }

private:
    qint64 intervallo_;
    qint64 ultimo_;
};

}  // namespace stirpo
