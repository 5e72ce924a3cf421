#include "dates/Date.h"

#include "store/Chiavi.h"
#include "store/Elimina.h"

#include "dates/Condivise.h"
#include "dates/NomiDate.h"
#include "platform/vb/Vb.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/Testi.h"

#include <exception>

namespace stirpo {

namespace {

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

void componi(int calendario, bool breve, const Variante& testo) {
    caricaParole();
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

QString ComponiDate(const Variante& Testo, const Variante& Data1, const Variante& Data2) {
    try {
        DataData1 = Data1;
        DataData2 = Data2;
        const QString t = Testo.toString();
        if (t.isEmpty()) {
            DataQualificatore.clear();
        } else if (!t.startsWith(QLatin1String("!!"))) {
            DataQualificatore = QStringLiteral("INT");
        } else {
            const qsizetype barra = t.indexOf(QLatin1Char('/'), 2);
            const qsizetype dollari = barra < 0 ? -1 : t.indexOf(QLatin1String("$$"), barra + 1);
            if (dollari < 0) vb::Solleva(vb::Err::InvalidCall);
            DataQualificatore = t.mid(2, barra - 2);
            DataCalendario = t.mid(barra + 1, dollari - barra - 1);
            // A date held as text keeps the escape of its calendar: it is shown as its phrase.
            if (!DataCalendario.isEmpty()) DataQualificatore = QStringLiteral("INT");
        }
        componi(CalendarioCorrente, false, Testo);
        return TestoComposto;
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("ComponiDate"), 0);
        return QStringLiteral("Errore di conversione");
    }
}

void DataInLettere(int Calendario, bool Breve) { componi(Calendario, Breve, DataTesto); }

void SalvaData(const QString& Id, Variante& Padre, qint32 Cambiato, const Variante& Testo, const Variante& Data1,
               const Variante& Data2, qint32 Chiave, const QString& contesto) {
    if (Cambiato == 0) return;
    const QVariant giorno1 = giornoPerArchivio(Data1);
    const QVariant giorno2 = giornoPerArchivio(Data2);
    if (Chiave != 0) {
        if (Testo.toString().isEmpty()) {
            InformazioniElimina(Id, Chiave, 0);
            return;
        }
        DbArchivio->Execute(QStringLiteral("UPDATE Dati SET TagTesto = ?, TagData1 = ?, TagData2 = ? "
                                           "WHERE TagKey = ? AND TagIndiId = ?"),
                            {Testo.toString(), giorno1, giorno2, Chiave, Id});
        return;
    }
    ChiaveLavoro = CalcolaChiave(Padre, Id, QStringLiteral("DATE"), ContestoChiave(Id, contesto));
    if (EsitoAnnullato == 1) return;
    DbArchivio->Execute(QStringLiteral("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagData1, "
                                       "TagData2) VALUES (?, 'DATE', ?, ?, ?, ?, ?)"),
                        {Id, Padre.toString(), ChiaveLavoro.toInt(), Testo.toString(), giorno1, giorno2});
}

}  // namespace stirpo
