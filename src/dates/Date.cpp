#include "dates/Date.h"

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
        if (DataData1.haValore()) TestoComposto = parola(IntPrima) + data1() + parola(IntFrase) + vb::Trim(frase);
        else TestoComposto = frase;
    }
}

// Day serials for the Date/Time columns: a text is read by the system's parser; a value
// that holds no day (Empty, Null, false) is written as Null.
QVariant giornoPerArchivio(const Variante& v) {
    if (!v.haValore() || v.valore().typeId() == QMetaType::Bool) return QVariant();
    return vb::CDate(v);
}

// Level of a key from its trailing zeros, and the step (value of index 1) of a level.
int livello(qint64 chiave) {
    int zeri = 0;
    while (zeri < 9 && chiave != 0 && chiave % 10 == 0) chiave /= 10, ++zeri;
    if (zeri >= 7) return 1;
    if (zeri >= 5) return 2;
    return 7 - zeri;
}
qint64 passoLivello(int l) {
    static constexpr qint64 kPassi[] = {0, 10000000, 100000, 10000, 1000, 100, 10, 1};
    return kPassi[l];
}

// pending: the store's CalcolaChiave (reserved top positions by TagCorrente, the MARR
// rule, messages 76 and 77) replaces this; here the first free index among the parent's
// children, the individual's top rows from 30000000.
qint32 CalcolaChiave(Variante& padre, const QString& id, const QString& tipo) {
    Q_UNUSED(tipo);
    ApriData();
    if (EsitoAnnullato == 1) return 0;
    QString p = padre.toString();
    bool numerico = false;
    const qint64 chiavePadre = p.toLongLong(&numerico);
    if (p.isEmpty() || p == QLatin1String("0") || (!numerico && p.compare(id, Qt::CaseInsensitive) != 0)) {
        padre = id;
        p = id;
        numerico = false;
    }
    const int lv = numerico ? livello(chiavePadre) + 1 : 1;
    if (lv > 7) {
        EsitoAnnullato = 1;
        return 0;
    }
    const qint64 passo = passoLivello(lv);
    const qint64 base = numerico ? chiavePadre : 0;
    const int massimo = lv == 1 ? 213 : lv == 2 ? 99 : 9;
    int indice = (lv == 1 && id.startsWith(QLatin1Char('I'), Qt::CaseInsensitive)) ? 3 : 1;
    auto rs = DbArchivio->OpenRecordset(
        QStringLiteral("SELECT TagKey FROM Dati WHERE TagProp = ? AND TagIndiId = ? ORDER BY TagKey"), {p, id});
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint64 figlio = (rs.Fields(0).toLongLong() - base) / passo;
        if (figlio == indice) ++indice;
        else if (figlio > indice) break;
    }
    if (indice > massimo) {
        EsitoAnnullato = 1;
        return 0;
    }
    return qint32(base + indice * passo);
}

// pending: the store's InformazioniElimina (protected rows of H0, M0, C0, message 11, its
// own error trap) replaces this; here the row and every row below it.
void InformazioniElimina(const QString& id, qint32 chiave, int forza) {
    Q_UNUSED(forza);
    ApriData();
    if (EsitoAnnullato == 1) return;
    const qint64 fine = qint64(chiave) + passoLivello(livello(chiave));
    DbArchivio->Execute(QStringLiteral("DELETE FROM Dati WHERE TagIndiId = ? AND TagKey >= ? AND TagKey < ?"),
                        {id, chiave, fine});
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
               const Variante& Data2, qint32 Chiave) {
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
    ChiaveLavoro = CalcolaChiave(Padre, Id, QStringLiteral("DATE"));
    if (EsitoAnnullato == 1) return;
    DbArchivio->Execute(QStringLiteral("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagData1, "
                                       "TagData2) VALUES (?, 'DATE', ?, ?, ?, ?, ?)"),
                        {Id, Padre.toString(), ChiaveLavoro.toInt(), Testo.toString(), giorno1, giorno2});
}

}  // namespace stirpo
