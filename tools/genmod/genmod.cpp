// Builds the module file Stirpo.mod from the reviewed text files of data/:
//   genmod DATA_DIR OUTPUT [PASSWORD]
// schema.txt gives the tables, columns and indexes; principale.tsv the one Principale
// row; lingue/*.tsv the language table; tags.tsv the tag dictionary.
#include "platform/jet/Jet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTextStream>
#include <cstdio>

using namespace stirpo::jet;

namespace {

QStringList readLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw JetError(Err::CouldNotFindFile, QStringLiteral("cannot read %1").arg(path));
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    QStringList out;
    while (!in.atEnd()) out << in.readLine();
    return out;
}

bool skip(const QString& line) { return line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')); }

void buildSchema(Database& db, const QString& dataDir) {
    QString table;
    QStringList columns;
    QStringList indexes;
    auto flush = [&] {
        if (table.isEmpty()) return;
        db.Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns.join(QStringLiteral(", "))));
        for (const auto& ix : indexes) db.Execute(ix);
        columns.clear();
        indexes.clear();
    };
    for (const QString& raw : readLines(dataDir + QStringLiteral("/schema.txt"))) {
        if (skip(raw)) continue;
        const QStringList w = raw.simplified().split(QLatin1Char(' '));
        if (w[0] == QLatin1String("TABLE")) {
            flush();
            table = w[1];
        } else if (w[0] == QLatin1String("INDEX")) {
            bool unique = w.size() > 3 && w[2] == QLatin1String("UNIQUE");
            // Terms in brackets are expressions, taken as written.
            const QString resto = w.mid(unique ? 3 : 2).join(QLatin1Char(' '));
            QString terms;
            if (resto.startsWith(QLatin1Char('('))) {
                terms = resto.mid(1, resto.size() - 2);
            } else {
                QStringList cols = w.last().split(QLatin1Char(','));
                for (auto& c : cols) c = QLatin1Char('"') + c + QLatin1Char('"');
                terms = cols.join(QLatin1Char(','));
            }
            indexes << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                           .arg(unique ? QStringLiteral("UNIQUE ") : QString(), w[1], table, terms);
        } else {
            columns << (QLatin1Char('[') + w[0] + QLatin1Char(']') + QLatin1Char(' ') + w.mid(1).join(QLatin1Char(' ')));
        }
    }
    flush();
}

void fillPrincipale(Database& db, const QString& dataDir) {
    QStringList cols, marks;
    QVariantList values;
    for (const QString& line : readLines(dataDir + QStringLiteral("/principale.tsv"))) {
        if (skip(line)) continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        cols << QLatin1Char('"') + f[0] + QLatin1Char('"');
        marks << QStringLiteral("?");
        const QString v = f.value(1);
        bool isNumber = false;
        qlonglong n = v.toLongLong(&isNumber);
        values << (f[0].startsWith(QLatin1String("Num")) ? QVariant(isNumber ? n : 0) : QVariant(v));
    }
    db.Execute(QStringLiteral("INSERT INTO Principale (%1) VALUES (%2)").arg(cols.join(','), marks.join(',')), values);
}

// Every file of data/lingue/ adds its texts; a number may stand in one file only.
void fillLingue(Database& db, const QString& dataDir) {
    auto st = db.Prepare(QStringLiteral("INSERT INTO Lingue (IdVoce, \"1\", \"2\") VALUES (?, ?, ?)"));
    QHash<int, QString> seen;
    const QDir dir(dataDir + QStringLiteral("/lingue"));
    for (const QString& name : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
        int lineNo = 0;
        for (const QString& line : readLines(dir.filePath(name))) {
            ++lineNo;
            if (skip(line)) continue;
            const QStringList f = line.split(QLatin1Char('\t'));
            bool ok = false;
            int id = f[0].toInt(&ok);
            if (!ok || f.size() != 3 || id < -32768 || id > 32767)
                throw JetError(Err::Syntax, QStringLiteral("%1 line %2: number, Italian and English expected").arg(name).arg(lineNo));
            if (seen.contains(id))
                throw JetError(Err::Syntax, QStringLiteral("%1 line %2: text %3 already given in %4").arg(name).arg(lineNo).arg(id).arg(seen[id]));
            seen.insert(id, name);
            st->exec({id, f[1], f[2]});
        }
    }
}

void fillTags(Database& db, const QString& dataDir) {
    auto st = db.Prepare(QStringLiteral(
        "INSERT INTO Tags (TagId, TagMaster, TagNome1, TagDescr1, TagNota1, TagNome2, TagDescr2, TagNota2) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    int lineNo = 0;
    for (const QString& line : readLines(dataDir + QStringLiteral("/tags.tsv"))) {
        ++lineNo;
        if (skip(line)) continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() != 8)
            throw JetError(Err::Syntax, QStringLiteral("tags.tsv line %1: 8 fields expected, %2 found").arg(lineNo).arg(f.size()));
        QVariantList values;
        for (const auto& v : f) values << (v.isEmpty() ? QVariant() : QVariant(QString(v).replace(QStringLiteral(" # "), QStringLiteral("\n"))));
        st->exec(values);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: genmod DATA_DIR OUTPUT [PASSWORD]\n");
        return 2;
    }
    const QString dataDir = args[1];
    const QString out = args[2];
    const QString password = args.value(3);
    const QString temp = out + QStringLiteral(".tmp");
    QFile::remove(temp);
    try {
        Workspace ws;
        auto db = ws.CreateDatabase(temp, password);
        db->BeginTrans();
        buildSchema(*db, dataDir);
        fillPrincipale(*db, dataDir);
        fillLingue(*db, dataDir);
        fillTags(*db, dataDir);
        db->CommitTrans();
        db->Close();
    } catch (const JetError& e) {
        std::fprintf(stderr, "genmod: %s\n", qPrintable(e.description()));
        QFile::remove(temp);
        return 1;
    }
    QFile::remove(out);
    if (!QFile::rename(temp, out)) {
        std::fprintf(stderr, "genmod: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
