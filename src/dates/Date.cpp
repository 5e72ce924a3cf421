#include "dates/Date.h"

#include "store/Chiavi.h"
#include "store/Elimina.h"

#include "dates/Condivise.h"
#include "dates/DataInserita.h"
#include "dates/FormaScritta.h"
#include "dates/NomiDate.h"
#include "platform/vb/Vb.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/Testi.h"

#include <QLocale>

#include <exception>

namespace stirpo {

namespace {

constexpr int kTestoAvantiCristo = 10256;        // " a.C." after a year before our era
constexpr int kTestoCalendarioScritto = 10257;   // + calendar 0-5: its name after a date in it

// Indexes of the qualifier words (texts 256-266) in ParoleQualificatori.
enum Parola { Abt, Cal, IntPrima, Est, From, To, Bet, And, Bef, Aft, IntFrase };

const QString& parola(Parola p) { return ParoleQualificatori[size_t(p)]; }

void caricaParole() {
    if (ParoleQualificatoriCaricate) return;
    for (int i = 0; i < 11; ++i) ParoleQualificatori[size_t(i)] = VocStr(256 + i);
    ParoleQualificatoriCaricate = true;
}

// A date variable that holds a day: an interpreted date without one holds "" (the date
// dialog) or false (the GEDCOM reader).
bool haGiorno(const Variante& v) {
    if (!v.haValore()) return false;
    const QVariant& q = v.valore();
    return q.typeId() != QMetaType::Bool && !(q.typeId() == QMetaType::QString && q.toString().isEmpty());
}

// The month name a date written as a month and year shows: the short name of the date
// locale for the Gregorian and Julian calendars ("mar"), the calendar's own name for the
// others.
QString nomeMeseScritto(int calendario, int mese) {
    if (calendario == 0 || calendario == 1) return LocaleDaCodice(CodiceLocale).monthName(mese, QLocale::ShortFormat);
    return NomeMese(calendario, mese, false, false);
}

// One date of a written form: a whole day as the stored dates show it, in the display
// calendar; less than a day only with what was written (the month, the year, "a.C."), in
// its own calendar, named when it is not the display calendar.
QString parteScritta(const FormaScritta& f, const ParteScritta& p, int calendario, const QString& formato) {
    if (p.intera()) {
        // A day that does not exist (29 FEB 1900) shows as written, never as the day after.
        const DataCalendarioRec r =
            DataInserita(f.calendario, {QString::number(p.giorno), p.mese, QString::number(p.anno)});
        if (r.Valida) return FormatCal(calendario, r.Seriale, formato);
    }
    QString t;
    if (p.giorno > 0) t += QString::number(p.giorno) + u' ';
    if (p.mese > 0) t += nomeMeseScritto(f.calendario, p.mese) + u' ';
    t += p.annoTesto;
    if (p.avantiCristo) t += VocStr(kTestoAvantiCristo);
    if (f.calendario != calendario) t += QStringLiteral(" (") + VocStr(kTestoCalendarioScritto + f.calendario) + u')';
    return t;
}

// The display text of a date from its written form, when that form still says the stored
// date and gives less than a whole day somewhere; "" to show the stored form.
QString testoScritto(int calendario, bool breve, const Variante& testo, const Variante& data1, const Variante& data2,
                     const Variante& scritta) {
    if (!scritta.haValore() || scritta.toString().isEmpty()) return {};
    if (!DataScrittaValida(scritta.toString(), testo, data1, data2, LunghezzaTesto)) return {};
    const FormaScritta f = LeggiFormaScritta(scritta.toString());
    if (!f.letta || !f.parziale()) return {};
    const QString formato = breve ? QStringLiteral("d mmm yyyy") : QStringLiteral("dddd d mmm yyyy");
    const QString d1 = parteScritta(f, f.data[0], calendario, formato);
    const QString d2 = f.date == 2 ? parteScritta(f, f.data[1], calendario, formato) : QString();
    const QString& q = f.qualificatore;
    if (q.isEmpty()) return d1;
    if (q == QLatin1String("ABT")) return parola(Abt) + d1;
    if (q == QLatin1String("CAL")) return parola(Cal) + d1;
    if (q == QLatin1String("EST")) return parola(Est) + d1;
    if (q == QLatin1String("FROM")) return parola(From) + d1;
    if (q == QLatin1String("TO")) return parola(To) + d1;
    if (q == QLatin1String("BEF")) return parola(Bef) + d1;
    if (q == QLatin1String("AFT")) return parola(Aft) + d1;
    if (q == QLatin1String("FROMTO")) return parola(From) + d1 + QStringLiteral(", ") + parola(To) + d2;
    if (q == QLatin1String("BETAND")) return parola(Bet) + d1 + parola(And) + d2;
    if (f.frase.trimmed().isEmpty()) return d1;
    return parola(IntPrima) + d1 + parola(IntFrase) + vb::Trim(f.frase);
}

void componi(int calendario, bool breve, const Variante& testo, const Variante& scritta) {
    caricaParole();
    const QString scritto = testoScritto(calendario, breve, testo, DataData1, DataData2, scritta);
    if (!scritto.isEmpty()) {
        TestoComposto = scritto;
        return;
    }
    const QString formato = breve ? QStringLiteral("d mmm yyyy") : QStringLiteral("dddd d mmm yyyy");
    auto data1 = [&] { return FormatCal(calendario, vb::CDate(DataData1), formato); };
    auto data2 = [&] { return FormatCal(calendario, vb::CDate(DataData2), formato); };
    const QString q = DataQualificatore.toUpper();

    if (q.isEmpty()) TestoComposto = data1();
    else if (q == QLatin1String("ABT")) TestoComposto = parola(Abt) + data1();
    else if (q == QLatin1String("CAL")) TestoComposto = parola(Cal) + data1();
    else if (q == QLatin1String("EST")) TestoComposto = parola(Est) + data1();
    else if (q == QLatin1String("FROM")) TestoComposto = parola(From) + data1();
    else if (q == QLatin1String("TO")) TestoComposto = parola(To) + data1();
    else if (q == QLatin1String("BEF")) TestoComposto = parola(Bef) + data1();
    else if (q == QLatin1String("AFT")) TestoComposto = parola(Aft) + data1();
    else if (q == QLatin1String("FROMTO"))
        TestoComposto = parola(From) + data1() + QStringLiteral(", ") + parola(To) + data2();
    else if (q == QLatin1String("BETAND")) TestoComposto = parola(Bet) + data1() + parola(And) + data2();
    else {
        // An interpreted date, or a date held as text: its phrase follows the first "$$".
        const QString t = testo.toString();
        const qsizetype dd = t.indexOf(QLatin1String("$$"));
        const QString frase = dd < 0 ? t : t.mid(dd + 2);
        if (haGiorno(DataData1)) TestoComposto = parola(IntPrima) + data1() + parola(IntFrase) + vb::Trim(frase);
        else TestoComposto = frase;
    }
}

// Day serials for the Date/Time columns: a text is read by the system's parser; a value
// that holds no day (Empty, Null, false, "") is written as Null.
QVariant giornoPerArchivio(const Variante& v) {
    if (!haGiorno(v)) return QVariant();
    return vb::CDate(v);
}

}  // namespace

bool LeggiQualificatore(const QString& testo) {
    if (testo.isEmpty()) {
        DataQualificatore.clear();
    } else if (!testo.startsWith(QLatin1String("!!"))) {
        DataQualificatore = QStringLiteral("INT");
    } else {
        const qsizetype barra = testo.indexOf(QLatin1Char('/'), 2);
        const qsizetype dollari = barra < 0 ? -1 : testo.indexOf(QLatin1String("$$"), barra + 1);
        if (dollari < 0) return false;
        DataQualificatore = testo.mid(2, barra - 2);
        DataCalendario = testo.mid(barra + 1, dollari - barra - 1);
        // A date held as text keeps the escape of its calendar: it is shown as its phrase.
        if (!DataCalendario.isEmpty()) DataQualificatore = QStringLiteral("INT");
    }
    return true;
}

QString ComponiDate(const Variante& Testo, const Variante& Data1, const Variante& Data2, const Variante& Scritta) {
    try {
        DataData1 = Data1;
        DataData2 = Data2;
        if (!LeggiQualificatore(Testo.toString())) vb::Solleva(vb::Err::InvalidCall);
        componi(CalendarioCorrente, false, Testo, Scritta);
        return TestoComposto;
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("ComponiDate"), 0);
        return QStringLiteral("Errore di conversione");
    }
}

QString TestoDataScritta(const Variante& Testo, const Variante& Data1, const Variante& Data2, const Variante& Scritta,
                         int Calendario, bool Breve) {
    caricaParole();
    return testoScritto(Calendario, Breve, Testo, Data1, Data2, Scritta);
}

void DataInLettere(int Calendario, bool Breve) { componi(Calendario, Breve, DataTesto, DataScritta); }

EsitoScrittura SalvaData(const QString& Id, Variante& Padre, qint32 Cambiato, const Variante& Testo, const Variante& Data1,
                         const Variante& Data2, qint32 Chiave, const Variante& Scritta, const QString& contesto) {
    if (Cambiato == 0) return EsitoScrittura::Fatto;
    const QVariant giorno1 = giornoPerArchivio(Data1);
    const QVariant giorno2 = giornoPerArchivio(Data2);
    // The written form goes with the date it says; a date saved without one loses the old.
    const QVariant scritta = Scritta.toString().trimmed().isEmpty() ? QVariant() : QVariant(Scritta.toString());
    if (Chiave != 0) {
        if (Testo.toString().isEmpty()) return InformazioniElimina(Id, Chiave, 0);
        DbArchivio->Execute(QStringLiteral("UPDATE Dati SET TagTesto = ?, TagData1 = ?, TagData2 = ?, TagNota = ? "
                                           "WHERE TagKey = ? AND TagIndiId = ?"),
                            {Testo.toString(), giorno1, giorno2, scritta, Chiave, Id});
        return EsitoScrittura::Scritta();
    }
    const std::optional<qint32> chiave = CalcolaChiave(Padre, Id, QStringLiteral("DATE"), ContestoChiave(Id, contesto));
    if (!chiave) return EsitoScrittura::Rifiutato;
    DbArchivio->Execute(QStringLiteral("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagData1, "
                                       "TagData2, TagNota) VALUES (?, 'DATE', ?, ?, ?, ?, ?, ?)"),
                        {Id, Padre.toString(), *chiave, Testo.toString(), giorno1, giorno2, scritta});
    return EsitoScrittura::Scritta(*chiave);
}

}  // namespace stirpo
