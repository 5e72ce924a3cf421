#include "support/OrologioProva.h"

namespace stirpo::test {

Orologio OrologioAPassi(qint64 passo) {
    return [passo, t = qint64(0)]() mutable {
        const qint64 adesso = t;
        t += passo;
        return adesso;
    };
}

}  // namespace stirpo::test
