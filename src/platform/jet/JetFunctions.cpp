#include "platform/jet/JetFunctions.h"

#include "platform/jet/Jet.h"
#include "platform/jet/JetLike.h"

#include <QDate>
#include <QString>
#include <cmath>
#include <memory>
#include <sqlite3.h>

namespace stirpo::jet {

namespace {

constexpr qint64 kSerialZeroJd = 2415019;  // Julian day of 30 December 1899

QString argText(sqlite3_value* v) {
    const void* p = sqlite3_value_text16(v);
    int bytes = sqlite3_value_bytes16(v);
    return p ? QString(reinterpret_cast<const QChar*>(p), bytes / 2) : QString();
}

bool anyNull(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
    return false;
}

// A text result goes back as UTF-8: SQLite takes a U+FEFF at the start of a UTF-16 text
// for a byte-order mark and drops it, and a name may begin with one.
void resultText(sqlite3_context* ctx, const QString& s) {
    const QByteArray utf8 = s.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Text functions count UTF-16 units, as the program's own string functions do.
void fnLeft(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    resultText(ctx, argText(argv[0]).left(qMax(0, sqlite3_value_int(argv[1]))));
}

void fnRight(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    resultText(ctx, argText(argv[0]).right(qMax(0, sqlite3_value_int(argv[1]))));
}

void fnMid(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    QString s = argText(argv[0]);
    int start = qMax(1, sqlite3_value_int(argv[1]));
    if (argc > 2 && sqlite3_value_type(argv[2]) != SQLITE_NULL)
        resultText(ctx, s.mid(start - 1, qMax(0, sqlite3_value_int(argv[2]))));
    else
        resultText(ctx, s.mid(start - 1));
}

void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, argText(argv[0]).size());
}

// InStr([start,] text, sought): 1-based position in UTF-16 units, 0 when absent; compares
// without case.
void fnInstr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    int start = 1;
    int first = 0;
    if (argc == 3) {
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
        start = qMax(1, sqlite3_value_int(argv[0]));
        first = 1;
    }
    if (sqlite3_value_type(argv[first]) == SQLITE_NULL || sqlite3_value_type(argv[first + 1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    QString s = argText(argv[first]);
    QString t = argText(argv[first + 1]);
    if (start > s.size() + 1) return sqlite3_result_int(ctx, 0);
    sqlite3_result_int64(ctx, s.indexOf(t, start - 1, Qt::CaseInsensitive) + 1);
}

void fnIsNull(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_result_int(ctx, sqlite3_value_type(argv[0]) == SQLITE_NULL ? -1 : 0);
}

bool numericText(const QString& s, double* out) {
    QString t = s.trimmed();
    if (t.isEmpty()) return false;
    bool ok = false;
    double d = t.toDouble(&ok);
    if (!ok) {
        QString c = t;
        c.replace(QLatin1Char(','), QLatin1Char('.'));
        d = c.toDouble(&ok);
    }
    if (ok && out) *out = d;
    return ok;
}

void fnIsNumeric(sqlite3_context* ctx, int, sqlite3_value** argv) {
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return sqlite3_result_int(ctx, -1);
    case SQLITE_NULL: return sqlite3_result_int(ctx, 0);
    default: return sqlite3_result_int(ctx, numericText(argText(argv[0]), nullptr) ? -1 : 0);
    }
}

void fnCStr(sqlite3_context* ctx, int, sqlite3_value** argv) {
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: return sqlite3_result_null(ctx);
    case SQLITE_INTEGER: return resultText(ctx, QString::number(sqlite3_value_int64(argv[0])));
    case SQLITE_FLOAT: return resultText(ctx, QString::number(sqlite3_value_double(argv[0]), 'g', 15));
    default: return resultText(ctx, argText(argv[0]));
    }
}

// CLng rounds halves to the even neighbour.
qint64 roundHalfEven(double d) {
    double r = std::nearbyint(d);  // default rounding mode is to nearest, ties to even
    return qint64(r);
}

void fnCLng(sqlite3_context* ctx, int, sqlite3_value** argv) {
    double d = 0;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: return sqlite3_result_null(ctx);
    case SQLITE_INTEGER: return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
    case SQLITE_FLOAT: d = sqlite3_value_double(argv[0]); break;
    default:
        if (!numericText(argText(argv[0]), &d)) {
            sqlite3_result_error(ctx, "jet13: Type mismatch", -1);
            return;
        }
    }
    sqlite3_result_int64(ctx, roundHalfEven(d));
}

void fnUCase(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    resultText(ctx, argText(argv[0]).toUpper());
}

void fnLCase(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    resultText(ctx, argText(argv[0]).toLower());
}

bool argDate(sqlite3_value* v, QDate* d) {
    if (sqlite3_value_type(v) == SQLITE_NULL) return false;
    double serial = sqlite3_value_double(v);
    *d = QDate::fromJulianDay(kSerialZeroJd + qint64(std::floor(serial)));
    return d->isValid();
}

template <int Part>
void fnDatePart(sqlite3_context* ctx, int, sqlite3_value** argv) {
    QDate d;
    if (!argDate(argv[0], &d)) return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, Part == 0 ? d.year() : Part == 1 ? d.month() : d.day());
}

// DateDiff(interval, d1, d2) for "yyyy", "q", "m", "y", "d", "w", "ww", "h", "n", "s".
void fnDateDiff(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    QString iv = argText(argv[0]).toLower();
    double s1 = sqlite3_value_double(argv[1]);
    double s2 = sqlite3_value_double(argv[2]);
    QDate a, b;
    argDate(argv[1], &a);
    argDate(argv[2], &b);
    qint64 r = 0;
    if (iv == QLatin1String("yyyy")) r = b.year() - a.year();
    else if (iv == QLatin1String("q")) r = (b.year() * 4 + (b.month() - 1) / 3) - (a.year() * 4 + (a.month() - 1) / 3);
    else if (iv == QLatin1String("m")) r = (b.year() * 12 + b.month()) - (a.year() * 12 + a.month());
    else if (iv == QLatin1String("d") || iv == QLatin1String("y")) r = qint64(std::floor(s2)) - qint64(std::floor(s1));
    else if (iv == QLatin1String("w")) r = (qint64(std::floor(s2)) - qint64(std::floor(s1))) / 7;
    else if (iv == QLatin1String("ww")) {
        // Sundays crossed between the two dates
        auto weekStart = [](double s) { qint64 d = qint64(std::floor(s)); return d - ((d + 6) % 7 + 7) % 7; };
        r = (weekStart(s2) - weekStart(s1)) / 7;
    } else if (iv == QLatin1String("h")) r = qint64(std::floor(s2 * 24)) - qint64(std::floor(s1 * 24));
    else if (iv == QLatin1String("n")) r = qint64(std::floor(s2 * 1440)) - qint64(std::floor(s1 * 1440));
    else if (iv == QLatin1String("s")) r = qint64(std::llround(s2 * 86400)) - qint64(std::llround(s1 * 86400));
    else {
        sqlite3_result_error(ctx, "jet5: Invalid procedure call or argument", -1);
        return;
    }
    sqlite3_result_int64(ctx, r);
}

// jet_like(text, pattern): the engine's Like; the pattern is compiled once per statement
// and the text read as stored (UTF-8), with no conversion for a plain "*text*".
void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    auto* modello = static_cast<ModelloLike*>(sqlite3_get_auxdata(ctx, 1));
    std::unique_ptr<ModelloLike> proprio;
    if (!modello) {
        sqlite3_set_auxdata(ctx, 1, new ModelloLike(argText(argv[1])), [](void* m) { delete static_cast<ModelloLike*>(m); });
        // SQLite may drop the value at once; then this row compiles its own.
        modello = static_cast<ModelloLike*>(sqlite3_get_auxdata(ctx, 1));
        if (!modello) {
            proprio = std::make_unique<ModelloLike>(argText(argv[1]));
            modello = proprio.get();
        }
    }
    const auto* testo = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int byte = sqlite3_value_bytes(argv[0]);
    sqlite3_result_int(ctx, modello->corrispondeUtf8(testo ? testo : "", byte) ? 1 : 0);
}

// jet_uguale(a, b): the engine's "=" on text, blind to the case of every letter.
void fnUguale(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, JetUguale(argText(argv[0]), argText(argv[1])) ? 1 : 0);
}

// jet_senza_accenti(text): the text without the accents of its letters.
void fnSenzaAccenti(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const auto* testo = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int byte = sqlite3_value_bytes(argv[0]);
    // Plain ASCII, the common case, comes back as it is.
    bool ascii = true;
    for (int i = 0; i < byte && ascii; ++i) ascii = static_cast<unsigned char>(testo[i]) < 128;
    if (ascii) return sqlite3_result_text(ctx, testo ? testo : "", byte, SQLITE_TRANSIENT);
    const QByteArray fuori = SenzaAccenti(QString::fromUtf8(testo, byte)).toUtf8();
    sqlite3_result_text(ctx, fuori.constData(), int(fuori.size()), SQLITE_TRANSIENT);
}

void reg(sqlite3* db, const char* name, int args, void (*fn)(sqlite3_context*, int, sqlite3_value**)) {
    sqlite3_create_function_v2(db, name, args, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, fn, nullptr, nullptr, nullptr);
}

}  // namespace

void RegisterJetFunctions(sqlite3* db) {
    reg(db, "jet_left", 2, fnLeft);
    reg(db, "jet_right", 2, fnRight);
    reg(db, "mid", 2, fnMid);
    reg(db, "mid", 3, fnMid);
    reg(db, "len", 1, fnLen);
    // SQLite's own instr stays as it is: it counts characters, as its substr does, and the
    // archive's index on the given names is built from the two. Replaced by a function of
    // another count, the index would hold keys that SQLite's own tools, which do not have
    // the replacement, read as corruption.
    reg(db, "jet_instr", 2, fnInstr);
    reg(db, "jet_instr", 3, fnInstr);
    reg(db, "jet_isnull", 1, fnIsNull);
    reg(db, "isnumeric", 1, fnIsNumeric);
    reg(db, "cstr", 1, fnCStr);
    reg(db, "clng", 1, fnCLng);
    reg(db, "cint", 1, fnCLng);
    reg(db, "ucase", 1, fnUCase);
    reg(db, "lcase", 1, fnLCase);
    reg(db, "year", 1, fnDatePart<0>);
    reg(db, "month", 1, fnDatePart<1>);
    reg(db, "day", 1, fnDatePart<2>);
    reg(db, "datediff", 3, fnDateDiff);
    sqlite3_create_function_v2(db, "jet_like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fnLike, nullptr, nullptr, nullptr);
    reg(db, "jet_uguale", 2, fnUguale);
    sqlite3_create_function_v2(db, "jet_senza_accenti", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fnSenzaAccenti,
                               nullptr, nullptr, nullptr);
}

double DaySerial(int year, int month, int day) {
    QDate d(year, month, day);
    return double(d.toJulianDay() - kSerialZeroJd);
}

bool DateFromSerial(double serial, int* year, int* month, int* day) {
    QDate d = QDate::fromJulianDay(kSerialZeroJd + qint64(std::floor(serial)));
    if (!d.isValid()) return false;
    *year = d.year();
    *month = d.month();
    *day = d.day();
    return true;
}

}  // namespace stirpo::jet
