#include "gedcom/CodiciPagina.h"

#include "gedcom/Condivise.h"

#include <QMutex>
#include <QMutexLocker>
#include <algorithm>
#include <array>
#include <iconv.h>
#include <map>
#include <memory>

namespace stirpo {

namespace {

// The converter's name of a code page the program reads; nullptr for any other number.
const char* nomeIconv(int numero) {
    switch (numero) {
    case 874: return "CP874";
    case 1250: return "CP1250";
    case 1251: return "CP1251";
    case 1252: return "CP1252";
    case 1253: return "CP1253";
    case 1254: return "CP1254";
    case 1255: return "CP1255";
    case 1256: return "CP1256";
    case 1257: return "CP1257";
    case 1258: return "CP1258";
    case 437: return "CP437";
    case 850: return "CP850";
    case 852: return "CP852";
    case 855: return "CP855";
    case 857: return "CP857";
    case 866: return "CP866";
    case 20866: return "KOI8-R";
    case 21866: return "KOI8-U";
    case 28591: return "ISO-8859-1";
    case 28592: return "ISO-8859-2";
    case 28593: return "ISO-8859-3";
    case 28594: return "ISO-8859-4";
    case 28595: return "ISO-8859-5";
    case 28596: return "ISO-8859-6";
    case 28597: return "ISO-8859-7";
    case 28598: return "ISO-8859-8";
    case 28599: return "ISO-8859-9";
    case 28603: return "ISO-8859-13";
    case 28605: return "ISO-8859-15";
    default: return nullptr;
    }
}

// The 256 characters of a code page, byte by byte, as the converter reads them; false
// when the converter does not know the code page. A byte without a character keeps its
// own code. The converter is told each byte alone and flushed after it, so a code page
// that holds a character back (a base letter waiting for its accent) gives it at once.
bool leggiTabella(const char* nome, char16_t (&tabella)[256]) {
    const iconv_t cd = iconv_open("UTF-16LE", nome);
    if (cd == iconv_t(-1)) return false;
    for (int b = 0; b < 256; ++b) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char ingresso = char(b);
        char* in = &ingresso;
        size_t restoIn = 1;
        std::array<char, 16> uscita{};
        char* out = uscita.data();
        size_t restoOut = uscita.size();
        const size_t fatto = iconv(cd, &in, &restoIn, &out, &restoOut);
        if (fatto != size_t(-1)) iconv(cd, nullptr, nullptr, &out, &restoOut);
        const size_t scritti = uscita.size() - restoOut;
        // One UTF-16 unit for one byte; anything else is no character of its own.
        if (fatto == size_t(-1) || scritti != 2) {
            tabella[b] = char16_t(b);
        } else {
            tabella[b] = char16_t(uchar(uscita[0]) | (uchar(uscita[1]) << 8));
        }
    }
    iconv_close(cd);
    return true;
}

struct Lingua {
    QLocale::Language lingua;
    int pagina;
};

// The languages of the user's locale and the ANSI code page each is written in, as the
// system gives it to a locale of that language.
constexpr Lingua kLingue[] = {
    {QLocale::Albanian, 1250},   {QLocale::Bosnian, 1250},     {QLocale::Croatian, 1250},
    {QLocale::Czech, 1250},      {QLocale::Hungarian, 1250},   {QLocale::Polish, 1250},
    {QLocale::Romanian, 1250},   {QLocale::Slovak, 1250},      {QLocale::Slovenian, 1250},
    {QLocale::Turkmen, 1250},    {QLocale::Russian, 1251},     {QLocale::Ukrainian, 1251},
    {QLocale::Bulgarian, 1251},  {QLocale::Belarusian, 1251},  {QLocale::Serbian, 1251},
    {QLocale::Macedonian, 1251}, {QLocale::Kazakh, 1251},      {QLocale::Kyrgyz, 1251},
    {QLocale::Tatar, 1251},      {QLocale::Mongolian, 1251},   {QLocale::Bashkir, 1251},
    {QLocale::Tajik, 1251},      {QLocale::Greek, 1253},       {QLocale::Turkish, 1254},
    {QLocale::Azerbaijani, 1254}, {QLocale::Uzbek, 1254},      {QLocale::Hebrew, 1255},
    {QLocale::Yiddish, 1255},    {QLocale::Arabic, 1256},      {QLocale::Persian, 1256},
    {QLocale::Urdu, 1256},       {QLocale::Estonian, 1257},    {QLocale::Latvian, 1257},
    {QLocale::Lithuanian, 1257}, {QLocale::Vietnamese, 1258},  {QLocale::Thai, 874},
    {QLocale::English, 1252},    {QLocale::German, 1252},      {QLocale::French, 1252},
    {QLocale::Italian, 1252},    {QLocale::Spanish, 1252},     {QLocale::Portuguese, 1252},
    {QLocale::Dutch, 1252},      {QLocale::Danish, 1252},      {QLocale::Swedish, 1252},
    {QLocale::NorwegianBokmal, 1252}, {QLocale::NorwegianNynorsk, 1252}, {QLocale::Finnish, 1252},
    {QLocale::Icelandic, 1252},  {QLocale::Catalan, 1252},     {QLocale::Basque, 1252},
    {QLocale::Galician, 1252},   {QLocale::Irish, 1252},       {QLocale::Welsh, 1252},
    {QLocale::Afrikaans, 1252},  {QLocale::Indonesian, 1252},  {QLocale::Malay, 1252},
    {QLocale::Swahili, 1252},    {QLocale::Faroese, 1252},     {QLocale::Luxembourgish, 1252},
    {QLocale::Latin, 1252},      {QLocale::WesternFrisian, 1252},
};

struct NomeLingua {
    const char* nome;
    int pagina;
};

// GEDCOM 5.5's own names of languages that Qt names otherwise.
constexpr NomeLingua kNomiGedcom[] = {
    {"Byelorussian", 1251}, {"Slovene", 1250}, {"Serbo_Croa", 1250}, {"Norwegian", 1252},
    {"Catalan_Spn", 1252},  {"Farsi", 1256},   {"Lettish", 1257},    {"Frisian", 1252},
};

QString compatto(QStringView nome) {
    QString t;
    for (const QChar c : nome.trimmed())
        if (c != u' ' && c != u'-' && c != u'_') t += c.toUpper();
    return t;
}

}  // namespace

CodicePagina::CodicePagina(int numero, const char16_t (&tabella)[256]) : numero_(numero) {
    std::copy(std::begin(tabella), std::end(tabella), tabella_);
    for (int b = 0x80; b < 256; ++b)
        // The first byte of a character the code page holds twice is its byte.
        if (!inverso_.contains(tabella_[b])) inverso_.insert(tabella_[b], char(b));
}

const CodicePagina* CodicePagina::DelNumero(int numero) {
    static QMutex guardia;
    static std::map<int, std::unique_ptr<CodicePagina>> fatte;
    const char* nome = nomeIconv(numero);
    if (!nome) return nullptr;
    QMutexLocker blocco(&guardia);
    auto it = fatte.find(numero);
    if (it == fatte.end()) {
        char16_t tabella[256];
        std::unique_ptr<CodicePagina> pagina;
        if (leggiTabella(nome, tabella)) pagina.reset(new CodicePagina(numero, tabella));
        it = fatte.emplace(numero, std::move(pagina)).first;
    }
    return it->second.get();
}

QString CodicePagina::nome() const {
    if (numero_ == 874 || (numero_ >= 1250 && numero_ <= 1258)) return QStringLiteral("Windows-%1").arg(numero_);
    return QString::fromLatin1(nomeIconv(numero_));
}

void CodicePagina::scrivi(QByteArrayView bytes, char16_t* destinazione) const {
    const auto* s = reinterpret_cast<const uchar*>(bytes.data());
    const uchar* const e = s + bytes.size();
    while (s < e) *destinazione++ = tabella_[*s++];
}

QString CodicePagina::testo(QByteArrayView bytes) const {
    QString out(bytes.size(), Qt::Uninitialized);
    scrivi(bytes, reinterpret_cast<char16_t*>(out.data()));
    return out;
}

void CodicePagina::accoda(QByteArray& out, QStringView testo, int* sostituiti, QSet<char32_t>* mancanti) const {
    const qsizetype prima = out.size();
    out.resize(prima + testo.size());
    char* const inizio = out.data();
    char* d = inizio + prima;
    int contati = 0;
    const char16_t* s = testo.utf16();
    const char16_t* const e = s + testo.size();
    while (s < e) {
        const char16_t c = *s++;
        if (c < 0x80 && tabella_[c] == c) {
            *d++ = char(c);
            continue;
        }
        const auto trovato = inverso_.constFind(c);
        if (trovato != inverso_.constEnd()) {
            *d++ = *trovato;
            continue;
        }
        char32_t codice = c;
        if (QChar::isHighSurrogate(c) && s < e && QChar::isLowSurrogate(*s)) codice = QChar::surrogateToUcs4(c, *s++);
        ++contati;
        if (mancanti) mancanti->insert(codice);
        *d++ = '?';
    }
    out.resize(d - inizio);
    if (sostituiti) *sostituiti += contati;
}

const QVector<int>& CodiciPaginaAnsi() {
    static const QVector<int> pagine{1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 874};
    return pagine;
}

int CodicePaginaDelNome(QStringView nome) {
    const QString c = compatto(nome);
    if (c.isEmpty()) return -1;
    for (const char* generico : {"ANSI", "WINDOWS", "IBMWINDOWS", "MSWINDOWS", "ANSIWINDOWS", "ASCII", "USASCII"})
        if (c == QLatin1String(generico)) return 0;
    for (const char* latino : {"ISO88591", "LATIN1", "ISOLATIN1", "ISO8859"})
        if (c == QLatin1String(latino)) return 1252;
    if (c == QLatin1String("KOI8R")) return 20866;
    if (c == QLatin1String("KOI8U")) return 21866;
    if (c == QLatin1String("LATIN2")) return 28592;
    // A number, alone or after a name of Windows or DOS code pages.
    QStringView cifre = c;
    for (const char* prefisso : {"WINDOWS", "CODEPAGE", "ANSI", "MSCP", "WIN", "IBM", "CP", "MS"})
        if (cifre.startsWith(QLatin1String(prefisso))) {
            cifre = cifre.sliced(qstrlen(prefisso));
            break;
        }
    int numero = -1;
    bool ok = false;
    if (c.startsWith(QLatin1String("ISO8859"))) {
        const int parte = QStringView(c).sliced(7).toInt(&ok);
        if (ok && parte >= 1 && parte <= 16) numero = parte == 1 ? 1252 : 28590 + parte;
    } else {
        numero = cifre.toInt(&ok);
        if (!ok) numero = -1;
    }
    return numero > 0 && CodicePagina::DelNumero(numero) ? numero : -1;
}

int CodicePaginaDellaLingua(QLocale::Language lingua) {
    for (const Lingua& l : kLingue)
        if (l.lingua == lingua) return l.pagina;
    return 0;
}

int CodicePaginaDellaLingua(QStringView nome) {
    const QStringView n = nome.trimmed();
    if (n.isEmpty()) return 0;
    for (const NomeLingua& l : kNomiGedcom)
        if (n.compare(QLatin1String(l.nome), Qt::CaseInsensitive) == 0) return l.pagina;
    for (const Lingua& l : kLingue)
        if (n.compare(QLocale::languageToString(l.lingua), Qt::CaseInsensitive) == 0) return l.pagina;
    return 0;
}

int CodicePaginaDelSistema() {
    const int pagina = CodicePaginaDellaLingua(QLocale::system().language());
    return pagina > 0 ? pagina : 1252;
}

int CodicePaginaAnsiInUso() {
    const int scelta = *CodicePaginaAnsi;
    if (scelta > 0 && CodicePagina::DelNumero(scelta)) return scelta;
    return CodicePaginaDelSistema();
}

QString CaratteriNominati(const QSet<char32_t>& caratteri) {
    QVector<char32_t> ordinati(caratteri.cbegin(), caratteri.cend());
    std::sort(ordinati.begin(), ordinati.end());
    QStringList voci;
    voci.reserve(ordinati.size());
    for (const char32_t c : ordinati)
        voci.append(QStringLiteral("%1 (U+%2)")
                        .arg(QString::fromUcs4(&c, 1), QStringLiteral("%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper()));
    return voci.join(QStringLiteral(", "));
}

}  // namespace stirpo
