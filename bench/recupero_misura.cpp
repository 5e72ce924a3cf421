// The recovery of an archive with pages zeroed, timed, against the rows its intact leaf
// pages hold:
//   recupero_misura ARCHIVE.rdb --interna TABLE K      the K-th interior page (from 1, the
//                                                      root left out) of TABLE zeroed
//   recupero_misura ARCHIVE.rdb --pagine P[,Q...]      those pages zeroed
//   recupero_misura ARCHIVE.rdb --casuale SEED RUNS N  RUNS runs of N random pages zeroed
//                                                      (the catalogue's pages left out)
//   recupero_misura ARCHIVE.rdb --taglio P[,Q...]      the file cut to P percent of its size;
//                                                      the tag rows and links the repair
//                                                      deleted of those it read, with the
//                                                      records it brought back empty, and
//                                                      the same for a repair that brings
//                                                      back no record (as before it did)
// For each recovery: the rows on the table leaf pages left whole, the rows the recovery
// read (the new archive before its repair), the rows it kept (after the repair), the pages
// it could not read, the rows it knows lost, and the seconds (wall and processor); for the table named and in
// all. The archive itself is only read.
#include "ArchivioBench.h"
#include "SecondiCpu.h"
#include "files/RecuperoArchivio.h"
#include "files/RiparaArchivio.h"
#include "store/Riscrittura.h"
#include "store/Testi.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <sqlite3.h>
#include <cstdio>

using namespace stirpo;

namespace {

// The healthy archive's pages, read through the engine's page statistics.
struct Mappa {
    qint64 misura = 0;
    qint64 pagine = 0;
    QHash<qint64, QPair<QString, qint64>> foglie;   // table leaf page: table, rows
    QHash<QString, QList<qint64>> interne;         // interior pages of each table, the root first
    QSet<qint64> catalogo;                          // the catalogue's pages
};

Mappa mappa(const QString& archivio) {
    Mappa m;
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(archivio).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT d.name, d.pageno, d.pagetype, d.ncell, d.path FROM dbstat d "
                       "JOIN sqlite_master m ON m.name = d.name AND m.type = 'table' ORDER BY d.path",
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString nome = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        const qint64 pagina = sqlite3_column_int64(st, 1);
        const QByteArray tipo = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        if (nome.startsWith(QLatin1Char('_'))) continue;   // the database layer's own tables are not copied
        if (tipo == "leaf") m.foglie.insert(pagina, {nome, sqlite3_column_int64(st, 3)});
        else if (tipo == "internal") m.interne[nome] << pagina;
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "SELECT pageno FROM dbstat WHERE name IN ('sqlite_master', 'sqlite_schema')", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) m.catalogo << sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "SELECT page_size, page_count FROM pragma_page_size, pragma_page_count", -1, &st, nullptr);
    if (sqlite3_step(st) == SQLITE_ROW) {
        m.misura = sqlite3_column_int64(st, 0);
        m.pagine = sqlite3_column_int64(st, 1);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return m;
}

// Rows of each table of a database file, read through the engine.
QHash<QString, qint64> conta(const QString& file) {
    QHash<QString, qint64> n;
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE '\\_%' ESCAPE '\\'", -1, &st,
                       nullptr);
    QStringList tabelle;
    while (sqlite3_step(st) == SQLITE_ROW) tabelle << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const QString& t : tabelle) {
        sqlite3_prepare_v2(db, QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(t).toUtf8().constData(), -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) n.insert(t, sqlite3_column_int64(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return n;
}

qint64 somma(const QHash<QString, qint64>& n) {
    qint64 s = 0;
    for (qint64 v : n) s += v;
    return s;
}

// One recovery of the archive with the pages zeroed; a line of figures.
bool prova(const QTemporaryDir& cartella, const QString& sano, const Mappa& m, const QList<qint64>& zeri, const QString& tabella) {
    const QString archivio = cartella.filePath(QStringLiteral("Danneggiato.rdb"));
    QFile::remove(archivio);
    QDir(cartella.filePath(QStringLiteral("Old"))).removeRecursively();
    QDir().mkpath(cartella.filePath(QStringLiteral("Old")));
    if (!QFile::copy(sano, archivio)) return false;
    QFile f(archivio);
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (!f.open(QIODevice::ReadWrite)) return false;
    QHash<QString, qint64> intatte;
    for (auto i = m.foglie.cbegin(); i != m.foglie.cend(); ++i)
        if (!zeri.contains(i.key())) intatte[i.value().first] += i.value().second;
    for (qint64 p : zeri) {
        f.seek((p - 1) * m.misura);
        f.write(QByteArray(int(m.misura), '\0'));
    }
    f.close();
    QHash<QString, qint64> lette;
    PuntoRiscrittura = [&](int n) {
        if (n == 3) lette = conta(PercorsoRiscrittura(archivio));
    };
    QElapsedTimer t;
    t.start();
    const double cpu = bench::secondiCpu();
    EsitoRecupero e;
    try {
        e = RecuperaArchivio(archivio);
    } catch (const std::exception& x) {
        std::fprintf(stderr, "recupero_misura: %s\n", x.what());
    }
    const double secondi = double(t.nsecsElapsed()) / 1e9;
    const double secondiCpu = bench::secondiCpu() - cpu;
    PuntoRiscrittura = nullptr;
    QHash<QString, qint64> tenute;
    for (const auto& [nome, n] : e.righe) tenute.insert(nome, n);
    qint64 perse = 0, perseTabella = 0;
    for (const auto& [nome, n] : e.perse) {
        perse += n;
        if (nome == tabella) perseTabella = n;
    }
    QStringList pagine;
    for (qint64 p : zeri) pagine << QString::number(p);
    std::printf("zeroed %s | %s: intact leaves %lld, read %lld, kept %lld, known lost %lld | all: intact leaves %lld, read %lld, "
                "kept %lld, known lost %lld | unreadable pages %lld | %.2f s (processor %.2f s)%s\n",
                qPrintable(pagine.join(',')), qPrintable(tabella), (long long)intatte.value(tabella),
                (long long)lette.value(tabella), (long long)tenute.value(tabella), (long long)perseTabella,
                (long long)somma(intatte), (long long)somma(lette), (long long)somma(tenute), (long long)perse,
                (long long)e.illeggibili.size(), secondi, secondiCpu, e.fatto ? "" : " (nothing recovered)");
    std::fflush(stdout);
    return true;
}

// Of the tag rows and links (spouse, child) in letto, those that dopo no longer has: a
// tag row by its record, key and tag, a link by its person and family.
QPair<qint64, qint64> cancellate(const QString& letto, const QString& dopo) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(letto).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "ATTACH DATABASE ? AS dopo", -1, &st, nullptr);
    const QByteArray nome = QFile::encodeName(dopo);
    sqlite3_bind_text(st, 1, nome.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_finalize(st);
    const auto uno = [&](const char* sql) {
        qint64 n = -1;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) n = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return n;
    };
    const qint64 righe = uno(
        "SELECT COUNT(*) FROM main.Dati l WHERE NOT EXISTS (SELECT 1 FROM dopo.Dati d WHERE d.TagIndiId = l.TagIndiId "
        "AND d.TagKey = l.TagKey AND d.TagTipo IS l.TagTipo)");
    const qint64 legami =
        uno("SELECT COUNT(*) FROM main.RelConiugi l WHERE NOT EXISTS (SELECT 1 FROM dopo.RelConiugi d WHERE d.IndiId = l.IndiId "
            "AND d.FamConiugeId = l.FamConiugeId)") +
        uno("SELECT COUNT(*) FROM main.RelFigli l WHERE NOT EXISTS (SELECT 1 FROM dopo.RelFigli d WHERE d.IndiId = l.IndiId "
            "AND d.FamFiglioId = l.FamFiglioId)");
    sqlite3_close(db);
    return {righe, legami};
}

// The repair a salvage ran, on the rows it read (at file): until the check finds nothing
// or nothing new, three rounds at most; recordPerduti as the salvage's repair has it.
void ripara(const QString& file, bool recordPerduti) {
    jet::DatabasePtr db = WsArchivio.OpenDatabase(file, true, false, PasswordArchivio());
    QString controllo;
    for (int giro = 0; giro < 3; ++giro) {
        bool scarto = false, trovato = false;
        RiparaArchivio(*db, false, scarto, recordPerduti);
        const QString dopo = RiparaArchivio(*db, true, trovato);
        if (!trovato || dopo == controllo) break;
        controllo = dopo;
    }
    db->Close();
}

// One recovery of the archive cut to quota of its size: of the tag rows and links it read,
// those its repair deleted, now and with a repair that brings no record back (as before),
// and the records it brought back empty.
bool taglio(const QTemporaryDir& cartella, const QString& sano, double quota) {
    const QString archivio = cartella.filePath(QStringLiteral("Danneggiato.rdb"));
    const QString letto = cartella.filePath(QStringLiteral("Letto.rdb"));
    const QString prima = cartella.filePath(QStringLiteral("Prima.rdb"));
    for (const QString& f : {archivio, letto, prima}) QFile::remove(f);
    QDir(cartella.filePath(QStringLiteral("Old"))).removeRecursively();
    QDir().mkpath(cartella.filePath(QStringLiteral("Old")));
    if (!QFile::copy(sano, archivio)) return false;
    QFile f(archivio);
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (!f.resize(qint64(double(f.size()) * quota))) return false;
    PuntoRiscrittura = [&](int n) {
        if (n == 3) QFile::copy(PercorsoRiscrittura(archivio), letto);
    };
    EsitoRecupero e;
    try {
        e = RecuperaArchivio(archivio);
    } catch (const std::exception& x) {
        std::fprintf(stderr, "recupero_misura: %s\n", x.what());
    }
    PuntoRiscrittura = nullptr;
    QFile::copy(letto, prima);
    QFile(prima).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    ripara(prima, false);
    const QHash<QString, qint64> lette = conta(letto);
    const QPair<qint64, qint64> ora = cancellate(letto, archivio);
    const QPair<qint64, qint64> allora = cancellate(letto, prima);
    const qint64 ricostruiti = e.riparazione.count(QStringLiteral(": ") + VocStr(12881));
    for (const QString& f : {letto, prima}) QFile::remove(f);
    std::printf("cut at %.0f%%: tag rows read %lld, deleted by the repair before %lld, now %lld | links read %lld, "
                "lost before %lld, now %lld | records brought back empty %lld%s\n",
                quota * 100, (long long)lette.value(QStringLiteral("Dati")), (long long)allora.first, (long long)ora.first,
                (long long)(lette.value(QStringLiteral("RelConiugi")) + lette.value(QStringLiteral("RelFigli"))),
                (long long)allora.second, (long long)ora.second, (long long)ricostruiti, e.fatto ? "" : " (nothing recovered)");
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: recupero_misura ARCHIVE.rdb (--interna TABLE K | --pagine P[,Q...] | --casuale SEED RUNS N)\n");
        return 2;
    }
    QTemporaryDir cartella;
    if (!bench::CopiaArchivioMisura(cartella, args[0], "recupero_misura")) return 1;
    const QString sano = cartella.filePath(QStringLiteral("Sano.rdb"));
    QFile::rename(ArchivioCorrente, sano);
    ArchivioCorrente.clear();
    installPresenter(std::make_unique<PresenterSenzaUtente>(true));
    const Mappa m = mappa(sano);
    if (args[1] == QLatin1String("--interna") && args.size() == 4) {
        const QList<qint64> interne = m.interne.value(args[2]);
        const int k = args[3].toInt();
        std::printf("%s: %lld interior pages under its root\n", qPrintable(args[2]), (long long)interne.size() - 1);
        if (k < 1 || k >= interne.size()) return 2;
        return prova(cartella, sano, m, {interne[k]}, args[2]) ? 0 : 1;
    }
    if (args[1] == QLatin1String("--pagine")) {
        QList<qint64> zeri;
        for (const QString& p : args[2].split(',')) zeri << p.toLongLong();
        return prova(cartella, sano, m, zeri, args.value(3, QStringLiteral("Dati"))) ? 0 : 1;
    }
    if (args[1] == QLatin1String("--taglio")) {
        for (const QString& p : args[2].split(','))
            if (!taglio(cartella, sano, p.toDouble() / 100)) return 1;
        return 0;
    }
    if (args[1] == QLatin1String("--casuale") && args.size() >= 5) {
        const quint32 seme = args[2].toUInt();
        const int giri = args[3].toInt(), n = args[4].toInt();
        for (int g = 0; g < giri; ++g) {
            QRandomGenerator caso(seme + quint32(g));
            QList<qint64> zeri;
            while (zeri.size() < n) {
                const qint64 p = 2 + qint64(caso.bounded(quint32(m.pagine - 1)));
                if (!m.catalogo.contains(p) && !zeri.contains(p)) zeri << p;
            }
            if (!prova(cartella, sano, m, zeri, args.value(5, QStringLiteral("Dati")))) return 1;
        }
        return 0;
    }
    return 2;
}
