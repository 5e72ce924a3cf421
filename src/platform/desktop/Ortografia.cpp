#include "platform/desktop/Ortografia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>

#ifdef STIRPO_HUNSPELL
#include <hunspell/hunspell.h>
#endif

namespace stirpo::desktop {

struct Ortografia::Dati {
#ifdef STIRPO_HUNSPELL
    Hunhandle* h = nullptr;
#endif
    bool utf8 = true;   // dictionaries are UTF-8 or Latin-1 in practice

    QByteArray codifica(const QString& s) const { return utf8 ? s.toUtf8() : s.toLatin1(); }
    QString decodifica(const char* s) const { return utf8 ? QString::fromUtf8(s) : QString::fromLatin1(s); }
};

Ortografia::Ortografia() : d_(std::make_unique<Dati>()) {}

Ortografia::~Ortografia() {
#ifdef STIRPO_HUNSPELL
    if (d_->h) Hunspell_destroy(d_->h);
#endif
}

bool Ortografia::LibreriaPresente() {
#ifdef STIRPO_HUNSPELL
    return true;
#else
    return false;
#endif
}

QStringList Ortografia::CartelleDizionari() {
    QStringList out = qEnvironmentVariable("DICPATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"));
    out << dataHome + QStringLiteral("/hunspell") << QStringLiteral("/usr/local/share/hunspell")
        << QStringLiteral("/usr/share/hunspell") << QStringLiteral("/usr/share/myspell")
        << QStringLiteral("/usr/share/myspell/dicts");
    return out;
}

QString Ortografia::TrovaDizionario(const QStringList& nomi) {
    for (const QString& nome : nomi)
        for (const QString& cartella : CartelleDizionari()) {
            const QString base = QDir(cartella).filePath(nome);
            if (QFileInfo(base + QStringLiteral(".aff")).isFile() && QFileInfo(base + QStringLiteral(".dic")).isFile())
                return base;
        }
    return {};
}

bool Ortografia::Apri(const QString& dizionario) {
#ifdef STIRPO_HUNSPELL
    if (d_->h) Hunspell_destroy(d_->h);
    d_->h = nullptr;
    const QByteArray aff = QFile::encodeName(dizionario + QStringLiteral(".aff"));
    const QByteArray dic = QFile::encodeName(dizionario + QStringLiteral(".dic"));
    if (!QFileInfo(QFile::decodeName(aff)).isFile() || !QFileInfo(QFile::decodeName(dic)).isFile()) return false;
    d_->h = Hunspell_create(aff.constData(), dic.constData());
    if (!d_->h) return false;
    const char* enc = Hunspell_get_dic_encoding(d_->h);
    d_->utf8 = !enc || QByteArray(enc).toUpper().replace('-', "") == "UTF8";
    return true;
#else
    Q_UNUSED(dizionario);
    return false;
#endif
}

bool Ortografia::Aperta() const {
#ifdef STIRPO_HUNSPELL
    return d_->h != nullptr;
#else
    return false;
#endif
}

bool Ortografia::Corretta(const QString& parola) const {
#ifdef STIRPO_HUNSPELL
    if (!d_->h) return true;
    return Hunspell_spell(d_->h, d_->codifica(parola).constData()) != 0;
#else
    Q_UNUSED(parola);
    return true;
#endif
}

QStringList Ortografia::Suggerimenti(const QString& parola) const {
    QStringList out;
#ifdef STIRPO_HUNSPELL
    if (!d_->h) return out;
    char** lista = nullptr;
    const int n = Hunspell_suggest(d_->h, &lista, d_->codifica(parola).constData());
    for (int i = 0; i < n; ++i) out << d_->decodifica(lista[i]);
    if (lista) Hunspell_free_list(d_->h, &lista, n);
#else
    Q_UNUSED(parola);
#endif
    return out;
}

void Ortografia::Accetta(const QString& parola) {
#ifdef STIRPO_HUNSPELL
    if (d_->h) Hunspell_add(d_->h, d_->codifica(parola).constData());
#else
    Q_UNUSED(parola);
#endif
}

}  // namespace stirpo::desktop
