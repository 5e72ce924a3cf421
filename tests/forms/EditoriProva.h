#pragma once
// For the record editors' form tests: an editor loaded as its opener would load it, for
// a new record (id "") or for the record id, with a fixed clock for its change stamp.

#include "windows/Condivise.h"
#include "windows/Apertura.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <memory>

namespace stirpo::test {

template <typename F>
std::unique_ptr<F> ApriEditore(const QString& id = {}, const QDateTime& ora = {}) {
    ModoApertura = id.isEmpty() ? 0 : 3;
    if (!id.isEmpty()) {
        StatoAttivazione = 3;
        IdCorrente = id;
        ModificaRecordIntero = true;
    }
    auto f = std::make_unique<F>();
    f->AllaChiusura = RiportaEsito;  // the test is the opener
    if (ora.isValid()) f->Orologio = [ora] { return ora; };
    EXPECT_TRUE(f->Carica());
    return f;
}

}  // namespace stirpo::test
