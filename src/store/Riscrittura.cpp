#include "store/Riscrittura.h"

#include "store/Condivise.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace stirpo {

namespace {

const QString kSuffisso = QStringLiteral(".riscrittura");

void punto(int n) {
    if (PuntoRiscrittura) PuntoRiscrittura(n);
}

// The step number handed to the hook at the twentieth turn of the engine inside a long
// statement (the copy, the work): a stop can land in the middle of the writing.
int passoInCorso = 0;
int turni = 0;

void avviaPasso(int n) {
    passoInCorso = n;
    turni = 0;
}

int alProgresso(void*) {
    if (passoInCorso != 0 && ++turni == 20) {
        const int n = passoInCorso;
        passoInCorso = 0;
        punto(n);
    }
    return 0;
}

[[noreturn]] void fallisci(const QString& percorso, const QString& perche) {
    throw jet::JetError(jet::Err::PathFileAccess, QStringLiteral("Path/File access error: %1 (%2)").arg(percorso, perche));
}

QString erroreSistema() { return QString::fromLocal8Bit(std::strerror(errno)); }

// fsync of a file or a folder by its path.
void sincronizza(const QString& percorso, bool cartella) {
    const int fd = ::open(QFile::encodeName(percorso).constData(), cartella ? (O_RDONLY | O_DIRECTORY) : O_RDWR);
    if (fd < 0) fallisci(percorso, erroreSistema());
    const int esito = ::fsync(fd);
    const QString errore = esito != 0 ? erroreSistema() : QString();
    ::close(fd);
    if (esito != 0) fallisci(percorso, errore);
}

void rimuovi(const QString& percorso) {
    for (const QString& p : {percorso, percorso + QStringLiteral("-journal"), percorso + QStringLiteral("-wal"),
                             percorso + QStringLiteral("-shm")})
        if (QFileInfo::exists(p)) QFile::remove(p);
}

}  // namespace

QString PercorsoRiscrittura(const QString& archivio) { return archivio + kSuffisso; }

void CopiaSincronizzata(const QString& da, const QString& a) {
    if (QFileInfo::exists(a)) fallisci(a, QStringLiteral("the file exists"));
    QFile in(da);
    if (!in.open(QIODevice::ReadOnly)) fallisci(da, in.errorString());
    // Written under a name of its own and renamed when whole: a copy under the final
    // name is always complete.
    const QString parziale = a + QStringLiteral(".parziale");
    QFile out(parziale);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) fallisci(parziale, out.errorString());
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    const qint64 meta = in.size() / 2;
    bool metaPassata = false;
    auto annulla = [&](const QString& perche) {
        out.close();
        QFile::remove(parziale);
        fallisci(a, perche);
    };
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0) annulla(in.errorString());
        if (n == 0) break;
        if (out.write(buffer.constData(), n) != n) annulla(out.errorString());
        if (!metaPassata && out.pos() >= meta) {
            metaPassata = true;
            out.flush();
            punto(7);
        }
    }
    if (!out.flush() || ::fsync(out.handle()) != 0) annulla(out.errorString());
    out.close();
    if (::rename(QFile::encodeName(parziale).constData(), QFile::encodeName(a).constData()) != 0) {
        const QString errore = erroreSistema();
        QFile::remove(parziale);
        fallisci(a, errore);
    }
    sincronizza(QFileInfo(a).absolutePath(), true);
}

void RiscriviArchivio(const RiscritturaArchivio& r) {
    const QString nuovo = PercorsoRiscrittura(r.archivio);
    const QString cartella = QFileInfo(r.archivio).absolutePath();
    rimuovi(nuovo);
    punto(1);
    try {
        {
            jet::DatabasePtr sorgente = WsArchivio.OpenDatabase(r.archivio, true, false, r.password);
            avviaPasso(2);
            sqlite3_progress_handler(sorgente->handle(), 64, alProgresso, nullptr);
            try {
                sorgente->Execute(QStringLiteral("VACUUM INTO ?"), {nuovo});
            } catch (...) {
                sorgente->Close();
                throw;
            }
            sorgente->Close();
        }
        punto(3);
        if (r.lavoro) {
            jet::DatabasePtr db = WsArchivio.OpenDatabase(nuovo, true, false, r.password);
            avviaPasso(4);
            sqlite3_progress_handler(db->handle(), 64, alProgresso, nullptr);
            try {
                r.lavoro(*db);
            } catch (...) {
                db->Close();
                throw;
            }
            db->Close();
        }
        passoInCorso = 0;
        punto(5);
        sincronizza(nuovo, false);
        punto(6);
        if (!r.copiaVecchio.isEmpty()) CopiaSincronizzata(r.archivio, r.copiaVecchio);
        punto(8);
        // The one step that changes the archive: a rename within its folder is atomic.
        if (::rename(QFile::encodeName(nuovo).constData(), QFile::encodeName(r.archivio).constData()) != 0)
            fallisci(r.archivio, erroreSistema());
        punto(9);
        sincronizza(cartella, true);
    } catch (...) {
        passoInCorso = 0;
        rimuovi(nuovo);
        throw;
    }
    rimuovi(nuovo);   // a journal the work left behind
}

bool PulisciRiscritturaInterrotta(const QString& archivio) {
    const QString nuovo = PercorsoRiscrittura(archivio);
    bool trovato = false;
    for (const QString& p : {nuovo, nuovo + QStringLiteral("-journal")})
        trovato = trovato || QFileInfo::exists(p);
    // Without the archive the copy is all there is: it stays for the user to look at.
    if (!trovato || !QFileInfo::exists(archivio)) return false;
    rimuovi(nuovo);
    return true;
}

}  // namespace stirpo
