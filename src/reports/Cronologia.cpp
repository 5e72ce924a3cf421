#include "reports/Cronologia.h"

#include "reports/CronologiaComune.h"

#include "dates/Calendari.h"
#include "dates/Condivise.h"
#include "dates/Date.h"
#include "dates/FormaScritta.h"
#include "dates/NomiDate.h"
#include "platform/jet/Jet.h"
#include "platform/presenter/Presenter.h"
#include "platform/vb/Vb.h"
#include "shell/Condivise.h"
#include "shell/NomeTag.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/Finestre.h"
#include "store/LavoroLungo.h"
#include "store/Testi.h"
#include "windows/FinestreRelazione.h"
#include "windows/TestoRelazione.h"

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

namespace stirpo {

namespace {

const QString kFineRiga = QStringLiteral("\r\n");
const QString kErroreConversione = QStringLiteral("Errore di conversione");
// The number of dated events a listing of one day or by month and day cannot place.
constexpr int kTestoNonCollocate = 20500;

bool uguale(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The note queries, prepared once for a whole listing.
class LettoreNote {
public:
    LettoreNote()
        : tutte_(DbArchivio->Prepare(QStringLiteral(
              "SELECT TagNota FROM Dati WHERE TagNota IS NOT NULL AND TagIndiId = ? ORDER BY rowid LIMIT 1"))),
          principali_(DbArchivio->Prepare(QStringLiteral(
              "SELECT TagNota FROM Dati WHERE TagNota IS NOT NULL AND TagIndiId = ? AND TagProp = ? "
              "ORDER BY rowid LIMIT 1"))) {}
    QString nota(const QString& id, bool tutteLeNote) {
        jet::Statement& st = tutteLeNote ? *tutte_ : *principali_;
        st.reset();
        st.bindText(0, id);
        if (!tutteLeNote) st.bindText(1, id);
        return st.step() ? kFineRiga + st.text(0) : QString();
    }

private:
    std::unique_ptr<jet::Statement> tutte_;
    std::unique_ptr<jet::Statement> principali_;
};

// The per-row queries of a listing: event types and family captions.
class Interrogazioni {
public:
    Interrogazioni()
        : tipoSottoTag_(DbArchivio->Prepare(QStringLiteral(
              "SELECT TagTesto FROM Dati WHERE TagProp = ? AND TagTipo = 'TYPE' AND TagIndiId = ? ORDER BY rowid LIMIT 1"))),
          tipoRecord_(DbArchivio->Prepare(QStringLiteral(
              "SELECT TagTesto FROM Dati WHERE TagTipo = 'TYPE' AND TagIndiId = ? ORDER BY rowid LIMIT 1"))),
          // The setting reaches the statement only as one of its two directions.
          coniugi_(DbArchivio->Prepare(
              QStringLiteral("SELECT Individuo.Nome FROM RelConiugi INNER JOIN Individuo ON RelConiugi.IndiId = "
                             "Individuo.IndiId WHERE RelConiugi.FamConiugeId = ? ORDER BY Individuo.Sesso ") +
              (uguale(OrdineListe, QStringLiteral("DESC")) ? QStringLiteral("DESC") : QStringLiteral("ASC")) +
              QStringLiteral(", RelConiugi.rowid LIMIT 2"))),
          e_(VocStr(278)) {}
    // The TYPE text of an event row, or of the record; Null when there is none.
    QVariant tipoEvento(const QString& prop, const QString& id) {
        tipoSottoTag_->reset();
        tipoSottoTag_->bindText(0, prop);
        tipoSottoTag_->bindText(1, id);
        return tipoSottoTag_->step() ? QVariant(tipoSottoTag_->text(0)) : QVariant();
    }
    QVariant tipoRecord(const QString& id) {
        tipoRecord_->reset();
        tipoRecord_->bindText(0, id);
        return tipoRecord_->step() ? QVariant(tipoRecord_->text(0)) : QVariant();
    }
    QString famiglia(const QString& id) {
        coniugi_->reset();
        coniugi_->bindText(0, id);
        QStringList nomi;
        while (coniugi_->step()) nomi << coniugi_->text(0);
        return UnisciConiugi(nomi, e_);
    }
    LettoreNote note;

private:
    std::unique_ptr<jet::Statement> tipoSottoTag_;
    std::unique_ptr<jet::Statement> tipoRecord_;
    std::unique_ptr<jet::Statement> coniugi_;
    QString e_;
};

// Text written at the end of the listing's own window, whatever window is active now;
// nothing once the user has closed it. The lines take the body's plain 10-point style,
// not the size of the heading before.
void scrivi(const RelazioneTenuta& finestra, QString& testo) {
    FinestraRelazione* w = finestra.Finestra();
    if (!w || testo.isEmpty()) return;
    if (QTextDocument* d = w->Documento()) {
        QTextCursor c(d);
        c.movePosition(QTextCursor::End);
        StileCorpo(c);
        w->ImpostaSelezione(c);
    }
    w->InserisciTesto(testo);
    testo.clear();
}

struct RigaData {
    QString nomeTag, id, testo, chiavePadre, nome, tipoPadre;
    QVariant data1, data2;
};

}  // namespace

QString UnisciConiugi(const QStringList& nomi, const QString& e) {
    if (nomi.isEmpty()) return {};
    return nomi.size() == 1 ? nomi[0] : nomi[0] + QLatin1Char(' ') + e + QLatin1Char(' ') + nomi[1];
}

QString NoteTag(const QString& IdRecord, bool TutteLeNote) {
    LettoreNote l;
    return l.nota(IdRecord, TutteLeNote);
}

QString TestoDataQualificata(const QVariant& testo, const QVariant& data1, const QVariant& data2, int calendario,
                             const QVariant& scritta) {
    DataData1 = Variante::DaDb(data1);
    DataData2 = Variante::DaDb(data2);
    DataTesto = Variante::DaDb(testo);
    DataScritta = Variante::DaDb(scritta);
    DataCalendario.clear();
    if (!LeggiQualificatore(testo.toString())) throw std::runtime_error("malformed stored date");
    DataInLettere(calendario, false);
    return TestoComposto;
}

QString RigaDataCronologia(int calendario, const QVariant& testo, const QVariant& data1, const QVariant& data2,
                           bool confronta, bool* saltata, const QVariant& scritta) {
    *saltata = false;
    const double giorno = data1.toDouble();
    // A written form may say less than the day ("MAR 1460"): the words of the date decide.
    const bool qualificata = (!testo.isNull() && !uguale(testo.toString(), QStringLiteral("!!/$$"))) ||
                             !scritta.toString().isEmpty();
    if (calendario == 0) {
        if (qualificata) return TestoDataQualificata(testo, data1, data2, 0, scritta);
        return FormatCal(0, giorno, QStringLiteral("Long Date"));
    }
    const DataCalendarioRec d = DataInCalendario(calendario, giorno);
    if (confronta && d.Valida && (d.Mese != MeseOggi || d.Giorno != GiornoOggi)) {
        *saltata = true;
        return {};
    }
    if (!d.Valida) {
        // A day the calendar cannot hold matches no day of the year either.
        if (confronta) {
            *saltata = true;
            return {};
        }
        // A date written with less than a day (a year before the Hijri era) says what was
        // written, in its own calendar, as it does in the calendars that can hold it.
        const QString scritto = qualificata ? TestoDataScritta(Variante::DaDb(testo), Variante::DaDb(data1),
                                                               Variante::DaDb(data2), Variante::DaDb(scritta),
                                                               calendario, false)
                                            : QString();
        return scritto.isEmpty() ? VocStr(745) : scritto;
    }
    if (qualificata) return TestoDataQualificata(testo, data1, data2, calendario, scritta);
    switch (calendario) {
    case 2: return FormatCal(2, giorno, QStringLiteral("Long date"));
    case 5: {
        bool ablativo = false;
        bool successivo = false;
        const QString frase = NomeGiorno(5, d.Giorno, d.Mese, d.Anno - 753, &ablativo, &successivo);
        return frase + QLatin1Char(' ') + NomeMese(5, d.Mese, ablativo, successivo) + QLatin1Char(' ') + PosToRom(d.Anno);
    }
    default:
        return NomeGiorno(calendario, d.GiornoSettimana, 0, 0) + QLatin1Char(' ') + QString::number(d.Giorno) +
               QStringLiteral(", ") + NomeMese(calendario, d.Mese, false, false) + QLatin1Char(' ') +
               QString::number(d.Anno);
    }
}

QString DataOErrore(const std::function<QString()>& converti, bool& segnalato, const QString& procedura,
                   int passo) {
    try {
        return converti();
    } catch (const std::exception& e) {
        if (!segnalato) {
            segnalato = true;
            ImpostaErrore(e);
            SegnalaErrore(procedura, passo);
        }
        return kErroreConversione;
    }
}

namespace {

// The DATE rows of the record kinds of Tipi, with their parent tag's name, key and type and
// the individual's name.
QString sqlDate(int tipi) {
    QString sql = QStringLiteral(
        "SELECT Tags.%1, Dati.TagIndiId, Dati.TagTesto, Dati.TagData1, Dati.TagData2, Dati_1.TagKey, Individuo.Nome, "
        "Dati_1.TagTipo, Dati.TagNota FROM ((Dati LEFT JOIN Dati AS Dati_1 ON (Dati.TagProp = CAST(Dati_1.TagKey AS TEXT)) AND "
        "(Dati.TagIndiId = Dati_1.TagIndiId)) LEFT JOIN Tags ON Dati_1.TagTipo = Tags.TagId) LEFT JOIN Individuo ON "
        "Dati.TagIndiId = Individuo.IndiId WHERE Dati.TagTipo = 'DATE'")
                      .arg(ColonnaNomeTag());
    switch (tipi) {
    case 1: sql += QStringLiteral(" AND upper(substr(Dati.TagIndiId, 1, 1)) = 'E'"); break;
    case 2: sql += QStringLiteral(" AND upper(substr(Dati.TagIndiId, 1, 1)) IN ('I', 'F')"); break;
    case 3: sql += QStringLiteral(" AND upper(substr(Dati.TagIndiId, 1, 1)) = 'S'"); break;
    default: break;
    }
    return sql;
}

// The dated rows, by month and day for the anniversaries (Modo 2), else by date; those of
// one month and day when the day is filtered; of the record kinds of Tipi.
QString sqlStoria(quint8 modo, bool filtroGiorno, int tipi) {
    QString sql = sqlDate(tipi) + QStringLiteral(" AND Dati.TagData1 IS NOT NULL");
    if (filtroGiorno) sql += QStringLiteral(" AND month(Dati.TagData1) = ? AND day(Dati.TagData1) = ?");
    sql += modo == 2 ? QStringLiteral(" ORDER BY month(Dati.TagData1), day(Dati.TagData1), year(Dati.TagData1)")
                     : QStringLiteral(" ORDER BY Dati.TagData1");
    return sql + QStringLiteral(", Dati.TagKey");
}

// The rows whose dates have no day values: a day serial counts from the year 100, so a year
// before it or before our era is held with what was written, as are a dual year (1750/51)
// and a year after FROM alone.
QString sqlSenzaGiorno(int tipi) {
    return sqlDate(tipi) + QStringLiteral(" AND Dati.TagData1 IS NULL ORDER BY Dati.TagKey");
}

// What a row without day values says of its date: its written form while that still says
// the stored date, else the phrase of the stored form (an archive from before written forms
// were kept). No date in it for a text that names none.
FormaScritta formaSenzaGiorno(const QString& testo, const QVariant& scritta) {
    const QString s = scritta.toString();
    if (DataScrittaValida(s, Variante::DaDb(testo), Variante::Null(), Variante::Null(), LunghezzaTesto)) {
        const FormaScritta f = LeggiFormaScritta(s);
        if (f.letta) return f;
    }
    const qsizetype barra = testo.indexOf(QLatin1Char('/'));
    const qsizetype dollari = testo.indexOf(QLatin1String("$$"));
    if (!testo.startsWith(QLatin1String("!!")) || barra < 0 || dollari < barra) return {};
    return LeggiFormaScritta(testo.mid(barra + 1, dollari - barra - 1) + QLatin1Char(' ') + testo.mid(dollari + 2));
}

// The year of a dual year counted from 1 January: the second as written ("1750/51" 1751,
// "1699/00" 1700).
int annoDoppio(const ParteScritta& p) {
    const QString secondo = p.annoTesto.mid(p.annoTesto.indexOf(QLatin1Char('/')) + 1);
    const int primoCifre = int(p.annoTesto.indexOf(QLatin1Char('/')));
    if (secondo.size() >= primoCifre) return secondo.toInt();
    int base = 1;
    for (qsizetype i = 0; i < secondo.size(); ++i) base *= 10;
    const int anno = p.anno - p.anno % base + secondo.toInt();
    return anno < p.anno ? anno + base : anno;
}

// Where a date stands among the others: year (1 B.C. is year 0), month and day; month and
// day 0 where none was written or they are not Gregorian or Julian ones.
struct Posto {
    int anno = 0, mese = 0, giorno = 0;
};

Posto postoScritto(const FormaScritta& f) {
    const ParteScritta& p = f.data[0];
    const int anno = p.annoTesto.contains(QLatin1Char('/')) ? annoDoppio(p) : p.anno;
    switch (f.calendario) {
    // The Hebrew year begins in the autumn with Tishri, the republican year on 22 September:
    // their months from the fourth on fall in the year after.
    case 3: return {anno - 3761 + (p.mese >= 4 ? 1 : 0), 0, 0};
    case 4: return {anno + 1791 + (p.mese >= 4 ? 1 : 0), 0, 0};
    default: return {p.avantiCristo ? 1 - anno : anno, p.mese, p.giorno};
    }
}

Posto postoGiorno(double seriale) {
    Posto p;
    jet::DateFromSerial(seriale, &p.anno, &p.mese, &p.giorno);
    return p;
}

// The order of a listing: by month and day, then year, for the anniversaries (Modo 2), else
// by date.
using Chiave = std::array<int, 3>;
Chiave chiave(quint8 modo, const Posto& p) {
    return modo == 2 ? Chiave{p.mese, p.giorno, p.anno} : Chiave{p.anno, p.mese, p.giorno};
}

// Whether a written date names its day and month in a calendar: the Roman one counts the
// Julian days.
bool giornoInCalendario(const FormaScritta& f, int calendario) {
    const ParteScritta& p = f.data[0];
    return p.giorno > 0 && p.mese > 0 && f.calendario == (calendario == 5 ? 1 : calendario);
}

// A dated row without day values that a listing places, with its stored and written forms.
struct VoceSenzaGiorno {
    RigaData riga;
    QVariant testo, scritta;
    Chiave chiave;
    int mese;
};

// The notes the entries carry.
struct NoteStoria {
    bool individui, famiglie, eventi, tutte;
};

// What a dated row's entry says under its date: the event and whom it concerns, the
// notes asked for and the record's ID.
QString voceStoria(const RigaData& r, bool cambio, Interrogazioni& q, const NoteStoria& note, const QString& unione) {
    const QChar lettera = r.id.isEmpty() ? QChar() : r.id.at(0).toUpper();
    QString nomeTag = r.nomeTag;
    if ((lettera == QLatin1Char('I') || lettera == QLatin1Char('F')) && uguale(r.nomeTag, QStringLiteral("Evento"))) {
        const QVariant tipo = q.tipoEvento(r.chiavePadre, r.id);
        nomeTag = tipo.isNull() ? VocStr(746) : tipo.toString();
    }
    QString testo;
    if (lettera == QLatin1Char('I')) {
        testo = nomeTag + unione + r.nome;
        if (note.individui) testo += q.note.nota(r.id, note.tutte);
        testo += QLatin1Char(' ') + r.id;
    } else if (lettera == QLatin1Char('F')) {
        testo = nomeTag + unione + q.famiglia(r.id);
        if (note.famiglie) testo += q.note.nota(r.id, note.tutte);
        testo += QLatin1Char(' ') + r.id;
    } else if (lettera == QLatin1Char('E') && cambio) {
        testo = r.nomeTag + unione + r.id + QLatin1Char(' ') + r.id;
    } else if (lettera == QLatin1Char('E')) {
        const QVariant tipo = q.tipoRecord(r.id);
        testo = tipo.isNull() ? VocStr(746) : tipo.toString();
        if (note.eventi) testo += q.note.nota(r.id, note.tutte);
        testo += QLatin1Char(' ') + r.id;
    } else {
        testo = r.nomeTag + unione + r.id;
    }
    return testo + kFineRiga + kFineRiga;
}

// A date line, or the conversion error's text for a stored date that cannot be read
// (told once per listing).
QString rigaData(int calendario, const jet::Statement& st, const RigaData& r, bool confronta, bool* saltata,
                 bool& erroreSegnalato) {
    return DataOErrore([&] { return RigaDataCronologia(calendario, st.value(2), r.data1, r.data2, confronta, saltata,
                                                       st.value(8)); },
                       erroreSegnalato, QStringLiteral("StoriaRiempi"), 12);
}

// The one-day listing's heading: the month and the day, large.
void intestazioneGiorno(const RelazioneTenuta& finestra, int calendario) {
    FinestraRelazione* w = finestra.Finestra();
    if (!w) return;
    const QString mese = calendario == 0 ? FormatoGregoriano(vb::DateSerial(1900, MeseOggi, MeseOggi), QStringLiteral("mese"))
                                         : NomeMese(calendario, MeseOggi, false, false);
    w->AggiungiRiga(mese + kFineRiga + kFineRiga, 22, 0, 0);
    w->AggiungiRiga(QString::number(GiornoOggi) + kFineRiga + kFineRiga, 66, 0, 0);
}

// A listing being read: what it has listed, and the text not yet written to the window
// (written in pieces, except in a one-day listing, whose headings come first).
struct ListaStoria {
    const RelazioneTenuta& w;
    LavoroLungo& lavoro;
    quint8 modo, cambiamenti;
    int calendario;
    NoteStoria note;
    const QString& unione;
    int periodo;  // entries between two progress reports
    qint64 listate = 0;
    qint64 nonCollocate = 0;  // dated rows without a day or month in the listing's calendar
    QString testo;
    QString ultimoMese;
    bool erroreSegnalato = false;

    static RigaData riga(const jet::Statement& st) {
        return {st.text(0), st.text(1), st.text(2), st.text(5), st.text(6), st.text(7), st.value(3), st.value(4)};
    }
    static bool cambio(const RigaData& r) { return uguale(r.tipoPadre, QStringLiteral("CHAN")); }
    // The changes option's choice.
    bool presa(const RigaData& r) const { return !((cambiamenti == 1 && cambio(r)) || (cambiamenti == 2 && !cambio(r))); }

    // The dated rows of the record kinds tipi, in order, until the end, a stop or the
    // job's end. The rows without day values come in where their written dates stand.
    void leggi(int tipi) {
        const std::vector<VoceSenzaGiorno> senzaGiorno = leggiSenzaGiorno(tipi);
        auto prossima = senzaGiorno.begin();
        const bool filtroGiorno = modo == 1 && calendario == 0;
        auto st = DbArchivio->Prepare(sqlStoria(modo, filtroGiorno, tipi));
        if (filtroGiorno) {
            st->bindInt(0, MeseOggi);
            st->bindInt(1, GiornoOggi);
        }
        Interrogazioni q;
        lavoro.turnoOra();
        bool avanti = true;
        while (avanti && Interruzione == 0 && st->step()) {
            const RigaData r = riga(*st);
            if (!presa(r)) {
                avanti = lavoro.passo();
                continue;
            }
            const Chiave qui = chiave(modo, postoGiorno(r.data1.toDouble()));
            for (; avanti && prossima != senzaGiorno.end() && prossima->chiave < qui; ++prossima)
                avanti = elencaSenzaGiorno(*prossima, q);
            if (!avanti) break;
            if (modo == 2) intestazioneMese(FormatoGregoriano(r.data1.toDouble(), QStringLiteral("mese")));
            bool saltata = false;
            const QString data = rigaData(calendario, *st, r, modo == 1, &saltata, erroreSegnalato);
            if (!saltata) elenca(r, data, q, [&] { return vb::Format(r.data1.toDouble(), QStringLiteral("d m yyyy")); });
            avanti = scriviPezzo();
        }
        for (; avanti && Interruzione == 0 && prossima != senzaGiorno.end(); ++prossima)
            avanti = elencaSenzaGiorno(*prossima, q);
    }

    // The rows without day values this listing places, in its order: by year for the
    // listing by date, by day and month in the listing's calendar otherwise (Gregorian for
    // the anniversaries); nonCollocate counts the others that name a date.
    std::vector<VoceSenzaGiorno> leggiSenzaGiorno(int tipi) {
        std::vector<VoceSenzaGiorno> voci;
        auto st = DbArchivio->Prepare(sqlSenzaGiorno(tipi));
        while (st->step()) {
            const RigaData r = riga(*st);
            if (!presa(r)) continue;
            const FormaScritta f = formaSenzaGiorno(r.testo, st->value(8));
            if (!f.letta || f.date == 0) continue;
            if (modo != 0 && !giornoInCalendario(f, modo == 2 ? 0 : calendario)) {
                ++nonCollocate;
                continue;
            }
            if (modo == 1 && (f.data[0].mese != MeseOggi || f.data[0].giorno != GiornoOggi)) continue;
            voci.push_back({r, st->value(2), st->value(8), chiave(modo, postoScritto(f)), f.data[0].mese});
        }
        std::stable_sort(voci.begin(), voci.end(),
                         [](const VoceSenzaGiorno& a, const VoceSenzaGiorno& b) { return a.chiave < b.chiave; });
        return voci;
    }

    // A row without day values listed: its date as written, in every calendar. False when
    // the listing is to stop.
    bool elencaSenzaGiorno(const VoceSenzaGiorno& v, Interrogazioni& q) {
        if (Interruzione != 0) return false;
        if (modo == 2) intestazioneMese(FormatoGregoriano(vb::DateSerial(1900, v.mese, 1), QStringLiteral("mese")));
        const QString data = DataOErrore(
            [&] { return TestoDataQualificata(v.testo, QVariant(), QVariant(), calendario, v.scritta); }, erroreSegnalato,
            QStringLiteral("StoriaRiempi"), 12);
        elenca(v.riga, data, q, [&] { return data; });
        return scriviPezzo();
    }

    // The entry of a date: its date line, the event and whom it concerns.
    template <typename Dove>
    void elenca(const RigaData& r, const QString& data, Interrogazioni& q, Dove dove) {
        testo += data + kFineRiga + voceStoria(r, cambio(r), q, note, unione);
        ++listate;
        if (listate % periodo == 0) avanzamento(dove());
    }

    // The text collected so far goes to the window once it is long, except in a one-day
    // listing, whose headings must stand before the entries. False when the listing is to
    // stop: also when the user has closed its window meanwhile.
    bool scriviPezzo() {
        if (testo.size() > 10000 && modo != 1) scrivi(w, testo);
        return lavoro.passo() && w.Finestra();
    }

    // The anniversaries' heading of a new month, after what the month before listed.
    void intestazioneMese(const QString& mese) {
        if (!uguale(mese, ultimoMese)) {
            scrivi(w, testo);
            ultimoMese = mese;
            if (FinestraRelazione* f = w.Finestra()) f->AggiungiRiga(kFineRiga + mese + kFineRiga + kFineRiga, 22, 0, 0);
        }
    }

    // How many entries are listed, and where the listing is.
    void avanzamento(const QString& giorno) {
        const QString dove = modo == 2 ? VocStr(567) + QStringLiteral(": ") + ultimoMese : giorno;
        presenter().progress(VocStr(251) + QStringLiteral(": ") + QString::number(listate) + QStringLiteral(" - ") + dove,
                             listate, 0);
        if (AvanzamentoCronologia) AvanzamentoCronologia(listate);
        lavoro.turnoOra();
    }
};

// StoriaRiempi's listing into w; false when the long job could not start or the listing
// failed.
bool elencaStoria(const RelazioneTenuta& w, quint8 Modo, quint8 Cambiamenti, const NoteStoria& note, int Calendario, int Tipi) {
    static const QString unione = VocStr(277);
    const int periodo = Modo == 1 ? 1 : 50;
    const int titolo = Modo == 0 ? 318 : Modo == 1 ? 319 : 320;
    LavoroLungo lavoro(titolo);
    if (!lavoro.avviato()) return false;
    struct Fine {
        ~Fine() { presenter().progressEnd(); }
    } fine;
    FinestraRelazione* f = w.Finestra();
    if (!f) return false;
    f->AggiungiRiga(ArchivioCorrente + kFineRiga + kFineRiga, 22, 0, 0);
    f->AggiungiRiga(VocStr(titolo) + kFineRiga + kFineRiga, 22, 0, 0);
    presenter().progress(VocStr(389), 0, 0);
    lavoro.turnoOra();
    Interruzione = 0;

    ListaStoria lista{w, lavoro, Modo, Cambiamenti, Calendario, note, unione, periodo};
    try {
        lista.leggi(Tipi);
    } catch (const std::exception& e) {
        // What was listed stays in the window; the caller tells of the failure.
        scrivi(w, lista.testo);
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("StoriaRiempi"), 0);
        return false;
    }
    // Only a listing that listed no date says so.
    if (lista.listate == 0) lista.testo = VocStr(506);
    if (lista.nonCollocate > 0)
        lista.testo += kFineRiga + kFineRiga + VocStr(kTestoNonCollocate) + QStringLiteral(": ") +
                       QString::number(lista.nonCollocate) + kFineRiga;
    if (Modo == 1) intestazioneGiorno(w, Calendario);
    scrivi(w, lista.testo);
    return true;
}

}  // namespace

bool StoriaRiempi(const RelazioneTenuta& finestra, quint8 Modo, quint8 Cambiamenti, bool NoteIndividui,
                  bool NoteFamiglie, bool NoteEventi, bool TutteLeNote, int Calendario, int Tipi) {
    if (!ApriData(QString())) return false;
    if (FinestraRelazione* w = finestra.Finestra()) w->ImpostaCalendario(quint8(qBound(0, Calendario, 5)));
    return finestra.Finestra() && elencaStoria(finestra, Modo, Cambiamenti,
                                               {NoteIndividui, NoteFamiglie, NoteEventi, TutteLeNote}, Calendario, Tipi);
}

}  // namespace stirpo
