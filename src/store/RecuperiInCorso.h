#pragma once
// The archives whose recovery is running in this program. An archive being recovered is
// opened by nothing else (its rewrite's files would be taken for a stopped one's), and a
// second recovery of the same file is refused while the first runs.

#include <QString>

namespace stirpo {

// True while a recovery of the archive at percorso runs in this program.
bool RecuperoInCorso(const QString& percorso);

// Holds an archive as being recovered for its life; a second hold of the same archive
// fails (FileInUse) and holds nothing.
class PresaRecupero {
public:
    explicit PresaRecupero(const QString& percorso);
    ~PresaRecupero();
    PresaRecupero(const PresaRecupero&) = delete;
    PresaRecupero& operator=(const PresaRecupero&) = delete;

private:
    QString chiave_;
};

}  // namespace stirpo
