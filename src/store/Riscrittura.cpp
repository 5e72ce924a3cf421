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

QString PercorsoAppoggioRiscrittura(const QString& archivio) { return archivio + kSuffisso + QStringLiteral(".appoggio"); }

QString PercorsoNotaRiscrittura(const QString& archivio) { return archivio + kSuffisso + QStringLiteral(".nota"); }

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

namespace {

// The note: the old copy's path on its first line, and a second line once the swap is
// next. Written whole (under a name of its own, synced, renamed), so it is either there
// complete or not at all.
const QByteArray kSostituzione = QByteArrayLiteral("sostituzione");

void scriviNota(const QString& archivio, const QString& copia, bool sostituzione) {
    const QString nota = PercorsoNotaRiscrittura(archivio);
    const QString parziale = nota + QStringLiteral(".parziale");
    QByteArray testo = copia.toUtf8() + '\n';
    if (sostituzione) testo += kSostituzione + '\n';
    QFile f(parziale);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) fallisci(parziale, f.errorString());
    if (f.write(testo) != testo.size() || !f.flush() || ::fsync(f.handle()) != 0) {
        const QString errore = f.errorString();
        f.close();
        QFile::remove(parziale);
        fallisci(nota, errore);
    }
    f.close();
    if (::rename(QFile::encodeName(parziale).constData(), QFile::encodeName(nota).constData()) != 0) {
        const QString errore = erroreSistema();
        QFile::remove(parziale);
        fallisci(nota, errore);
    }
    sincronizza(QFileInfo(nota).absolutePath(), true);
}

struct Nota {
    bool presente = false;
    QString copia;
    bool sostituzione = false;
};

Nota leggiNota(const QString& archivio) {
    Nota n;
    QFile f(PercorsoNotaRiscrittura(archivio));
    if (!f.open(QIODevice::ReadOnly)) return n;
    n.presente = true;
    const QList<QByteArray> righe = f.readAll().split('\n');
    n.copia = QString::fromUtf8(righe.value(0));
    n.sostituzione = righe.value(1) == kSostituzione;
    return n;
}

// The old copy and what its writing left; only an old copy is ever named by a note.
void rimuoviCopia(const QString& copia) {
    if (!copia.endsWith(QLatin1String(".old"), Qt::CaseInsensitive)) return;
    for (const QString& p : {copia, copia + QStringLiteral(".parziale")})
        if (QFileInfo::exists(p)) QFile::remove(p);
}

}  // namespace

bool RiscriviArchivio(const RiscritturaArchivio& r) {
    const QString nuovo = PercorsoRiscrittura(r.archivio);
    const QString appoggio = PercorsoAppoggioRiscrittura(r.archivio);
    const QString cartella = QFileInfo(r.archivio).absolutePath();
    const bool conCopia = !r.copiaVecchio.isEmpty();
    rimuovi(nuovo);
    rimuovi(appoggio);
    punto(1);
    bool sostituito = false;
    // Everything the rewrite made beside the archive goes; the old copy too while the
    // archive is still the one from before (after the swap it is the only copy of it).
    auto pulisci = [&] {
        TogliNotaRiscrittura(r.archivio);
        rimuovi(nuovo);
        rimuovi(appoggio);
        if (!sostituito) rimuoviCopia(r.copiaVecchio);
    };
    auto copia = [&] {
        scriviNota(r.archivio, r.copiaVecchio, false);
        CopiaSincronizzata(r.archivio, r.copiaVecchio);
    };
    try {
        if (conCopia && r.copiaPrima) copia();
        if (r.scrivi) {
            if (!r.scrivi(nuovo)) {
                pulisci();
                return false;
            }
        } else {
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
        if (conCopia && !r.copiaPrima) copia();
        punto(8);
        // From the mark on, the note says the swap may have happened: it has when the
        // new file is gone.
        if (conCopia) scriviNota(r.archivio, r.copiaVecchio, true);
        // The one step that changes the archive: a rename within its folder is atomic.
        if (::rename(QFile::encodeName(nuovo).constData(), QFile::encodeName(r.archivio).constData()) != 0)
            fallisci(r.archivio, erroreSistema());
        sostituito = true;
        punto(9);
        sincronizza(cartella, true);
    } catch (...) {
        passoInCorso = 0;
        pulisci();
        throw;
    }
    rimuovi(nuovo);   // a journal the work left behind
    rimuovi(appoggio);
    if (!r.tieniNota) TogliNotaRiscrittura(r.archivio);
    return true;
}

void TogliNotaRiscrittura(const QString& archivio) {
    const QString nota = PercorsoNotaRiscrittura(archivio);
    for (const QString& p : {nota, nota + QStringLiteral(".parziale")})
        if (QFileInfo::exists(p)) QFile::remove(p);
}

RestiRiscrittura PulisciRiscritturaInterrotta(const QString& archivio) {
    RestiRiscrittura esito;
    const QString nuovo = PercorsoRiscrittura(archivio);
    const QString appoggio = PercorsoAppoggioRiscrittura(archivio);
    const Nota nota = leggiNota(archivio);
    for (const QString& p : {nuovo, nuovo + QStringLiteral("-journal"), appoggio, appoggio + QStringLiteral("-journal")})
        esito.trovata = esito.trovata || QFileInfo::exists(p);
    esito.trovata = esito.trovata || nota.presente;
    // Without the archive the copy is all there is: it stays for the user to look at.
    if (!esito.trovata || !QFileInfo::exists(archivio)) return {};
    // Once the note is marked only the swap removes the new file.
    const bool sostituito = nota.sostituzione && !QFileInfo::exists(nuovo);
    if (sostituito) esito.copiaVecchio = nota.copia;
    else rimuoviCopia(nota.copia);
    rimuovi(nuovo);
    rimuovi(appoggio);
    TogliNotaRiscrittura(archivio);
    return esito;
}

}  // namespace stirpo
