#pragma once
// The open archive as the data procedures reach it, and the bracket that makes a
// multi-row write stand or fall as a whole.

#include "store/Condivise.h"

namespace stirpo {

// DbArchivio; a missing archive is the engine's "object not set" error.
inline jet::Database& ArchivioAperto() {
    if (!DbArchivio) throw jet::JetError(jet::Err::ObjectNotSet, QStringLiteral("Object variable not set."));
    return *DbArchivio;
}

// Runs the writes of f in one transaction of the open archive (nested ones become
// savepoints): an exception rolls back everything f wrote and goes on to the caller.
template <typename F>
void InTransazione(F&& f) {
    const jet::DatabasePtr db = DbArchivio;
    if (!db) throw jet::JetError(jet::Err::ObjectNotSet, QStringLiteral("Object variable not set."));
    db->BeginTrans();
    try {
        f();
    } catch (...) {
        db->Rollback();
        throw;
    }
    db->CommitTrans();
}

// Thrown inside InTransazione by a step that refuses, after its message: everything the
// transaction wrote is rolled back. A store writer sets EsitoAnnullato 1 before it
// throws; an editor's own refusal leaves that to the save around it (SalvaRecord).
struct Annullamento {};

// Inside InTransazione, after a store writer: ends the writes when it refused (a writer
// only ever raises EsitoAnnullato, so it is clear before them).
inline void FermaSeAnnullato() {
    if (EsitoAnnullato == 1) throw Annullamento{};
}

// InTransazione for writes that a refusal may stop: false when one did.
template <typename F>
bool InTransazioneAnnullabile(F&& f) {
    try {
        InTransazione(std::forward<F>(f));
        return true;
    } catch (const Annullamento&) {
        return false;
    }
}

}  // namespace stirpo
