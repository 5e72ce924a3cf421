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

// What a store writer gives back, as one value: its outcome (Fatto when it wrote or had
// nothing to write, Rifiutato when it refused after its message and wrote nothing), the
// key of the row it added (0 when it added none) and whether it changed the archive. The
// writer leaves the program-wide EsitoAnnullato alone: the procedure the user started
// copies the outcome there, if the system names it.
struct [[nodiscard]] EsitoScrittura {
    enum Stato : quint8 { Fatto = 0, Rifiutato = 1 };

    Stato stato = Fatto;
    qint32 chiave = 0;        // TagKey of the row the writer added; 0 when it added none
    bool modificato = false;  // the archive changed

    constexpr EsitoScrittura(Stato s = Fatto) : stato(s) {}
    // A writer that changed the archive; chiave the key of the row it added, if any.
    static constexpr EsitoScrittura Scritta(qint32 chiave = 0) {
        EsitoScrittura e;
        e.chiave = chiave;
        e.modificato = true;
        return e;
    }
    constexpr bool operator==(Stato s) const { return stato == s; }
};

inline bool Rifiutata(EsitoScrittura esito) { return esito == EsitoScrittura::Rifiutato; }
// The outcome as the flag EsitoAnnullato holds it (0 done, 1 refused).
inline quint8 ComeFlag(EsitoScrittura esito) { return esito == EsitoScrittura::Rifiutato ? 1 : 0; }

// Thrown inside InTransazione by a step that refuses, after its message: everything the
// transaction wrote is rolled back.
struct Annullamento {};

// Inside InTransazione, after a store writer: ends the writes when it refused.
inline void FermaSeAnnullato(EsitoScrittura esito) {
    if (esito == EsitoScrittura::Rifiutato) throw Annullamento{};
}

// Inside InTransazione, after a store writer that may add a row: ends the writes when it
// refused, else gives the key of the row it added (0 when it added none).
inline qint32 ChiaveScritta(EsitoScrittura esito) {
    FermaSeAnnullato(esito);
    return esito.chiave;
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
