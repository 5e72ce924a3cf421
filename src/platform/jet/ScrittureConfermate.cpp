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
};

std::mutex& guardia() {
    static std::mutex m;
    return m;
}

std::unordered_map<sqlite3*, Contatore>& contatori() {
    static std::unordered_map<sqlite3*, Contatore> c;
    return c;
}

// The engine's count of changed rows also grows with work that is then rolled back: a
// commit counts when rows changed since the last commit or rollback.
int allaConferma(void* p) {
    auto* c = static_cast<Contatore*>(p);
    const sqlite3_int64 righe = sqlite3_total_changes64(c->handle);
    if (righe != c->righeViste) ++c->scritture;
    c->righeViste = righe;
    return 0;
}

void allAnnullamento(void* p) {
    auto* c = static_cast<Contatore*>(p);
    c->righeViste = sqlite3_total_changes64(c->handle);
}

}  // namespace

namespace detail {

void OsservaScritture(sqlite3* handle) {
    if (!handle) return;
    std::lock_guard<std::mutex> g(guardia());
    Contatore& c = contatori()[handle];
    c = Contatore{handle, 0, sqlite3_total_changes64(handle)};
    sqlite3_commit_hook(handle, allaConferma, &c);
    sqlite3_rollback_hook(handle, allAnnullamento, &c);
}

void DimenticaScritture(sqlite3* handle) {
    if (!handle) return;
    std::lock_guard<std::mutex> g(guardia());
    sqlite3_commit_hook(handle, nullptr, nullptr);
    sqlite3_rollback_hook(handle, nullptr, nullptr);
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
