#include "dates/NomiDate.h"

#include "dates/Calendari.h"
#include "dates/Condivise.h"
#include "platform/jet/JetErrors.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/Testi.h"

#include <QHash>
#include <array>
#include <exception>
#include <optional>

namespace stirpo {

namespace {
constexpr int kLocaleLingua = 18211;
}  // namespace

namespace {

// The date-locale list as the menu shows it, each with the locale whose names stand for it.
struct VoceLocale {
    const char* voce;
    const char* locale;
};
constexpr VoceLocale kLocali[] = {
    {"0436,Afrikaans", "af_ZA"}, {"041C,Albanian", "sq_AL"}, {"045E,Amharic", "am_ET"}, {"0401,Arabic", "ar_SA"},
    {"042B,Armenian", "hy_AM"}, {"044D,Assamese", "as_IN"}, {"082C,Azeri (Cyrillic)", "az_Cyrl_AZ"},
    {"042C,Azeri (Latin)", "az_Latn_AZ"}, {"042D,Basque", "eu_ES"}, {"0423,Belarusian", "be_BY"},
    {"0445,Bengali", "bn_IN"}, {"0402,Bulgarian", "bg_BG"}, {"0403,Catalan", "ca_ES"}, {"045C,Cherokee", "chr_US"},
    {"0804,Chinese (Simplified)", "zh_CN"}, {"0404,Chinese (Traditional)", "zh_TW"}, {"041A,Croatian", "hr_HR"},
    {"0405,Czech", "cs_CZ"}, {"0406,Danish", "da_DK"}, {"0465,Dhivehi", "dv_MV"}, {"0413,Dutch", "nl_NL"},
    {"0466,Edo", "bin_NG"}, {"0C09,English (Australian)", "en_AU"}, {"1009,English (Canadian)", "en_CA"},
    {"0809,English (U.K.)", "en_GB"}, {"0409,English (U.S.)", "en_US"}, {"0425,Estonian", "et_EE"},
    {"0438,Faeroese", "fo_FO"}, {"0464,Filipino", "fil_PH"}, {"040B,Finnish", "fi_FI"}, {"040C,French", "fr_FR"},
    {"0C0C,French (Canadian)", "fr_CA"}, {"0462,Frisian", "fy_NL"}, {"0467,Fulfulde", "ff_NG"},
    {"0456,Galician", "gl_ES"}, {"0437,Georgian", "ka_GE"}, {"0407,German", "de_DE"},
    {"0C07,German (Austrian)", "de_AT"}, {"0807,German (Swiss)", "de_CH"}, {"0408,Greek", "el_GR"},
    {"0447,Gujarati", "gu_IN"}, {"0468,Hausa", "ha_NG"}, {"0475,Hawaiian", "haw_US"}, {"040D,Hebrew", "he_IL"},
    {"0439,Hindi", "hi_IN"}, {"040E,Hungarian", "hu_HU"}, {"0469,Ibibio", "ibb_NG"}, {"040F,Icelandic", "is_IS"},
    {"0470,Igbo", "ig_NG"}, {"0421,Indonesian", "id_ID"}, {"045D,Inuktitut", "iu_CA"}, {"0410,Italian", "it_IT"},
    {"0411,Japanese", "ja_JP"}, {"044B,Kannada", "kn_IN"}, {"0471,Kanuri", "kr_NG"},
    {"0460,Kashmiri (Arabic)", "ks_Arab_IN"}, {"043F,Kazakh", "kk_KZ"}, {"0457,Konkani", "kok_IN"},
    {"0412,Korean", "ko_KR"}, {"0440,Kyrgyz", "ky_KG"}, {"0476,Latin", "la"}, {"0426,Latvian", "lv_LV"},
    {"0427,Lithuanian", "lt_LT"}, {"042F,Macedonian FYROM", "mk_MK"}, {"043E,Malay", "ms_MY"},
    {"044C,Malayalam", "ml_IN"}, {"043A,Maltese", "mt_MT"}, {"0458,Manipuri", "mni_IN"}, {"044E,Marathi", "mr_IN"},
    {"0450,Mongolian", "mn_MN"}, {"0461,Nepali", "ne_NP"}, {"0414,Norwegian Bokmal", "nb_NO"},
    {"0814,Norwegian Nynorsk", "nn_NO"}, {"0448,Oriya", "or_IN"}, {"0472,Oromo", "om_ET"}, {"0463,Pashto", "ps_AF"},
    {"0429,Persian", "fa_IR"}, {"0415,Polish", "pl_PL"}, {"0416,Portuguese (Brazil)", "pt_BR"},
    {"0816,Portuguese (Portugal)", "pt_PT"}, {"0446,Punjabi", "pa_IN"}, {"0418,Romanian", "ro_RO"},
    {"0419,Russian", "ru_RU"}, {"044F,Sanskrit", "sa_IN"}, {"0C1A,Serbian (Cyrillic)", "sr_Cyrl_RS"},
    {"081A,Serbian (Latin)", "sr_Latn_RS"}, {"0459,Sindhi", "sd_IN"}, {"045B,Sinhalese", "si_LK"},
    {"041B,Slovak", "sk_SK"}, {"0424,Slovenian", "sl_SI"}, {"0477,Somali", "so_SO"}, {"0C0A,Spanish", "es_ES"},
    {"0441,Swahili", "sw_KE"}, {"041D,Swedish", "sv_SE"}, {"045A,Syriac", "syr_SY"}, {"0428,Tajik", "tg_TJ"},
    {"045F,Tamazight (Arabic)", "tzm_MA"}, {"085F,Tamazight (Latin)", "tzm_Latn_DZ"}, {"0449,Tamil", "ta_IN"},
    {"0444,Tatar", "tt_RU"}, {"044A,Telugu", "te_IN"}, {"041E,Thai", "th_TH"}, {"0873,Tigrigna (Eritrea)", "ti_ER"},
    {"0473,Tigrigna (Ethiopia)", "ti_ET"}, {"041F,Turkish", "tr_TR"}, {"0442,Turkmen", "tk_TM"},
    {"0422,Ukrainian", "uk_UA"}, {"0420,Urdu", "ur_PK"}, {"0843,Uzbek (Cyrillic)", "uz_Cyrl_UZ"},
    {"0443,Uzbek (Latin)", "uz_Latn_UZ"}, {"042A,Vietnamese", "vi_VN"}, {"0478,Yi", "ii_CN"}, {"043D,Yiddish", "yi"},
    {"046A,Yoruba", "yo_NG"},
};

const char* const kGiorniHijri[] = {"yawm al 'ithnayn", "yawm ath thalatha", "yawm al 'arba'a'", "yawm al kamis",
                                    "jawm al juma'a", "yawm as sabt", "yawm al 'ahad"};
const char* const kMesiHijri[] = {"MuHarram", "Safar", "Raby` al-awal", "Raby` al-THaany", "Jumaada al-awal",
                                  "Jumaada al-THaany", "Rajab", "SHa`baan", "RamaDHaan", "SHawwal", "Thw al-Qi`dah",
                                  "Thw al-Hijjah"};
const char* const kGiorniEbraici[] = {"yom rishon", "yom sheni", "yom shlishi", "yom revi'i", "yom khamishi",
                                      "yom shishi", "shabat", "yom rishon"};
const char* const kMesiEbraici[] = {"Tishri", "Cheshvan", "Kislev", "Tevet", "Shevat", "Adar", "Adar Sheni",
                                    "Nisan", "Iyar", "Sivan", "Tammuz", "Av", "Elul"};
const char* const kGiorniFrancesi[] = {"decadi", "primidi", "duodi", "tridi", "quartidi", "quintidi",
                                       "sextidi", "septidi", "octidi", "nonidi", "decadi"};
const char* const kMesiFrancesi[] = {"Vendemiaire", "Brumaire", "Frimaire", "Nivose", "Pluviose", "Ventose",
                                     "Germinal", "Floreal", "Prairial", "Messidor", "Thermidor", "Fructidor",
                                     "Jour Complementairs"};
const char* const kMesiRomaniAccusativo[] = {"Ianuarias", "Februarias", "Martias", "Apriles", "Maias", "Iunias",
                                             "Iulias", "Augustas", "Septembres", "Octobres", "Novembres",
                                             "Decembres"};
const char* const kMesiRomaniAblativo[] = {"Ianuariis", "Februariis", "Martiis", "Aprilibus", "Maiis", "Iuniis",
                                           "Iuliis", "Augustis", "Septembribus", "Octobribus", "Novembribus",
                                           "Decembribus"};
const char* const kCodiciMese[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

template <size_t N>
QString daTabella(const char* const (&tabella)[N], int indice, int primo = 0) {
    const int i = indice - primo;
    return (i >= 0 && i < int(N)) ? QString::fromUtf8(tabella[i]) : QString();
}

// The locale that supplies names: the date locale's when that source is on, else the system's.
QLocale localeNomi() { return ExcelDisponibile ? LocaleDaCodice(CodiceLocale) : vb::LocaleSistema(); }

// A day of the Gregorian or Julian calendar written as FormatoGregoriano writes a Gregorian
// one: its weekday, then the day, the month and the year as that form has them.
QString formaGregoriana(const QString& settimana, int giorno, int mese, int anno) {
    if (!ExcelDisponibile)
        return settimana + QStringLiteral(" %1 %2 %3")
                               .arg(giorno, 2, 10, QLatin1Char('0'))
                               .arg(mese, 2, 10, QLatin1Char('0'))
                               .arg(anno);
    return settimana + QLatin1Char(' ') + QString::number(giorno) + QLatin1Char(' ') +
           localeNomi().monthName(mese, QLocale::ShortFormat) + QLatin1Char(' ') + QString::number(anno);
}

QString romano(int giorno, int mese, int anno, bool* ablativo, bool* successivo) {
    *ablativo = false;
    *successivo = false;
    if (giorno == 0) return QString();
    const bool lungo = mese == 3 || mese == 5 || mese == 7 || mese == 10;
    const int none = lungo ? 7 : 5;
    const int idi = lungo ? 15 : 13;
    if (giorno == 1) {
        *ablativo = true;
        return QStringLiteral("Kalendis");
    }
    if (giorno < none)
        return giorno == none - 1 ? QStringLiteral("Pridie Nonas")
                                  : QStringLiteral("Ante diem ") + PosToRom(none - giorno + 1) + QStringLiteral(" Nonas");
    if (giorno == none) {
        *ablativo = true;
        return QStringLiteral("Nonis");
    }
    if (giorno < idi)
        return giorno == idi - 1 ? QStringLiteral("Pridie Idus")
                                 : QStringLiteral("Ante diem ") + PosToRom(idi - giorno + 1) + QStringLiteral(" Idus");
    if (giorno == idi) {
        *ablativo = true;
        return QStringLiteral("Idibus");
    }
    *successivo = true;
    const bool febbraioBisestile = mese == 2 && anno % 4 == 0;
    const int lunghezza = (mese == 4 || mese == 6 || mese == 9 || mese == 11) ? 30
                        : mese == 2                                            ? (febbraioBisestile ? 29 : 28)
                                                                               : 31;
    if (giorno == lunghezza) return QStringLiteral("Pridie Kalendas ");
    if (febbraioBisestile && giorno >= 24 && giorno <= 28) {
        if (giorno == 24) return QStringLiteral("Ante diem bis VI ante Kalendas");
        if (giorno == 25) return QStringLiteral("Ante diem VI Kalendas");
        return QStringLiteral("Ante diem ") + PosToRom(31 - giorno) + QStringLiteral(" Kalendas");
    }
    const int m = mese == 2 ? 28 : lunghezza;
    return QStringLiteral("Ante diem ") + PosToRom(m - giorno + 2) + QStringLiteral(" Kalendas");
}

}  // namespace

QStringList ElencoLocali() {
    QStringList out;
    for (const auto& v : kLocali) out << QString::fromLatin1(v.voce);
    return out;
}

QLocale LocaleLingua() {
    // Italian (1) and English (2) are the program's own; another language of the table
    // names its locale in text 18211. Kept per language: dates are formatted in bulk.
    static QString lingua;
    static QLocale locale(QLocale::Italian, QLocale::Italy);
    if (lingua == CodiceLingua && !lingua.isEmpty()) return locale;
    lingua = CodiceLingua;
    if (CodiceLingua == QLatin1String("2")) {
        locale = QLocale(QLocale::English, QLocale::UnitedKingdom);
    } else if (CodiceLingua->isEmpty() || CodiceLingua == QLatin1String("1")) {
        locale = QLocale(QLocale::Italian, QLocale::Italy);
    } else {
        const QLocale l(VocStr(kLocaleLingua).trimmed());
        locale = l.language() == QLocale::C ? QLocale(QLocale::Italian, QLocale::Italy) : l;
    }
    return locale;
}

QLocale LocaleDaCodice(const QString& codice) {
    // Each code's own locale, or none: dates are formatted in bulk, and a code the table
    // has no locale for was looked for through the whole table at every date.
    static QHash<QString, std::optional<QLocale>> cache;
    const QString chiave = codice.toUpper();
    auto trovato = cache.constFind(chiave);
    if (trovato == cache.constEnd()) {
        std::optional<QLocale> proprio;
        for (const auto& v : kLocali) {
            if (QString::fromLatin1(v.voce, 4).compare(chiave, Qt::CaseInsensitive) == 0) {
                const QLocale l(QString::fromLatin1(v.locale));
                if (l.language() != QLocale::C) proprio = l;
                break;
            }
        }
        trovato = cache.insert(chiave, proprio);
    }
    // No locale of its own: the names of the program's language, never the system's
    // (which may be the C locale, in English). The language may change: not kept.
    return trovato->has_value() ? **trovato : LocaleLingua();
}

QString FormatCal(int Calendario, double Giorno, const QString& Formato) {
    Q_UNUSED(Formato);  // the long and the short format give the same text
    int passo = 1;
    try {
        if (Calendario < 0 || Calendario > 5) return QString();
        if (Calendario == 0) {
            passo = 2;
            return FormatoGregoriano(Giorno, QString());
        }
        passo = Calendario == 5 ? 7 : Calendario + 2;
        const DataCalendarioRec r = DataInCalendario(Calendario, Giorno);
        if (!r.Valida) vb::Solleva(vb::Err::InvalidCall);
        if (Calendario == 5) {
            bool ablativo = false, successivo = false;
            const QString p = NomeGiorno(5, r.Giorno, r.Mese, r.Anno - 753, &ablativo, &successivo);
            return p + QLatin1Char(' ') + NomeMese(5, r.Mese, ablativo, successivo) + QLatin1Char(' ') + PosToRom(r.Anno);
        }
        // The order and the words of a Gregorian day: weekday, day, month and year, no
        // comma; a Julian day also with the Gregorian month names and figures.
        const QString settimana = NomeGiorno(Calendario, r.GiornoSettimana, 0, 0);
        if (Calendario == 1) return formaGregoriana(settimana, r.Giorno, r.Mese, r.Anno);
        return settimana + QLatin1Char(' ') + QString::number(r.Giorno) + QLatin1Char(' ') +
               NomeMese(Calendario, r.Mese, false, false) + QLatin1Char(' ') + QString::number(r.Anno);
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("FormatCal"), passo);
        return QStringLiteral("Errore di conversione");
    }
}

QString FormatoGregoriano(double Giorno, const QString& Parte) {
    if (!ExcelDisponibile) return vb::Format(Giorno, QStringLiteral("dddd dd mm yyyy"));
    const QLocale l = LocaleDaCodice(CodiceLocale);
    if (Parte.compare(QLatin1String("mese"), Qt::CaseInsensitive) == 0)
        return l.standaloneMonthName(vb::Month(Giorno), QLocale::LongFormat);
    // The locale's names of the day itself: the year is written as it is, also before 1900.
    return vb::Format(Giorno, QStringLiteral("dddd d mmm "), l) + QString::number(vb::Year(Giorno));
}

QString NomeGiorno(int Calendario, int Giorno, int Mese, int Anno, bool* Ablativo, bool* Successivo) {
    bool ablativo = false, successivo = false;
    QString nome;
    switch (Calendario) {
    case 0:
    case 1:
        // Weekday 1 is Monday, as 1 January 1900 (day serial 2) is.
        nome = localeNomi().dayName(((Giorno - 1) % 7 + 7) % 7 + 1, QLocale::LongFormat);
        break;
    case 2: nome = daTabella(kGiorniHijri, Giorno, 1); break;
    case 3: nome = daTabella(kGiorniEbraici, Giorno); break;
    case 4: nome = daTabella(kGiorniFrancesi, Giorno); break;
    case 5: nome = romano(Giorno, Mese, Anno, &ablativo, &successivo); break;
    default: break;
    }
    if (Ablativo) *Ablativo = ablativo;
    if (Successivo) *Successivo = successivo;
    return nome;
}

QString NomeMese(int Calendario, int Mese, bool Caso, bool Successivo) {
    switch (Calendario) {
    case 0:
    case 1: return (Mese >= 1 && Mese <= 12) ? localeNomi().standaloneMonthName(Mese, QLocale::LongFormat) : QString();
    case 2: return daTabella(kMesiHijri, Mese, 1);
    case 3: return daTabella(kMesiEbraici, Mese, 1);
    case 4: return daTabella(kMesiFrancesi, Mese, 1);
    case 5: {
        int m = Mese;
        if (Successivo) m = m == 12 ? 1 : m + 1;
        return Caso ? daTabella(kMesiRomaniAblativo, m, 1) : daTabella(kMesiRomaniAccusativo, m, 1);
    }
    default: return QString();
    }
}

QString PosToRom(int N) {
    if (N < 0 || N > 8999) return QString::number(N);
    static const QString simboli = QStringLiteral("IVXLCDM") + QChar(0x2181);
    QString out;
    int resto = N;
    for (int posto = 0; resto > 0; ++posto, resto /= 10) {
        const int k = resto % 10;
        const QChar uno = simboli[2 * posto];
        const QChar cinque = simboli[2 * posto + 1];
        const QChar dieci = 2 * posto + 2 < simboli.size() ? simboli[2 * posto + 2] : QChar();
        QString cifra;
        if (k == 9) cifra = QString(uno) + dieci;
        else if (k == 4) cifra = QString(uno) + cinque;
        else cifra = (k >= 5 ? QString(cinque) : QString()) + QString(k % 5, uno);
        out.prepend(cifra);
    }
    return out;
}

bool OrdineDataSistema(const QString& Giorno, const QString& Mese, const QString& Anno, vb::Calendario Calendario) {
    if (Giorno.isEmpty() || Mese.isEmpty() || Anno.isEmpty()) return false;
    // The same day, 31 December 1899, written in the six field orders of each calendar.
    const bool hijri = Calendario == vb::Calendario::Hijri;
    const QString g = hijri ? QStringLiteral("28") : QStringLiteral("31");
    const QString m = hijri ? QStringLiteral("08") : QStringLiteral("12");
    const QString a = hijri ? QStringLiteral("1317") : QStringLiteral("1899");
    const std::array<std::array<int, 3>, 6> ordini = {{{0, 1, 2}, {2, 1, 0}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}}};
    for (const auto& o : ordini) {
        const QString prova[3] = {g, m, a};
        const QString testo = prova[o[0]] + QLatin1Char(' ') + prova[o[1]] + QLatin1Char(' ') + prova[o[2]];
        double s = 0;
        if (!vb::LeggiData(testo, &s, Calendario) || s != 1) continue;
        const QString parti[3] = {Giorno, Mese, Anno};
        const QString data = parti[o[0]] + QLatin1Char(' ') + parti[o[1]] + QLatin1Char(' ') + parti[o[2]];
        return vb::LeggiData(data, &s, Calendario);
    }
    return false;
}

void MeseLocale() {
    QString testo = DataTesto.toString();
    const QLocale& sistema = vb::LocaleSistema();
    int sostituzioni = 0;
    for (int m = 1; m <= 12; ++m) {
        const QString nome = sistema.monthName(m, QLocale::ShortFormat);
        const qsizetype n = qMin<qsizetype>(3, nome.size());
        qsizetype pos = testo.indexOf(QLatin1String(kCodiciMese[m - 1]), 0, Qt::CaseInsensitive);
        while (pos >= 0) {
            for (qsizetype i = 0; i < n && pos + i < testo.size(); ++i) testo[pos + i] = nome[i];
            ++sostituzioni;
            pos = testo.indexOf(QLatin1String(kCodiciMese[m - 1]), pos + 1, Qt::CaseInsensitive);
        }
        if (sostituzioni == 2) break;
    }
    DataTesto = testo;
}

QString NomeLinguaDate() {
    if (CodiceLocale->compare(QLatin1String("0410"), Qt::CaseInsensitive) == 0) return QStringLiteral("Italiano");
    if (CodiceLocale->compare(QLatin1String("0809"), Qt::CaseInsensitive) == 0) return QStringLiteral("English UK");
    return SegnaLocaleCorrente();
}

QString SegnaLocaleCorrente() {
    for (const auto& v : kLocali) {
        const QString voce = QString::fromLatin1(v.voce);
        if (voce.left(4).compare(CodiceLocale, Qt::CaseInsensitive) == 0) return voce.mid(5);
    }
    return QString();
}

}  // namespace stirpo
