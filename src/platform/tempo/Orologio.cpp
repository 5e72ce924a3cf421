#include "platform/tempo/Orologio.h"

#include <QElapsedTimer>

namespace stirpo {

qint64 MillisecondiSistema() {
    static const QElapsedTimer avvio = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return avvio.elapsed();
}

}  // namespace stirpo
