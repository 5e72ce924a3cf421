#include "platform/desktop/MimeDesktop.h"

#include "platform/desktop/Processi.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <functional>

namespace stirpo::desktop {

namespace {

QString envOr(const char* name, const QString& fallback) {
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? fallback : v;
}

QStringList envList(const char* name, const QString& fallback) {
    return envOr(name, fallback).split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

// The groups of a key file (desktop entry, mimeapps.list): group -> key -> value.
using KeyFile = QMap<QString, QMap<QString, QString>>;

KeyFile readKeyFile(const QString& path) {
    KeyFile out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return out;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    QString group;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0) continue;
        const QString key = line.left(eq).trimmed();
        if (!out[group].contains(key)) out[group][key] = line.mid(eq + 1).trimmed();
    }
    return out;
}

QStringList splitList(const QString& v) { return v.split(QLatin1Char(';'), Qt::SkipEmptyParts); }

// v with each escape character and the character after it replaced by what replacement
// gives for that character; an escape character at the very end stays as it is.
QString replaceEscapes(const QString& v, QChar escape, const std::function<QString(QChar)>& replacement) {
    QString out;
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] != escape || i + 1 == v.size()) out += v[i];
        else out += replacement(v[++i]);
    }
    return out;
}

// The string escapes of a key file value: \s \n \t \r \\.
QString unescapeValue(const QString& v) {
    return replaceEscapes(v, QLatin1Char('\\'), [](QChar c) {
        return QString(c == QLatin1Char('s') ? QChar(' ') : c == QLatin1Char('n') ? QChar('\n')
                       : c == QLatin1Char('t') ? QChar('\t') : c == QLatin1Char('r') ? QChar('\r') : c);
    });
}

QStringList applicationDirs() {
    QStringList out{DataHome() + QStringLiteral("/applications")};
    for (const QString& d : DataDirs()) out << d + QStringLiteral("/applications");
    return out;
}

// mimeapps.list files in the order of precedence.
QStringList mimeappsLists() {
    QStringList out{ConfigHome() + QStringLiteral("/mimeapps.list")};
    for (const QString& d : ConfigDirs()) out << d + QStringLiteral("/mimeapps.list");
    for (const QString& d : applicationDirs()) out << d + QStringLiteral("/mimeapps.list");
    return out;
}

// Globs of our own registrations (the user's packages folder), so a type registered a
// moment ago is known before the desktop has rebuilt its caches.
QString mimeFromUserPackages(const QString& fileName) {
    const QDir packages(DataHome() + QStringLiteral("/mime/packages"));
    for (const QString& xml : packages.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        QFile f(packages.filePath(xml));
        if (!f.open(QIODevice::ReadOnly)) continue;
        QXmlStreamReader r(&f);
        QString type;
        while (!r.atEnd()) {
            r.readNext();
            if (!r.isStartElement()) continue;
            if (r.name() == QLatin1String("mime-type")) type = r.attributes().value(QLatin1String("type")).toString();
            else if (r.name() == QLatin1String("glob") && !type.isEmpty()) {
                const QString pattern = r.attributes().value(QLatin1String("pattern")).toString();
                const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                            QRegularExpression::CaseInsensitiveOption);
                if (re.match(fileName).hasMatch()) return type;
            }
        }
    }
    return {};
}

QString desktopEntryFor(const QString& id) {
    // "vendor-app.desktop" may also live as "vendor/app.desktop".
    for (const QString& dir : applicationDirs()) {
        QString path = dir + QLatin1Char('/') + id;
        if (QFileInfo(path).isFile()) return path;
        QString sub = id;
        for (qsizetype at = sub.indexOf(QLatin1Char('-')); at >= 0; at = sub.indexOf(QLatin1Char('-'), at + 1)) {
            QString candidate = sub;
            candidate[at] = QLatin1Char('/');
            path = dir + QLatin1Char('/') + candidate;
            if (QFileInfo(path).isFile()) return path;
        }
    }
    return {};
}

// The first usable application of a list of ids, skipping the removed ones.
DesktopApp firstUsable(const QStringList& ids, const QStringList& removed) {
    for (const QString& id : ids) {
        if (removed.contains(id)) continue;
        DesktopApp app = FindDesktopApp(id);
        if (app.isValid()) return app;
    }
    return {};
}

DesktopApp applicationForType(const QString& mimeType) {
    QVector<KeyFile> lists;
    for (const QString& path : mimeappsLists()) lists << readKeyFile(path);
    // A list's removals hide the applications of the lists of lower precedence.
    QStringList removed;
    auto fromGroup = [&](const QString& group) {
        removed.clear();
        for (const KeyFile& k : lists) {
            DesktopApp app = firstUsable(splitList(k.value(group).value(mimeType)), removed);
            if (app.isValid()) return app;
            removed << splitList(k.value(QStringLiteral("Removed Associations")).value(mimeType));
        }
        return DesktopApp{};
    };
    for (const QString& group : {QStringLiteral("Default Applications"), QStringLiteral("Added Associations")}) {
        DesktopApp app = fromGroup(group);
        if (app.isValid()) return app;
    }
    // Any application that declares the type, the user's own first.
    for (const QString& dir : applicationDirs()) {
        QDirIterator it(dir, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        QStringList found;
        while (it.hasNext()) found << it.next();
        found.sort();
        for (const QString& path : found) {
            const KeyFile k = readKeyFile(path);
            if (!splitList(k.value(QStringLiteral("Desktop Entry")).value(QStringLiteral("MimeType"))).contains(mimeType))
                continue;
            QString id = QDir(dir).relativeFilePath(path);
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            if (removed.contains(id)) continue;
            DesktopApp app = FindDesktopApp(id);
            if (app.isValid()) return app;
        }
    }
    return {};
}

// Quotes a program path for an Exec line: the quoting rule, then the string escape.
QString quoteForExec(const QString& program) {
    QString q;
    for (QChar c : program) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\')) q += QLatin1Char('\\');
        q += c;
    }
    q.replace(QLatin1Char('%'), QStringLiteral("%%"));
    q.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Splits an Exec line (already unescaped) into its arguments.
QStringList splitExec(const QString& exec, bool* ok) {
    QStringList out;
    QString cur;
    bool quoted = false, have = false;
    *ok = true;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < exec.size()) cur += exec[++i];
            else if (c == QLatin1Char('"')) quoted = false;
            else cur += c;
        } else if (c == QLatin1Char('"')) {
            quoted = have = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (have) out << cur;
            cur.clear();
            have = false;
        } else {
            cur += c;
            have = true;
        }
    }
    if (quoted) *ok = false;
    if (have) out << cur;
    return out;
}

QString sanitise(const QString& className) {
    QString s = className.toLower();
    for (QChar& c : s)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-') && c != QLatin1Char('+')) c = QLatin1Char('-');
    return s;
}

bool writeFile(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(data);
    return f.commit();
}

// Sets one key of a group of a key file, keeping everything else as it was.
QByteArray setKey(const QByteArray& original, const QString& group, const QString& key, const QString& value) {
    QStringList lines = QString::fromUtf8(original).split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    const QString header = QLatin1Char('[') + group + QLatin1Char(']');
    qsizetype start = -1;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].trimmed() == header) start = i;
    const QString entry = key + QLatin1Char('=') + value;
    if (start < 0) {
        if (!lines.isEmpty()) lines << QString();
        lines << header << entry;
    } else {
        qsizetype end = start + 1;
        bool replaced = false;
        for (; end < lines.size() && !lines[end].trimmed().startsWith(QLatin1Char('[')); ++end) {
            if (lines[end].section(QLatin1Char('='), 0, 0).trimmed() == key) {
                lines[end] = entry;
                replaced = true;
            }
        }
        if (!replaced) lines.insert(end, entry);
    }
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

}  // namespace

QString DataHome() { return envOr("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share")); }
QStringList DataDirs() { return envList("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share")); }
QString ConfigHome() { return envOr("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config")); }
QStringList ConfigDirs() { return envList("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg")); }

QString MimeTypeForName(const QString& fileName) {
    const QString own = mimeFromUserPackages(QFileInfo(fileName).fileName());
    if (!own.isEmpty()) return own;
    const QMimeType t = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    return t.isValid() && !t.isDefault() ? t.name() : QString();
}

QString MimeTypeForFile(const QString& path) {
    const QString own = mimeFromUserPackages(QFileInfo(path).fileName());
    if (!own.isEmpty()) return own;
    const QMimeType t = QMimeDatabase().mimeTypeForFile(path);
    return t.isValid() && !t.isDefault() ? t.name() : QString();
}

DesktopApp FindDesktopApp(const QString& id) {
    const QString path = desktopEntryFor(id);
    if (path.isEmpty()) return {};
    const auto entry = readKeyFile(path).value(QStringLiteral("Desktop Entry"));
    if (entry.value(QStringLiteral("Hidden")) == QLatin1String("true") || entry.value(QStringLiteral("Exec")).isEmpty())
        return {};
    const QString tryExec = unescapeValue(entry.value(QStringLiteral("TryExec")));
    if (!tryExec.isEmpty() && FindProgram(tryExec).isEmpty()) return {};
    return {id, path, unescapeValue(entry.value(QStringLiteral("Name"))), entry.value(QStringLiteral("Exec"))};
}

DesktopApp DefaultApplication(const QString& mimeType) {
    if (mimeType.isEmpty()) return {};
    DesktopApp app = applicationForType(mimeType);
    if (app.isValid()) return app;
    const QMimeType t = QMimeDatabase().mimeTypeForName(mimeType);
    if (t.isValid())
        for (const QString& parent : t.allAncestors()) {
            app = applicationForType(parent);
            if (app.isValid()) return app;
        }
    return {};
}

DesktopApp ApplicationForFile(const QString& path) { return DefaultApplication(MimeTypeForFile(path)); }

QStringList ExecArguments(const DesktopApp& app, const QString& file) {
    bool ok = false;
    const QStringList parts = splitExec(unescapeValue(app.exec), &ok);
    if (!ok || parts.isEmpty()) return {};
    QStringList out;
    bool fileUsed = false;
    for (const QString& p : parts) {
        static const QStringList fileCodes{QStringLiteral("%f"), QStringLiteral("%F"), QStringLiteral("%u"), QStringLiteral("%U")};
        if (fileCodes.contains(p)) {
            if (!fileUsed) out << file;
            fileUsed = true;
            continue;
        }
        if (p == QLatin1String("%i") || p == QLatin1String("%k")) continue;
        if (p == QLatin1String("%c")) {
            out << app.name;
            continue;
        }
        // Inside an argument "%f" and "%u" become the file; other field codes are
        // dropped; "%%" is a percent sign.
        out << replaceEscapes(p, QLatin1Char('%'), [&](QChar code) {
            if (code == QLatin1Char('%')) return QStringLiteral("%");
            if ((code != QLatin1Char('f') && code != QLatin1Char('u')) || fileUsed) return QString();
            fileUsed = true;
            return file;
        });
    }
    if (!fileUsed) out << file;
    return out;
}

QString ExecProgram(const DesktopApp& app) {
    const QStringList a = ExecArguments(app, QString());
    return a.isEmpty() ? QString() : a.first();
}

QString MimeTypeForClass(const QString& className) { return QStringLiteral("application/x-") + sanitise(className); }

bool RegisterExtension(const QString& extension, const QString& className, const QString& program,
                       const QString& description) {
    const QString ext = extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension;
    const QString mime = MimeTypeForClass(className);
    const QString base = QStringLiteral("stirpo-") + sanitise(className);

    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("mime-info"));
    w.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    w.writeStartElement(QStringLiteral("mime-type"));
    w.writeAttribute(QStringLiteral("type"), mime);
    w.writeTextElement(QStringLiteral("comment"), description);
    w.writeEmptyElement(QStringLiteral("glob"));
    w.writeAttribute(QStringLiteral("pattern"), QStringLiteral("*.") + ext);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    const QString mimeDir = DataHome() + QStringLiteral("/mime");
    if (!writeFile(mimeDir + QStringLiteral("/packages/") + base + QStringLiteral(".xml"), xml)) return false;

    QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2 %f\nMimeType=%3;\nNoDisplay=true\n")
                        .arg(QString(description).replace(QLatin1Char('\n'), QLatin1Char(' ')), quoteForExec(program), mime);
    const QString desktopId = base + QStringLiteral(".desktop");
    if (!writeFile(DataHome() + QStringLiteral("/applications/") + desktopId, entry.toUtf8())) return false;

    const QString listPath = ConfigHome() + QStringLiteral("/mimeapps.list");
    QFile list(listPath);
    QByteArray original;
    if (list.open(QIODevice::ReadOnly)) original = list.readAll();
    list.close();
    if (!writeFile(listPath, setKey(original, QStringLiteral("Default Applications"), mime, desktopId + QLatin1Char(';'))))
        return false;

    // The desktop's compiled MIME cache learns the new glob; without the tool the
    // package file still serves our own lookups.
    const QString tool = FindProgram(QStringLiteral("update-mime-database"));
    if (!tool.isEmpty()) QProcess::execute(tool, {mimeDir});
    return true;
}

}  // namespace stirpo::desktop
