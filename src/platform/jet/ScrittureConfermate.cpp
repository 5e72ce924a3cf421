#include "platform/jet/ScrittureConfermate.h"

#include "platform/jet/JetInterno.h"

#include <mutex>
#include <sqlite3.h>
#include <unordered_map>

namespace stirpo::jet {

namespace {

struct Contatore {
    sqlite3* handle = nullptr;
    quint64 scritture = 0;
    sqlite3_int64 righeViste = 0;   // the engine's count of changed rows at the last commit or rollback
    bool righeCambiate = false;     // a row changed since then
};

std::mutex& guardia() {
    static std::mutex m;
    return m;
}

std::unordered_map<sqlite3*, Contatore>& contatori() {
    static std::unordered_map<sqlite3*, Contatore> c;
    return c;
}

// A commit counts when rows changed since the last commit or rollback: each row changed
// is seen as it changes (a statement of its own has its changes counted by the engine only
// after its commit), and the engine's count catches a whole table emptied at once.
int allaConferma(void* p) {
    auto* c = static_cast<Contatore*>(p);
    const sqlite3_int64 righe = sqlite3_total_changes64(c->handle);
    if (c->righeCambiate || righe != c->righeViste) ++c->scritture;
    c->righeViste = righe;
    c->righeCambiate = false;
    return 0;
}

void allAnnullamento(void* p) {
    auto* c = static_cast<Contatore*>(p);
    c->righeViste = sqlite3_total_changes64(c->handle);
    c->righeCambiate = false;
}

void allaRiga(void* p, int, const char*, const char*, sqlite3_int64) { static_cast<Contatore*>(p)->righeCambiate = true; }

}  // namespace

namespace detail {

void OsservaScritture(sqlite3* handle) {
    if (!handle) return;
    std::lock_guard<std::mutex> g(guardia());
    Contatore& c = contatori()[handle];
    c = Contatore{handle, 0, sqlite3_total_changes64(handle)};
    sqlite3_commit_hook(handle, allaConferma, &c);
    sqlite3_rollback_hook(handle, allAnnullamento, &c);
    sqlite3_update_hook(handle, allaRiga, &c);
}

void DimenticaScritture(sqlite3* handle) {
    if (!handle) return;
    std::lock_guard<std::mutex> g(guardia());
    sqlite3_commit_hook(handle, nullptr, nullptr);
    sqlite3_rollback_hook(handle, nullptr, nullptr);
    sqlite3_update_hook(handle, nullptr, nullptr);
    contatori().erase(handle);
}

}  // namespace detail

quint64 ScrittureConfermate(const Database& db) {
    if (!db.isOpen()) return 0;
    std::lock_guard<std::mutex> g(guardia());
    const auto it = contatori().find(db.handle());
    return it == contatori().end() ? 0 : it->second.scritture;
}

}  // namespace stirpo::jet
