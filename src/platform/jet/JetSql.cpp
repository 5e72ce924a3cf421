// Rewrites the engine dialect of the archive code into SQLite's: Left( Right( IsNull(
// as functions, "DELETE * FROM" and "DELETE Dati.* FROM", [table]![field], the "&"
// text operator, DISTINCTROW and TOP n. Text between quotes is never touched.
#include "platform/jet/Jet.h"

#include <QRegularExpression>

namespace stirpo::jet {

namespace {

// Applies fn to every stretch of text outside string literals and bracketed names.
template <typename Fn>
QString outsideLiterals(const QString& sql, Fn fn) {
    QString out;
    QString chunk;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            out += fn(chunk);
            chunk.clear();
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            out += sql.mid(i, j - i + 1);
            i = j + 1;
        } else {
            chunk += c;
            ++i;
        }
    }
    out += fn(chunk);
    return out;
}

}  // namespace

QString TranslateSql(const QString& sql) {
    static const QRegularExpression quick(
        QStringLiteral("\\b(LEFT|RIGHT|ISNULL)\\s*\\(|DELETE|!|&|DISTINCTROW|\\bTOP\\b"),
        QRegularExpression::CaseInsensitiveOption);
    if (!quick.match(sql).hasMatch()) return sql;

    static const QRegularExpression fnLeft(QStringLiteral("\\bLEFT\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fnRight(QStringLiteral("\\bRIGHT\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fnIsNull(QStringLiteral("\\bISNULL\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression delStar(QStringLiteral("\\bDELETE\\s+(?:[\\w\\[\\]]+\\.)?\\*\\s+FROM\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bang(QStringLiteral("(\\]|\\w)!(\\[|\\w)"));
    static const QRegularExpression distinctRow(QStringLiteral("\\bDISTINCTROW\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression top(QStringLiteral("^(\\s*SELECT\\s+(?:DISTINCT\\s+)?)TOP\\s+(\\d+)\\s+"), QRegularExpression::CaseInsensitiveOption);

    QString limit;
    QString out = outsideLiterals(sql, [&](QString s) {
        s.replace(fnLeft, QStringLiteral("jet_left("));
        s.replace(fnRight, QStringLiteral("jet_right("));
        s.replace(fnIsNull, QStringLiteral("jet_isnull("));
        s.replace(delStar, QStringLiteral("DELETE FROM"));
        s.replace(bang, QStringLiteral("\\1.\\2"));
        s.replace(QLatin1Char('&'), QStringLiteral("||"));
        s.replace(distinctRow, QStringLiteral("DISTINCT"));
        return s;
    });
    if (auto m = top.match(out); m.hasMatch()) {
        limit = m.captured(2);
        out = m.captured(1) + out.mid(m.capturedEnd());
        out = out.trimmed();
        while (out.endsWith(QLatin1Char(';'))) out.chop(1);
        out += QStringLiteral(" LIMIT ") + limit;
    }
    return out;
}

}  // namespace stirpo::jet
