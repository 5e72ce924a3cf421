#include "support/DannoProva.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace stirpo::test {

namespace {

// One value read with the engine alone, none of the program's functions.
qint64 Numero(const QString& percorso, const QString& sql) {
    sqlite3* db = nullptr;
    qint64 n = 0;
    if (sqlite3_open_v2(QFile::encodeName(percorso).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return n;
}

// Runs statements with the engine alone.
void Esegui(const QString& percorso, const QString& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(percorso).constData(), &db), SQLITE_OK);
    char* errore = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &errore);
    EXPECT_EQ(rc, SQLITE_OK) << sql.toStdString() << ": " << (errore ? errore : "");
    sqlite3_free(errore);
    sqlite3_close(db);
}

// One text read with the engine alone.
QString Testo(const QString& percorso, const QString& sql) {
    sqlite3* db = nullptr;
    QString t;
    if (sqlite3_open_v2(QFile::encodeName(percorso).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            t = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return t;
}

}  // namespace

void CambiaDietroIndice(const QString& percorso, const QString& indice, const QString& sql) {
    const QString dove = QStringLiteral(" FROM sqlite_master WHERE name = '%1'").arg(indice);
    const QString radice = Testo(percorso, QStringLiteral("SELECT rootpage") + dove);
    const QString tabella = Testo(percorso, QStringLiteral("SELECT tbl_name") + dove);
    const QString testo = Testo(percorso, QStringLiteral("SELECT sql") + dove);
    ASSERT_FALSE(radice.isEmpty()) << indice.toStdString();
    Esegui(percorso, QStringLiteral("PRAGMA writable_schema = ON; DELETE FROM sqlite_master WHERE name = '%1'").arg(indice));
    Esegui(percorso, sql);
    Esegui(percorso, QStringLiteral("PRAGMA writable_schema = ON; INSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) "
                                    "VALUES ('index', '%1', '%2', %3, '%4')")
                         .arg(indice, tabella, radice, QString(testo).replace(QLatin1String("'"), QLatin1String("''"))));
}

void TroncaFile(const QString& percorso, double quota) {
    QFile f(percorso);
    const qint64 dimensione = f.size();
    ASSERT_GT(dimensione, 0) << percorso.toStdString();
    ASSERT_TRUE(f.resize(qint64(double(dimensione) * quota)));
}

void GuastaPaginaIndice(const QString& percorso, const QString& indice) {
    const qint64 pagina = Numero(percorso, QStringLiteral("SELECT pageno FROM dbstat WHERE name = '%1' AND pagetype = 'leaf' "
                                                          "ORDER BY pageno LIMIT 1")
                                               .arg(indice));
    const qint64 misura = Numero(percorso, QStringLiteral("PRAGMA page_size"));
    ASSERT_GT(pagina, 0);
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 inizio = (pagina - 1) * misura;
    file.seek(inizio);
    const QByteArray testata = file.read(12);
    ASSERT_EQ(quint8(testata[0]), 0x0A);   // an index leaf
    file.seek(inizio + 8);
    const QByteArray puntatore = file.read(2);
    const qint64 cella = inizio + ((quint8(puntatore[0]) << 8) | quint8(puntatore[1]));
    // The cell: its payload's size (one byte for so short an entry), then the record's
    // header size, which is made far larger than the payload.
    file.seek(cella);
    ASSERT_LT(quint8(file.read(1)[0]), 0x80);
    file.write(QByteArray(1, char(0x7F)));
    file.close();
}

QList<CellaFoglia> CelleFoglia(const QByteArray& file, qint64 numero, qint64 misura) {
    const qint64 inizio = (numero - 1) * misura;
    const auto byte = [&](qint64 i) { return quint8(file[inizio + i]); };
    QList<CellaFoglia> r;
    const int n = (byte(3) << 8) | byte(4);
    for (int c = 0; c < n; ++c) {
        CellaFoglia cella;
        cella.offset = (byte(8 + 2 * c) << 8) | byte(9 + 2 * c);
        qint64 qui = cella.offset;
        const auto varint = [&] {
            qint64 v = 0;
            for (int k = 0; k < 9; ++k) {
                const quint8 b = byte(qui++);
                if (k == 8) return (v << 8) | b;
                v = (v << 7) | (b & 0x7F);
                if (!(b & 0x80)) break;
            }
            return v;
        };
        cella.carico = varint();
        cella.rowid = varint();
        const qint64 u = misura, massimo = u - 35, minimo = (u - 12) * 32 / 255 - 23;
        if (cella.carico > massimo) {
            qint64 locale = minimo + (cella.carico - minimo) % (u - 4);
            if (locale > massimo) locale = minimo;
            cella.trabocco = qFromBigEndian<quint32>(file.constData() + inizio + qui + locale);
        }
        r << cella;
    }
    return r;
}

}  // namespace stirpo::test
