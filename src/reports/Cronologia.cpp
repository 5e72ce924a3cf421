#include "reports/Cronologia.h"

#include "reports/CronologiaComune.h"

#include "dates/Calendari.h"
#include "dates/Condivise.h"
#include "dates/Date.h"
#include "dates/NomiDate.h"
#include "platform/jet/Jet.h"
#include "platform/presenter/Presenter.h"
#include "platform/vb/Vb.h"
#include "reports/FinestreRelazione.h"
#include "shell/Condivise.h"
#include "shell/NomeTag.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/LavoroLungo.h"
#include "store/Testi.h"
#include "windows/Finestre.h"
#include "windows/TestoRelazione.h"

#include <QTextCursor>
#include <QTextDocument>
#include <stdexcept>

namespace stirpo {

namespace {

const QString kFineRiga = QStringLiteral("\r\n");
const QString kErroreConversione = QStringLiteral("Errore di conversione");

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

// Text written at the end of the listing's own window, whatever window is active now.
// The lines take the body's plain 10-point style, not the size of the heading before.
void scrivi(FinestraRelazione* w, QString& testo) {
    if (testo.isEmpty()) return;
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
        return VocStr(745);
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

// The dated rows, by month and day for the anniversaries (Modo 2), else by date; those of
// one month and day when the day is filtered; of the record kinds of Tipi.
QString sqlStoria(quint8 modo, bool filtroGiorno, int tipi) {
    QString sql = QStringLiteral(
        "SELECT Tags.%1, Dati.TagIndiId, Dati.TagTesto, Dati.TagData1, Dati.TagData2, Dati_1.TagKey, Individuo.Nome, "
        "Dati_1.TagTipo, Dati.TagNota FROM ((Dati LEFT JOIN Dati AS Dati_1 ON (Dati.TagProp = CAST(Dati_1.TagKey AS TEXT)) AND "
        "(Dati.TagIndiId = Dati_1.TagIndiId)) LEFT JOIN Tags ON Dati_1.TagTipo = Tags.TagId) LEFT JOIN Individuo ON "
        "Dati.TagIndiId = Individuo.IndiId WHERE Dati.TagTipo = 'DATE' AND Dati.TagData1 IS NOT NULL")
                      .arg(ColonnaNomeTag());
    if (filtroGiorno) sql += QStringLiteral(" AND month(Dati.TagData1) = ? AND day(Dati.TagData1) = ?");
    switch (tipi) {
    case 1: sql += QStringLiteral(" AND upper(substr(Dati.TagIndiId, 1, 1)) = 'E'"); break;
    case 2: sql += QStringLiteral(" AND upper(substr(Dati.TagIndiId, 1, 1)) IN ('I', 'F')"); break;
    case 3: sql += QStringLiteral(" AND upper(substr(Dati.TagIndiId, 1, 1)) = 'S'"); break;
    default: break;
    }
    sql += modo == 2 ? QStringLiteral(" ORDER BY month(Dati.TagData1), day(Dati.TagData1), year(Dati.TagData1)")
                     : QStringLiteral(" ORDER BY Dati.TagData1");
    return sql + QStringLiteral(", Dati.TagKey");
}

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
void intestazioneGiorno(FinestraRelazione* w, int calendario) {
    const QString mese = calendario == 0 ? FormatoGregoriano(vb::DateSerial(1900, MeseOggi, MeseOggi), QStringLiteral("mese"))
                                         : NomeMese(calendario, MeseOggi, false, false);
    w->AggiungiRiga(mese + kFineRiga + kFineRiga, 22, 0, 0);
    w->AggiungiRiga(QString::number(GiornoOggi) + kFineRiga + kFineRiga, 66, 0, 0);
}

// A listing being read: what it has listed, and the text not yet written to the window
// (written in pieces, except in a one-day listing, whose headings come first).
struct ListaStoria {
    FinestraRelazione* w;
    LavoroLungo& lavoro;
    quint8 modo, cambiamenti;
    int calendario;
    NoteStoria note;
    const QString& unione;
    int periodo;  // entries between two progress reports
    qint64 listate = 0;
    QString testo;
    QString ultimoMese;
    bool erroreSegnalato = false;

    // The dated rows of the record kinds tipi, in order, until the end, a stop or the
    // job's end.
    void leggi(int tipi) {
        const bool filtroGiorno = modo == 1 && calendario == 0;
        auto st = DbArchivio->Prepare(sqlStoria(modo, filtroGiorno, tipi));
        if (filtroGiorno) {
            st->bindInt(0, MeseOggi);
            st->bindInt(1, GiornoOggi);
        }
        Interrogazioni q;
        lavoro.turnoOra();
        while (Interruzione == 0 && st->step()) {
            RigaData r{st->text(0), st->text(1), st->text(2), st->text(5), st->text(6), st->text(7), st->value(3), st->value(4)};
            const bool cambio = uguale(r.tipoPadre, QStringLiteral("CHAN"));
            if ((cambiamenti == 1 && cambio) || (cambiamenti == 2 && !cambio)) {
                if (!lavoro.passo()) break;
                continue;
            }
            if (modo == 2) intestazioneMese(r);
            bool saltata = false;
            const QString riga = rigaData(calendario, *st, r, modo == 1, &saltata, erroreSegnalato);
            if (!saltata) {
                testo += riga + kFineRiga + voceStoria(r, cambio, q, note, unione);
                ++listate;
                if (listate % periodo == 0) avanzamento(r);
            }
            // In a one-day listing the headings must stand before the entries.
            if (testo.size() > 10000 && modo != 1) scrivi(w, testo);
            if (!lavoro.passo()) break;
        }
    }

    // The anniversaries' heading of a new month, after what the month before listed.
    void intestazioneMese(const RigaData& r) {
        const QString mese = FormatoGregoriano(r.data1.toDouble(), QStringLiteral("mese"));
        if (!uguale(mese, ultimoMese)) {
            scrivi(w, testo);
            ultimoMese = mese;
            w->AggiungiRiga(kFineRiga + mese + kFineRiga + kFineRiga, 22, 0, 0);
        }
    }

    // How many entries are listed, and where the listing is.
    void avanzamento(const RigaData& r) {
        const QString dove = modo == 2 ? VocStr(567) + QStringLiteral(": ") + ultimoMese
                                       : vb::Format(r.data1.toDouble(), QStringLiteral("d m yyyy"));
        presenter().progress(VocStr(251) + QStringLiteral(": ") + QString::number(listate) + QStringLiteral(" - ") + dove,
                             listate, 0);
        if (AvanzamentoCronologia) AvanzamentoCronologia(listate);
        lavoro.turnoOra();
    }
};

// StoriaRiempi's listing into w; false when the long job could not start or the listing
// failed.
bool elencaStoria(FinestraRelazione* w, quint8 Modo, quint8 Cambiamenti, const NoteStoria& note, int Calendario, int Tipi) {
    static const QString unione = VocStr(277);
    const int periodo = Modo == 1 ? 1 : 50;
    const int titolo = Modo == 0 ? 318 : Modo == 1 ? 319 : 320;
    LavoroLungo lavoro(titolo);
    if (!lavoro.avviato()) return false;
    struct Fine {
        ~Fine() { presenter().progressEnd(); }
    } fine;
    w->AggiungiRiga(ArchivioCorrente + kFineRiga + kFineRiga, 22, 0, 0);
    w->AggiungiRiga(VocStr(titolo) + kFineRiga + kFineRiga, 22, 0, 0);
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
    if (Modo == 1) intestazioneGiorno(w, Calendario);
    scrivi(w, lista.testo);
    return true;
}

}  // namespace

void StoriaRiempi(quint8 Modo, quint8 Cambiamenti, bool NoteIndividui, bool NoteFamiglie, bool NoteEventi,
                  bool TutteLeNote, int Calendario, int Tipi) {
    if (!ApriData(QString())) return;
    FinestraRelazione* w = RelazioneAttiva();
    if (!w || !elencaStoria(w, Modo, Cambiamenti, {NoteIndividui, NoteFamiglie, NoteEventi, TutteLeNote}, Calendario, Tipi))
        EsitoAnnullato = 1;
}

}  // namespace stirpo
