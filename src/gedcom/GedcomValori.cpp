// The values of GEDCOM lines as the import and the export read them, and the lines of the
// import's report.
#include "gedcom/GedcomRighe.h"

#include "dates/TroncaNome.h"
#include "gedcom/GedcomId.h"
#include "gedcom/GedcomRigheComuni.h"
#include "store/Testi.h"

#include <QHash>

namespace stirpo {

using namespace righegedcom;

namespace {

// The report line of an entry, with the language texts from testo(number).
template <typename Testo>
QString lineaSegnalazione(const SegnalazioneGedcom& s, Testo&& testo) {
    QString t;
    if (s.riga > 0) t = testo(390) + QString::number(s.riga) + QLatin1Char(' ');
    t += testo(s.testo);
    if (!s.dettaglio.isEmpty()) t += QStringLiteral(": ") + s.dettaglio;
    return t;
}

}  // namespace

QString TestoSegnalazione(const SegnalazioneGedcom& s) { return lineaSegnalazione(s, [](int n) { return VocStr(n); }); }

QString TestoSegnalazioni(const QVector<SegnalazioneGedcom>& segnalazioni) {
    QHash<int, QString> testi;
    auto testo = [&](int numero) -> QString {
        auto it = testi.constFind(numero);
        if (it == testi.constEnd()) it = testi.insert(numero, VocStr(numero));
        return *it;
    };
    QString t;
    for (const SegnalazioneGedcom& s : segnalazioni) t += lineaSegnalazione(s, testo) + QStringLiteral("\r\n");
    return t;
}

double SecondiOra(QStringView ora) {
    const QList<QStringView> parti = ora.trimmed().split(u':');
    if (parti.size() < 2 || parti.size() > 3) return -1;
    double secondi = 0;
    for (qsizetype i = 0; i < parti.size(); ++i) {
        const QStringView p = parti[i];
        if (p.isEmpty() || p.size() > (i == 2 ? 12 : 2) || !p.front().isDigit()) return -1;
        bool ok = false;
        // Hours and minutes are whole numbers; seconds may carry a fraction.
        const double v = i == 2 ? p.toDouble(&ok) : double(p.toInt(&ok));
        if (!ok || v < 0 || v >= (i == 0 ? 24 : 60)) return -1;
        secondi = secondi * 60 + v;
    }
    return parti.size() == 2 ? secondi * 60 : secondi;
}

TipoGedcom TipoPuntatoreGedcom(QStringView tag, QStringView valore) {
    TipoGedcom tipo = TipoGedcom::Intestazione;
    if (unoDi(tag, {"NOTE", "FILE", "TEXT", "BLOB"})) tipo = TipoGedcom::Nota;
    else if (uguale(tag, "OBJE")) tipo = TipoGedcom::Oggetto;
    else if (unoDi(tag, {"SUBM", "ANCI", "DESI"})) tipo = TipoGedcom::Mittente;
    else if (uguale(tag, "SUBN")) tipo = TipoGedcom::Contenuto;
    else if (uguale(tag, "SOUR")) tipo = TipoGedcom::Sorgente;
    else if (uguale(tag, "REPO")) tipo = TipoGedcom::Collezione;
    else if (unoDi(tag, {"CHIL", "WIFE", "HUSB", "ALIA", "ASSO", "INDI"})) tipo = TipoGedcom::Individuo;
    else if (unoDi(tag, {"FAMC", "FAMS", "FAM"})) tipo = TipoGedcom::Famiglia;
    else if (uguale(tag, "_GPART") && PuntatoreGedcom(valore) && QStringView(u"RSNOEIFG").contains(valore[1].toUpper()))
        TipoDaLettera(valore[1], &tipo);  // the letter after the at sign names the member's kind
    return tipo;
}

bool TagPuntatoreOTesto(QStringView tag) {
    return unoDi(tag, {"NOTE", "FILE", "TEXT", "BLOB", "OBJE", "SUBM", "ANCI", "DESI", "SUBN", "SOUR", "REPO"});
}

bool TagTestoLungo(QStringView tag) { return unoDi(tag, {"FILE", "NOTE", "TEXT", "SOUR", "BLOB"}); }

QString NomeInColonna(const QString& nome, int misura) {
    return caratteri(nome) <= misura ? nome : TroncaNome(nome, misura).left(misura);
}

QString TestoSuUnaRiga(QStringView testo) {
    QString t = testo.toString();
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    return t;
}

bool NotaDelTesto(QStringView testo, QStringView nota, int lunghezzaTesto) {
    if (nota.isEmpty() || !nota.contains(QLatin1String("\r\n"))) return false;
    const QString una = TestoSuUnaRiga(nota);
    if (testo.isEmpty()) return bianco(una);  // a blank value is stored as Null
    if (una.size() == testo.size()) return una == testo;
    // Cut to the field: the rest is only in TagNota.
    return testo.size() >= lunghezzaTesto && una.startsWith(testo);
}

namespace {

// The PEDI values and the letter that stands for each in TagTipo.
struct Pedi {
    const char* tipo;
    const char* valore;
};
constexpr Pedi kPedi[] = {{"B", "Birth"}, {"A", "Adopted"}, {"F", "Foster"}, {"S", "Sealing"}};

// The other half of the pair whose field da is chiave (case aside); "" for none.
QString pedi(QStringView chiave, const char* Pedi::*da, const char* Pedi::*a) {
    for (const Pedi& p : kPedi)
        if (uguale(chiave, p.*da)) return QString::fromLatin1(p.*a);
    return {};
}

}  // namespace

QString PediDaTipo(QStringView tipo) { return pedi(tipo, &Pedi::tipo, &Pedi::valore); }

QString TipoDaPedi(QStringView valore) { return pedi(valore.trimmed(), &Pedi::valore, &Pedi::tipo); }

bool TagRegolare(QStringView tag) {
    for (QChar c : tag)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_')) return false;
    return true;
}

QString TagVisibile(QStringView tag) {
    QString t;
    for (QChar c : tag) {
        if (c.unicode() > 0x20 && c.unicode() < 0x7F) t += c;
        else t += QStringLiteral("<U+") + QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0') + u'>';
    }
    return t;
}

QString DettaglioConRighe(const QString& dettaglio, qint64 righe, bool sempre) {
    if (righe <= 1 && !sempre) return dettaglio;
    return dettaglio + QStringLiteral(" (") + QString::number(righe) + QLatin1Char(' ') + VocStr(TestoRigheInTutto) +
           QLatin1Char(')');
}

QString DettaglioTaglio(QStringView tag, qsizetype prima, qsizetype dopo) {
    return tag.toString() + QStringLiteral(": ") + QString::number(prima) + QStringLiteral(" → ") + QString::number(dopo);
}

bool PuntatoreGedcom(QStringView valore) {
    while (valore.endsWith(u' ')) valore.chop(1);
    if (valore.size() < 3 || valore.front() != u'@' || valore.back() != u'@') return false;
    if (valore[1] == u'#') return false;
    // An xref holds no at sign: "@a@b@" and "@@I5@@" are texts.
    const QStringView dentro = valore.sliced(1, valore.size() - 2);
    return !dentro.contains(u'@') && !dentro.contains(u' ');
}

// A line value as text: GEDCOM writes every "@" of a text as "@@".
QString TestoGedcom(QStringView valore) {
    QString t = valore.toString();
    if (doppiaChiocciola(valore) >= 0) t.replace(QLatin1String("@@"), QLatin1String("@"));
    return t;
}

qsizetype LunghezzaTestoGedcom(QStringView valore) {
    qsizetype n = valore.size();
    // As the replacement goes: each pair from the left, the search going on after it.
    for (qsizetype i = doppiaChiocciola(valore); i >= 0; i = doppiaChiocciola(valore, i + 2)) --n;
    return n;
}

QString TagRigaPropria(TipoGedcom tipo) {
    switch (tipo) {
    case TipoGedcom::Individuo: return QStringLiteral("INDI");
    case TipoGedcom::Famiglia: return QStringLiteral("FAM");
    case TipoGedcom::Nota: return QStringLiteral("NOTE");
    case TipoGedcom::Oggetto: return QStringLiteral("OBJE");
    case TipoGedcom::Mittente: return QStringLiteral("SUBM");
    case TipoGedcom::Contenuto: return QStringLiteral("SUBN");
    case TipoGedcom::Sorgente: return QStringLiteral("SOUR");
    case TipoGedcom::Collezione: return QStringLiteral("REPO");
    case TipoGedcom::Avvenimento: return QStringLiteral("_HIST");
    case TipoGedcom::Gruppo: return QStringLiteral("_GROUP");
    default: return QStringLiteral("HEAD");
    }
}

}  // namespace stirpo
