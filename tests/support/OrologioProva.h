#pragma once
// Clocks for the long jobs of the tests.

#include "platform/tempo/Orologio.h"

namespace stirpo::test {

// A clock that moves on by passo milliseconds at each reading, from 0.
Orologio OrologioAPassi(qint64 passo);

}  // namespace stirpo::test
