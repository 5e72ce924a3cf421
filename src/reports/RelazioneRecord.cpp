#include "reports/RelazioneRecord.h"

#include "charts/ImpostazioniGrafica.h"
#include "dates/Condivise.h"
#include "dates/Date.h"
#include "platform/jet/Colonne.h"
#include "platform/jet/Jet.h"
#include "platform/jet/PragmaProvvisorio.h"
#include "reports/CronologiaComune.h"
#include "shell/Condivise.h"
#include "shell/NomeTag.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Confronti.h"
#include "store/Errori.h"
#include "store/Finestre.h"
#include "store/Individui.h"
#include "store/LavoroLungo.h"
#include "store/Ricerche.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "store/Transazioni.h"
#include "windows/Condivise.h"
#include "windows/FinestreRelazione.h"
#include "windows/RelazioneRiempibile.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QTextCursor>
#include <QPointer>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

namespace stirpo {

namespace {

const QString kFineRiga = QStringLiteral("\r\n");
constexpr int kAllocazioneImmagine = 256;     // MB a picture may take when decoded
constexpr int kLarghezzaImmagine = 480;       // widest picture shown, in document units
constexpr const char* kLettere = "HMCIFRSNOEG";
constexpr int kCacheRelazioneKb = -8192;      // the page cache of a report of many records (8 MB)
constexpr int kTitoli[11] = {252, 253, 254, 245, 246, 247, 248, 249, 250, 251, 255};

// A malformed date is reported once per report, not once per row.
bool gErroreDataSegnalato = false;
int gImmagini = 0;

// The Tags column with the names in the interface language: only a language the table
// has a column for, else the first.
QString colonnaNome() {
    const QString colonna = QStringLiteral("TagNome") + CodiceLingua;
    bool numero = false;
    CodiceLingua->toInt(&numero);
    if (numero && ArchivioAperto().GetTableDef(QStringLiteral("Tags")).indexOf(colonna) >= 0) return colonna;
    return QStringLiteral("TagNome1");
}

bool vuoto(const QVariant& v) { return v.isNull() || !v.isValid() || v.toString().isEmpty(); }

// Appends text at the end of the report window being written, in the paragraph's format.
void inserisci(const QString& testo) {
    FinestraRelazione* r = RelazioneScritta();
    if (!r || !r->Documento()) return;
    QTextCursor c = CursoreFinale(r);
    c.insertText(testo);
    r->ImpostaSelezione(c);
}

// The long date text of a DATE row in the display calendar.
QString testoData(const RigaTag& riga) {
    return DataOErrore(
        [&] { return TestoDataQualificata(riga.testo, riga.data1, riga.data2, CalendarioCorrente, riga.nota); },
        gErroreDataSegnalato, QStringLiteral("ScriviTagRecord"), 1);
}

// The labels of a run, read once.
struct Etichette {
    QString maschio, femmina, altro, fams, famc;
    Etichette()
        : maschio(VocStr(268) + kFineRiga), femmina(VocStr(269) + kFineRiga), altro(VocStr(270) + kFineRiga),
          fams(NomeTag(QStringLiteral("FAMS"))), famc(NomeTag(QStringLiteral("FAMC"))) {}
};

// The families of the individuals being written, read with one query per kind of link.
QHash<QString, QStringList> famiglie(const QString& sql, const QString& id, bool singolo) {
    QHash<QString, QStringList> mappa;
    auto st = DbArchivio->Prepare(singolo ? sql + QStringLiteral(" WHERE IndiId = ?") : sql);
    if (singolo) st->bindText(0, id);
    while (st->step()) mappa[st->text(0).toUpper()] << st->text(1);
    return mappa;
}

QString sqlTipo(int posizione, const QString& colonna, bool singolo, const QString& ordine) {
    const QString campi = QStringLiteral(
        "SELECT Dati.TagIndiId, Dati.TagTipo, Dati.TagProp, Dati.TagKey, Dati.TagTesto, Dati.TagData1, "
        "Dati.TagData2, Dati.TagNota, Tags.%1").arg(colonna);
    const QString perNumero = QStringLiteral(" ORDER BY CAST(substr(Dati.TagIndiId, 2) AS INTEGER), Dati.TagKey");
    const QChar lettera = QLatin1Char(kLettere[posizione]);
    const QString dove = singolo ? QStringLiteral(" WHERE Dati.TagIndiId = ?")
                                 : QStringLiteral(" WHERE substr(Dati.TagIndiId, 1, 1) = '%1'").arg(lettera);
    if (posizione == kPosizioneIndividui) {
        const QString base = campi + QStringLiteral(
            ", NULL, Individuo.Sesso, Individuo.Nome, Individuo.IndiId FROM Individuo "
            "LEFT JOIN Dati ON Dati.TagIndiId = Individuo.IndiId LEFT JOIN Tags ON Dati.TagTipo = Tags.TagId");
        if (singolo) return base + QStringLiteral(" WHERE Individuo.IndiId = ? ORDER BY Dati.TagKey");
        const QString o = ordine.trimmed().isEmpty() ? QStringLiteral("CAST(substr(Individuo.IndiId, 2) AS INTEGER)") : ordine;
        return base + QStringLiteral(" ORDER BY ") + o + QStringLiteral(", Individuo.IndiId, Dati.TagKey");
    }
    if (lettera == QLatin1Char('F'))
        return campi + QStringLiteral(", Individuo.Nome FROM Dati LEFT JOIN Tags ON Dati.TagTipo = Tags.TagId "
                                      "LEFT JOIN Individuo ON Dati.TagTesto = Individuo.IndiId") + dove + perNumero;
    return campi + QStringLiteral(", NULL FROM Dati LEFT JOIN Tags ON Dati.TagTipo = Tags.TagId") + dove + perNumero;
}


// What a run of the record report writes with: the labels, the choices it was asked
// for, and the long job and the window it lightens when it writes many records.
struct Corsa {
    const Etichette& et;
    quint8 modoImmagini;
    bool singolo;
    const QString& ordine;
    const QString& id;
    const QString colonna;
    LavoroLungo* lavoro;
    FinestraRelazione* finestra;
    RelazioneRiempibile* riempibile;
    QString intestazioneTipo;  // the letter of the last kind of record headed
};

// The head of a person: the name (and ID) in a report of many records, the sex, and the
// families the person is a spouse and a child in.
void testaIndividuo(const jet::Statement& st, const QString& id, const Corsa& corsa,
                    const QHash<QString, QStringList>& coniugi, const QHash<QString, QStringList>& figli) {
    if (!corsa.singolo) {
        QString testa = kFineRiga + st.text(11).toUpper();
        if (ConCodice == 1) testa += QStringLiteral(" (") + id + QLatin1Char(')');
        AggiungiRiga(testa + kFineRiga + kFineRiga, 16, 0, 0);
    }
    const QString sesso = st.text(10);
    if (FinestraRelazione* r = RelazioneScritta(); r && r->Documento()) {
        QTextCursor c = CursoreFinale(r);
        ImpostaParagrafo(c, -2, 0);
        r->ImpostaSelezione(c);
    }
    const Etichette& et = corsa.et;
    inserisci(sesso.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0   ? et.maschio
              : sesso.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0 ? et.femmina
                                                                            : et.altro);
    const QString chiave = id.toUpper();
    QString righe;
    for (const QString& f : coniugi.value(chiave)) righe += et.fams + QLatin1Char(' ') + f + kFineRiga;
    for (const QString& f : figli.value(chiave)) righe += et.famc + QLatin1Char(' ') + f + kFineRiga;
    if (!righe.isEmpty()) inserisci(righe + kFineRiga);
}

// The records of one kind (position pos), each under its head, row by row.
void scriviTipo(int pos, Corsa& corsa) {
    const bool singolo = corsa.singolo;
    const QString titolo = VocStr(kTitoli[pos]);
    auto st = DbArchivio->Prepare(sqlTipo(pos, corsa.colonna, singolo, corsa.ordine));
    if (singolo) st->bindText(0, corsa.id);
    QHash<QString, QStringList> coniugi, figli;
    if (pos == kPosizioneIndividui) {
        coniugi = famiglie(QStringLiteral("SELECT IndiId, FamConiugeId FROM RelConiugi"), corsa.id, singolo);
        figli = famiglie(QStringLiteral("SELECT IndiId, FamFiglioId FROM RelFigli"), corsa.id, singolo);
    }
    QString corrente;
    qint64 conta = 0;
    bool primo = true;
    auto mostra = [&] {
        if (const auto& f = Servizi().AvanzamentoRelazione)
            f(VocStr(389) + QStringLiteral(": ") + titolo + QStringLiteral(", record n. ") + QString::number(conta));
    };
    while (st->step()) {
        const RigaTag riga = LeggiRigaTag(*st);
        const QString id = pos == kPosizioneIndividui ? st->text(12) : riga.indiId;
        if (primo) {
            primo = false;
            if (!singolo) {
                if (const auto& f = Servizi().AvanzamentoRelazione) f(VocStr(389) + QStringLiteral(": ") + titolo);
                if (id.left(1).compare(corsa.intestazioneTipo, Qt::CaseInsensitive) != 0) {
                    corsa.intestazioneTipo = id.left(1);
                    AggiungiRiga(kFineRiga + titolo.toUpper() + kFineRiga + kFineRiga, 20, 0, 0);
                }
            }
        }
        ++conta;
        if (pos != kPosizioneIndividui) {
            if (riga.indiId != corrente) {
                corrente = riga.indiId;
                if (!singolo) AggiungiRiga(kFineRiga + corrente + kFineRiga, 18, 0, 0);
            }
        } else if (id != corrente) {
            corrente = id;
            testaIndividuo(*st, id, corsa, coniugi, figli);
        }
        ScriviTagRecord(riga, corsa.modoImmagini, pos, false);
        if (corsa.riempibile && RelazioneScritta() == corsa.finestra) corsa.riempibile->Alleggerisci();
        if (corsa.lavoro && !corsa.lavoro->passo(mostra)) break;
        if (Interruzione == 1) break;
    }
}

// The record report proper, of the record id alone when singolo; a query error rises to
// the caller. A window that can be filled away from its box (riempibile, the window
// finestra) is lightened as the rows are written, while it is the one written into.
void relazioneRecord(const std::array<quint8, 11>& tipi, quint8 modoImmagini, bool singolo, const QString& ordine,
                     const QString& id, FinestraRelazione* finestra = nullptr, RelazioneRiempibile* riempibile = nullptr) {
    const Etichette et;
    if (!ApriData(QString())) return;
    struct Fine {
        ~Fine() { Interruzione = 0; }
    } fine;
    // A report of many records runs as one long job; one record needs none.
    std::optional<LavoroLungo> lavoro;
    // A report of many records reads the archive through once: a small page cache and no
    // mapping of the file keep it from holding the archive in memory, and the sort of the
    // persons goes to temporary files in runs no larger than the cache.
    std::optional<jet::PragmaProvvisorio> cache, mappa;
    if (!singolo) {
        lavoro.emplace(110);
        if (!lavoro->avviato()) return;
        cache.emplace(*DbArchivio, QStringLiteral("cache_size"), QString::number(kCacheRelazioneKb));
        mappa.emplace(*DbArchivio, QStringLiteral("mmap_size"), QStringLiteral("0"));
        AggiungiRiga(ArchivioCorrente + kFineRiga + kFineRiga, 22, 0, 0);
    }
    Corsa corsa{et, modoImmagini, singolo, ordine, id, colonnaNome(), lavoro ? &*lavoro : nullptr, finestra, riempibile, {}};
    for (int pos = 0; pos < 11; ++pos) {
        if (tipi[size_t(pos)] != 1 || Interruzione == 1) continue;
        scriviTipo(pos, corsa);
    }
}

// --- The links report of one record

std::array<quint8, 11> soloTipo(int pos) {
    std::array<quint8, 11> t{};
    t[size_t(pos)] = 1;
    return t;
}

// The families the person is a spouse in, in the person's order, each under its heading.
void legamiConiugali(const QString& id) {
    QStringList coniugi;
    {
        auto st = DbArchivio->Prepare(
            QStringLiteral("SELECT FamConiugeId FROM RelConiugi WHERE IndiId = ? ORDER BY OrdineConiugi"));
        st->bindText(0, id);
        while (st->step()) coniugi << st->text(0);
    }
    for (const QString& f : coniugi) {
        AggiungiRiga(kFineRiga + VocStr(271) + kFineRiga + kFineRiga, 18, 0, 0);
        relazioneRecord(soloTipo(4), 0, true, QString(), f);
    }
}

// The families the person is a child in, each under the heading of its kind of link.
void legamiFiliali(const QString& id) {
    QList<std::pair<QString, QString>> genitori;
    {
        auto st = DbArchivio->Prepare(QStringLiteral(
            "SELECT FamFiglioId, TipoFamId FROM RelFigli WHERE IndiId = ? ORDER BY OrdineFigli"));
        st->bindText(0, id);
        while (st->step()) genitori << std::pair{st->text(0), st->text(1)};
    }
    for (const auto& [f, tipo] : genitori) {
        const QString t = tipo.toUpper();
        const int testo = t == QLatin1String("A") ? 272 : t == QLatin1String("S") ? 273 : t == QLatin1String("F") ? 274 : 275;
        AggiungiRiga(kFineRiga + VocStr(testo) + kFineRiga + kFineRiga, 18, 0, 0);
        relazioneRecord(soloTipo(4), 0, true, QString(), f);
    }
}

// The names of the persons whose associations and aliases point to the person.
void legamiNominali(const QString& id) {
    const std::pair<const char*, QString> legami[] = {
        {"ASSO", kFineRiga + VocStr(276) + kFineRiga + kFineRiga},
        {"ALIA", kFineRiga + kFineRiga + VocStr(150) + kFineRiga + kFineRiga},
    };
    for (const auto& [tag, testa] : legami) {
        auto st = DbArchivio->Prepare(QStringLiteral(
            "SELECT Individuo.Nome FROM Dati INNER JOIN Individuo ON Dati.TagIndiId = Individuo.IndiId "
            "WHERE Dati.TagTipo = ? AND Dati.TagTesto = ?"));
        st->bindText(0, QString::fromLatin1(tag));
        st->bindText(1, id);
        QString nomi;
        while (st->step()) nomi += st->text(0) + kFineRiga;
        if (nomi.isEmpty()) continue;
        AggiungiRiga(testa, 18, 0, 0);
        inserisci(nomi);
    }
}

void legamiIndividuo(const QString& id) {
    AggiungiRiga(kFineRiga + NomeIndividuo(id) + QStringLiteral(" (") + id + QLatin1Char(')') + kFineRiga + kFineRiga, 22, 0, 0);
    relazioneRecord(soloTipo(kPosizioneIndividui), 0, true, QString(), id);
    legamiConiugali(id);
    legamiFiliali(id);
    legamiNominali(id);
}

// The word that names a kind of record after its ID, by the ID's letter.
QString parolaTipo(char lettera) {
    switch (lettera) {
    case 'F': return NomeTag(QStringLiteral("FAM"));
    case 'R': return VocStr(142);
    case 'S': return VocStr(141);
    case 'N': return VocStr(139);
    case 'O': return VocStr(140);
    case 'E': return NomeTag(QStringLiteral("_HIST"));
    case 'G': return NomeTag(QStringLiteral("_GROUP"));
    case 'H': return NomeTag(QStringLiteral("HEAD"));
    case 'M': return VocStr(143);
    case 'C': return VocStr(144);
    default: return {};
    }
}

// A record other than a person: its ID and kind, then its rows.
void legamiRecord(const QString& id, QChar lettera) {
    const int pos = int(QByteArray(kLettere).indexOf(char(lettera.toLatin1())));
    const QString parola = parolaTipo(lettera.toLatin1());
    if (pos >= 0) {
        AggiungiRiga(kFineRiga + id + QLatin1Char(' ') + parola + kFineRiga + kFineRiga, 22, 0, 0);
        relazioneRecord(soloTipo(pos), 0, true, QString(), id);
    }
}

}  // namespace

// The picture of a file at the end of the report, followed by a line end. Only a file
// that decodes as a picture is shown; nothing is run or fetched.
void InserisciImmagineRelazione(const QString& percorso) {
    FinestraRelazione* r = RelazioneScritta();
    if (!r || !r->Documento() || percorso.isEmpty()) return;
    QString p = percorso;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.startsWith(QLatin1String("http:"), Qt::CaseInsensitive) ||
        p.startsWith(QLatin1String("https:"), Qt::CaseInsensitive) ||
        p.startsWith(QLatin1String("ftp:"), Qt::CaseInsensitive))
        return;
    auto leggi = [](const QString& file) {
        QImageReader lettore(file);
        lettore.setAllocationLimit(kAllocazioneImmagine);
        lettore.setAutoTransform(true);
        return lettore.read();
    };
    QImage img = QFileInfo(p).isFile() ? leggi(p) : QImage();
    // A path of another machine: the file's name beside the archive.
    if (img.isNull() && !ArchivioCorrente.isEmpty()) {
        const QString accanto = QFileInfo(ArchivioCorrente).absolutePath() + QLatin1Char('/') + p.section(QLatin1Char('/'), -1);
        if (QFileInfo(accanto).isFile()) img = leggi(accanto);
    }
    if (img.isNull()) return;
    QTextDocument* doc = r->Documento();
    const QString nome = QStringLiteral("stirpo-immagine:%1").arg(++gImmagini);
    doc->addResource(QTextDocument::ImageResource, QUrl(nome), img);
    QTextCursor c = CursoreFinale(r);
    QTextImageFormat f;
    f.setName(nome);
    if (img.width() > kLarghezzaImmagine) {
        f.setWidth(kLarghezzaImmagine);
        f.setHeight(double(img.height()) * kLarghezzaImmagine / img.width());
    }
    c.insertImage(f);
    ImpostaParagrafo(c, -2, 0);
    c.insertText(kFineRiga);
    r->ImpostaSelezione(c);
}

QChar LetteraTipoRelazione(int posizione) {
    return posizione >= 0 && posizione < 11 ? QLatin1Char(kLettere[posizione]) : QChar();
}

int RientroTag(const QVariant& tagKey) {
    const qint64 k = tagKey.isNull() ? 0 : tagKey.toLongLong();
    int i = 7;
    qint64 p = 10;
    for (int j = 1; j <= 6; ++j, p *= 10) {
        if (k % p != 0) {
            i = j;
            break;
        }
    }
    return (7 - i) * 300;
}

void ScriviTagRecord(const RigaTag& riga, int ModoImmagini, int PosizioneTipo, bool RaccogliCollegati) {
    const QString& tipo = riga.tipo;
    QString valore;
    if (tipo.compare(QLatin1String("DATE"), Qt::CaseInsensitive) == 0) {
        valore = testoData(riga);
    } else if (tipo.compare(QLatin1String("FILE"), Qt::CaseInsensitive) == 0) {
        valore = riga.nota.toString();
        if (ModoImmagini == 1 && PosizioneTipo == kPosizioneOggetti) InserisciImmagineRelazione(valore);
    } else if (UnoDi(tipo, {"NOTE", "REPO", "SOUR", "SUBM", "SUBN", "TEXT", "OBJE", "_HIST", "_GROUP"})) {
        if (vuoto(riga.nota)) {
            valore = riga.testo.toString();
            if (RaccogliCollegati) ElencoFileOggetti << valore;
            if (ModoImmagini == 2 && PosizioneTipo != kPosizioneOggetti &&
                tipo.compare(QLatin1String("OBJE"), Qt::CaseInsensitive) == 0) {
                auto st = DbArchivio->Prepare(QStringLiteral("SELECT TagNota FROM Dati WHERE TagIndiId = ? AND TagTipo = 'FILE'"));
                st->bindText(0, valore);
                QStringList file;
                while (st->step()) file << st->text(0);
                for (const QString& f : file) InserisciImmagineRelazione(f);
            }
        } else {
            valore = riga.nota.toString();
        }
    } else if (UnoDi(tipo, {"HUSB", "WIFE", "CHIL"})) {
        // A pointer to a person missing from the archive shows the bare ID.
        valore = vuoto(riga.nome) ? riga.testo.toString() : riga.nome.toString();
    } else if (UnoDi(tipo, {"ALIA", "ASSO"})) {
        const QString id = riga.testo.toString();
        if (!id.isEmpty()) {
            valore = NomeIndividuo(id);
            if (valore.isEmpty()) valore = id;
        }
    } else if (!tipo.isEmpty()) {
        valore = riga.testo.toString();
    }

    QString linea;
    if (!vuoto(riga.nomeTag))
        linea = riga.nomeTag.toString() + QStringLiteral(": ") + valore + kFineRiga;
    else if (!tipo.isEmpty())
        // Text 512 carries its own brackets, as NomeTag shows it after an unknown tag.
        linea = tipo + QStringLiteral(": ") + valore + QLatin1Char(' ') + VocStr(512) + kFineRiga;
    FinestraRelazione* r = RelazioneScritta();
    if (!r || !r->Documento()) return;
    QTextCursor c = CursoreFinale(r);
    QTextCharFormat f = c.charFormat();
    const int dimensione = CaratteriComuni()[1].pointSize();
    f.setFontPointSize(dimensione > 0 ? dimensione : 10);
    c.setCharFormat(f);
    ImpostaParagrafo(c, -2, RientroTag(riga.key));
    if (!linea.isEmpty()) c.insertText(linea);
    r->ImpostaSelezione(c);
}

bool RelazioneRecord(const std::array<quint8, 11>& tipi, quint8 ModoImmagini, bool Singolo, const QString& Ordine) {
    gErroreDataSegnalato = false;
    FinestraRelazione* finestra = RelazioneScritta();
    // A report of many records goes into a window that can be filled away from its box
    // when there is one: the window keeps little of it in a document while it is written
    // and shows it when it ends, however it ends.
    RelazioneRiempibile* riempibile = Singolo ? nullptr : dynamic_cast<RelazioneRiempibile*>(finestra);
    // Only a window still open is shown (one closed meanwhile left its row).
    struct Mostra {
        RelazioneRiempibile* r;
        FinestraRelazione* f;
        ~Mostra() {
            if (!r) return;
            for (int i = 0; i < FinestreRelazione.Righe(); ++i)
                if (FinestreRelazione.Finestra(i) == f) r->ConcludiRiempimento();
        }
    } mostra{riempibile, finestra};
    if (riempibile) riempibile->IniziaRiempimento();
    // Otherwise the report is written with the document's undo off: a report of a large
    // archive would otherwise keep a copy of every piece written; the window's undo starts
    // after it. It is written as one edit block, so that no paragraph is laid out while it
    // is written (each would keep a layout of its own); the window lays out what it shows
    // once the block ends.
    struct SenzaAnnulla {
        QPointer<QTextDocument> documento;
        QTextCursor blocco;
        bool prima = false;
        explicit SenzaAnnulla(FinestraRelazione* r) : documento(r ? r->Documento() : nullptr) {
            if (!documento) return;
            prima = documento->isUndoRedoEnabled();
            documento->setUndoRedoEnabled(false);
            blocco = QTextCursor(documento);
            blocco.beginEditBlock();
        }
        ~SenzaAnnulla() {
            if (!documento) return;
            blocco.endEditBlock();
            documento->setUndoRedoEnabled(prima);
        }
    } senzaAnnulla(riempibile ? nullptr : finestra);
    try {
        relazioneRecord(tipi, ModoImmagini, Singolo, Ordine, IdCorrente, finestra, riempibile);
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("RelazioneRecord"), 0);
        Interruzione = 0;
        return false;
    }
    return true;
}

void RelazioneLegami(const QString& id) {
    gErroreDataSegnalato = false;
    try {
        const QChar lettera = id.isEmpty() ? QChar() : id[0].toUpper();
        if (lettera == QLatin1Char('I')) {
            legamiIndividuo(id);
        } else if (!lettera.isNull()) {
            legamiRecord(id, lettera);
        }
        ElencoMembriGruppo(id);
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("RelazioneLegami"), 0);
    }
    Interruzione = 0;
}

QTextCursor CursoreFinale(FinestraRelazione* r) {
    QTextCursor c = r->Selezione();
    if (c.document() != r->Documento()) c = QTextCursor(r->Documento());
    VaiAllaFine(c);
    return c;
}

RigaTag LeggiRigaTag(const jet::Statement& st) {
    RigaTag r;
    jet::LeggiColonne(st, r.indiId, r.tipo, r.prop, r.key, r.testo, r.data1, r.data2, r.nota, r.nomeTag, r.nome);
    return r;
}

}  // namespace stirpo
