#include "platform/registry/Registro.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>

namespace stirpo::registry {

namespace {

struct Section {
    QString name;
    QVector<QPair<QString, QString>> entries;  // in write order
    int find(const QString& key) const {
        for (int i = 0; i < entries.size(); ++i)
            if (entries[i].first.compare(key, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }
};

struct Store {
    QString file;
    QVector<Section> sections;
    Section* find(const QString& name) {
        for (auto& s : sections)
            if (s.name.compare(name, Qt::CaseInsensitive) == 0) return &s;
        return nullptr;
    }
};

QString gFolder;
QHash<QString, Store> gStores;  // by file path

QString escape(const QString& v) {
    QString out;
    for (QChar c : v) {
        if (c == QLatin1Char('\\')) out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n')) out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r')) out += QStringLiteral("\\r");
        else out += c;
    }
    return out;
}

QString unescape(const QString& v) {
    QString out;
    for (int i = 0; i < v.size(); ++i) {
        if (v[i] == QLatin1Char('\\') && i + 1 < v.size()) {
            QChar n = v[++i];
            out += n == QLatin1Char('n') ? QChar('\n') : n == QLatin1Char('r') ? QChar('\r') : n;
        } else {
            out += v[i];
        }
    }
    return out;
}

Store& load(const QString& app) {
    const QString path = SettingsFile(app);
    auto it = gStores.find(path);
    if (it != gStores.end()) return it.value();
    Store st;
    st.file = path;
    QFile f(path);
    if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&f);
        in.setEncoding(QStringConverter::Utf8);
        Section* cur = nullptr;
        while (!in.atEnd()) {
            QString line = in.readLine();
            if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
            if (line.startsWith(QLatin1Char('[')) && line.trimmed().endsWith(QLatin1Char(']'))) {
                QString name = line.trimmed().mid(1);
                name.chop(1);
                cur = st.find(name);
                if (!cur) {
                    st.sections.push_back({name, {}});
                    cur = &st.sections.last();
                }
                continue;
            }
            int eq = line.indexOf(QLatin1Char('='));
            if (eq <= 0 || !cur) continue;
            QString key = unescape(line.left(eq));
            QString value = unescape(line.mid(eq + 1));
            int at = cur->find(key);
            if (at >= 0) cur->entries[at].second = value;
            else cur->entries.push_back({key, value});
        }
    }
    return gStores.insert(path, st).value();
}

void save(const Store& st) {
    QDir().mkpath(QFileInfo(st.file).absolutePath());
    QSaveFile f(st.file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) return;
    QTextStream out(&f);
    out.setEncoding(QStringConverter::Utf8);
    for (const auto& s : st.sections) {
        out << '[' << s.name << "]\n";
        for (const auto& e : s.entries) {
            out << escape(e.first) << '=' << escape(e.second) << '\n';
        }
        out << '\n';
    }
    out.flush();
    f.commit();
}

}  // namespace

QString SettingsFolder() {
    if (!gFolder.isEmpty()) return gFolder;
    QString env = qEnvironmentVariable("STIRPO_SETTINGS_DIR");
    if (!env.isEmpty()) return env;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

void SetSettingsFolder(const QString& folder) {
    gFolder = folder;
    gStores.clear();
}

QString SettingsFile(const QString& app) { return QDir(SettingsFolder()).filePath(app + QStringLiteral(".ini")); }

QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& defaultValue) {
    Store& st = load(app);
    Section* s = st.find(section);
    if (!s) return defaultValue;
    int at = s->find(key);
    return at < 0 ? defaultValue : s->entries[at].second;
}

void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value) {
    Store& st = load(app);
    Section* s = st.find(section);
    if (!s) {
        st.sections.push_back({section, {}});
        s = &st.sections.last();
    }
    int at = s->find(key);
    if (at >= 0) s->entries[at].second = value;
    else s->entries.push_back({key, value});
    save(st);
}

void DeleteSetting(const QString& app, const QString& section, const QString& key) {
    Store& st = load(app);
    for (int i = 0; i < st.sections.size(); ++i) {
        if (st.sections[i].name.compare(section, Qt::CaseInsensitive) != 0) continue;
        if (key.isEmpty()) st.sections.removeAt(i);
        else if (int at = st.sections[i].find(key); at >= 0) st.sections[i].entries.removeAt(at);
        save(st);
        return;
    }
}

QVector<QPair<QString, QString>> GetAllSettings(const QString& app, const QString& section) {
    Store& st = load(app);
    Section* s = st.find(section);
    return s ? s->entries : QVector<QPair<QString, QString>>{};
}

}  // namespace stirpo::registry
