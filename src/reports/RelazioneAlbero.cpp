// The tree report: every person of a work tree with its tags and families, then their
// spouse families, then every record they point to, directly or through other records.

#include "charts/AlberoLavoro.h"

#include "charts/ComandoGrafico.h"
#include "charts/ImpostazioniGrafica.h"
#include "platform/jet/Jet.h"
#include "reports/RelazioneRecord.h"
#include "shell/Condivise.h"
#include "shell/NomeTag.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/LavoroLungo.h"
#include "store/Monitor.h"
#include "store/Ricerche.h"
#include "store/Testi.h"
#include "windows/Condivise.h"
#include "windows/FinestreRelazione.h"

#include <QHash>
#include <QSet>
#include <QFont>
#include <QTextCharFormat>
#include <QTextCursor>
#include <algorithm>
#include <map>
#include <memory>

namespace stirpo {

namespace {

const QString kCRLF = QStringLiteral("\r\n");
const QString kCampiDati = QStringLiteral(
    "Dati.TagIndiId, Dati.TagTipo, Dati.TagProp, Dati.TagKey, Dati.TagTesto, Dati.TagData1, Dati.TagData2, "
    "Dati.TagNota");

QString segnaposti(int n) {
    QString s;
    for (int i = 0; i < n; ++i) s += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
    return s;
}


// Runs sql (with %1 for the placeholders) over ids in blocks, each block bound.
template <typename F>
void perBlocchi(const QStringList& ids, const QString& sql, F&& riga) {
    std::map<int, std::unique_ptr<jet::Statement>> preparate;
    for (const auto& [primo, ultimo] : BlocchiGenerazione(int(ids.size()))) {
        const int n = ultimo - primo + 1;
        std::unique_ptr<jet::Statement>& st = preparate[n];
        if (!st) st = DbArchivio->Prepare(sql.arg(segnaposti(n)));
        st->reset();
        for (int i = 0; i < n; ++i) st->bindText(i, ids[primo + i]);
        while (st->step()) riga(*st);
        st->reset();
    }
}

// A plain line at the end of the report, in the text font, left at indent 0.
void scriviAllaFine(const QString& testo) {
    FinestraRelazione* r = RelazioneScritta();
    if (!r || !r->Documento()) return;
    QTextCursor c = CursoreFinale(r);
    ImpostaParagrafo(c, -2, 0);
    QTextCharFormat f = c.charFormat();
    f.setFontPointSize(CaratteriComuni()[1].pointSizeF() > 0 ? CaratteriComuni()[1].pointSizeF() : 10);
    f.setFontWeight(QFont::Normal);
    c.setCharFormat(f);
    c.insertText(testo);
    r->ImpostaSelezione(c);
}

// The number of a record ID ("F12" -> 12), for the order by kind and number.
qint64 numeroId(const QString& id) { return id.mid(1).toLongLong(); }

bool primaPerNumero(const QString& a, const QString& b) {
    const int lettera = QString::compare(a.left(1), b.left(1), Qt::CaseInsensitive);
    if (lettera != 0) return lettera < 0;
    const qint64 na = numeroId(a), nb = numeroId(b);
    if (na != nb) return na < nb;
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

// The IDs sorted by kind and number, each once (case ignored).
QStringList unici(QStringList ids) {
    std::sort(ids.begin(), ids.end(), primaPerNumero);
    QStringList fuori;
    for (const QString& id : ids)
        if (!id.isEmpty() && (fuori.isEmpty() || fuori.last().compare(id, Qt::CaseInsensitive) != 0)) fuori << id;
    return fuori;
}

struct DatiPersona {
    QString nome, sesso;
    QVector<RigaTag> righe;
    QStringList coniugi, genitori;
};

// One tree report being written: the progress, the stop, and the linked records and
// spouse families the persons' rows gathered.
class Scrittura {
public:
    explicit Scrittura(LavoroLungo* lavoro) : lavoro_(lavoro) {}

    // The persons of righe (which end with a sentinel row), one block of rows at a time.
    bool persone(const QVector<RigaAlbero>& righe);
    bool famiglie();
    bool collegati();

private:
    bool passo(const QString& r2) {
        MonitorMostra(VocStr(LineaAlbero != 0 ? 121 : 120), titolo_, r2, QString());
        if (lavoro_) return lavoro_->passo();
        return Interruzione == 0;
    }
    // A stop asked for ends the report (and is taken back).
    static bool interrotto() {
        if (Interruzione != 1) return false;
        Interruzione = 0;
        return true;
    }
    static bool generazioneSpuntata() { return ControlliImpostaStampa && ControlliImpostaStampa->Check9(); }
    QHash<QString, DatiPersona> leggiPersone(const QStringList& ids) const;
    bool scriviPersona(const QString& id, const DatiPersona& d, int k);

    LavoroLungo* lavoro_;
    const QString titolo_ = VocStr(131);
    const QString colonna_ = ColonnaNomeTag();
    const QString fams_ = NomeTag(QStringLiteral("FAMS")), famc_ = NomeTag(QStringLiteral("FAMC"));
    const QString maschio_ = VocStr(268) + kCRLF, femmina_ = VocStr(269) + kCRLF, altro_ = VocStr(270) + kCRLF;
    QStringList famiglie_;
};

// The tags, spouse families and parent families of the persons ids.
QHash<QString, DatiPersona> Scrittura::leggiPersone(const QStringList& ids) const {
    static const QString sqlConiugi =
        QStringLiteral("SELECT IndiId, FamConiugeId FROM RelConiugi WHERE IndiId IN (%1) ORDER BY rowid");
    static const QString sqlGenitori =
        QStringLiteral("SELECT IndiId, FamFiglioId FROM RelFigli WHERE IndiId IN (%1) ORDER BY rowid");
    const QString sqlPersone =
        QStringLiteral("SELECT %1, Tags.%2, NULL, Individuo.Sesso, Individuo.Nome, Individuo.IndiId FROM Individuo "
                       "LEFT JOIN Dati ON Dati.TagIndiId = Individuo.IndiId LEFT JOIN Tags ON Dati.TagTipo = Tags.TagId "
                       "WHERE Individuo.IndiId IN (%3) ORDER BY Individuo.IndiId, Dati.TagKey")
            .arg(kCampiDati, colonna_, QStringLiteral("%1"));
    QHash<QString, DatiPersona> dati;
    perBlocchi(ids, sqlPersone, [&](const jet::Statement& st) {
        DatiPersona& d = dati[st.text(12).toUpper()];
        d.sesso = st.text(10);
        d.nome = st.text(11);
        if (!st.isNull(1)) d.righe.push_back(LeggiRigaTag(st));
    });
    perBlocchi(ids, sqlConiugi, [&](const jet::Statement& st) {
        if (auto it = dati.find(st.text(0).toUpper()); it != dati.end()) it->coniugi << st.text(1);
    });
    perBlocchi(ids, sqlGenitori, [&](const jet::Statement& st) {
        if (auto it = dati.find(st.text(0).toUpper()); it != dati.end()) it->genitori << st.text(1);
    });
    return dati;
}

// A person's heading, sex, families and tags; false when the report was stopped.
bool Scrittura::scriviPersona(const QString& id, const DatiPersona& d, int k) {
    AggiungiRiga(kCRLF + (ConCodice == 1 ? id + QLatin1Char(' ') : QString()) + d.nome.toUpper() + kCRLF + kCRLF, 16,
                 0, 0);
    scriviAllaFine(d.sesso.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0   ? maschio_
                   : d.sesso.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0 ? femmina_
                                                                                    : altro_);
    QString linee;
    for (const QString& f : d.coniugi) {
        linee += fams_ + QLatin1Char(' ') + f + kCRLF;
        famiglie_ << f;
    }
    for (const QString& f : d.genitori) linee += famc_ + QLatin1Char(' ') + f + kCRLF;
    if (!linee.isEmpty()) scriviAllaFine(linee + kCRLF);
    if (k % 10 == 0 && !passo(VocStr(138) + QLatin1Char(' ') + QString::number(k)) && interrotto()) return false;
    for (const RigaTag& r : d.righe) {
        ScriviTagRecord(r, 1, 0, true);
        if (interrotto()) return false;
    }
    return true;
}

bool Scrittura::persone(const QVector<RigaAlbero>& righe) {
    int generazioneCorrente = 0;
    const int ultima = int(righe.size()) - 1;   // the sentinel
    for (int inizio = 0; inizio < ultima; inizio += RigheBloccoAlbero) {
        const int fine = std::min(inizio + RigheBloccoAlbero, ultima);
        QStringList ids;
        for (int k = inizio; k < fine; ++k) ids << righe[k][0];
        const QHash<QString, DatiPersona> dati = leggiPersone(unici(ids));
        for (int k = inizio; k < fine; ++k) {
            const QString id = righe[k][0];
            // Of consecutive rows of one person only the last is written.
            if (id.compare(righe[k + 1][0], Qt::CaseInsensitive) == 0) continue;
            const int g = righe[k][3].toInt();
            if (generazioneSpuntata() && g != generazioneCorrente) {
                AggiungiRiga(kCRLF + VocStr(558) + QLatin1Char(' ') + QString::number(g + 1) + kCRLF + kCRLF, 20, 0, 0);
                generazioneCorrente = g;
            }
            const auto it = dati.constFind(id.toUpper());
            if (it == dati.constEnd()) continue;   // no such person: nothing to write
            if (!scriviPersona(id, *it, k)) return false;
        }
    }
    return true;
}

// The spouse families the persons named, each once.
bool Scrittura::famiglie() {
    AggiungiRiga(VocStr(362) + kCRLF + kCRLF, 20, 0, 0);
    if (!passo(VocStr(362) + QStringLiteral(" 0")) && interrotto()) return false;
    const QStringList elenco = unici(famiglie_);
    const QString sql =
        QStringLiteral("SELECT %1, Tags.%2, Individuo.Nome FROM Dati LEFT JOIN Individuo ON Dati.TagTesto = "
                       "Individuo.IndiId LEFT JOIN Tags ON Tags.TagId = Dati.TagTipo WHERE Dati.TagIndiId IN (%3) "
                       "ORDER BY Dati.TagIndiId, Dati.TagKey")
            .arg(kCampiDati, colonna_, QStringLiteral("%1"));
    int conta = 0;
    for (int inizio = 0; inizio < elenco.size(); inizio += RigheBloccoAlbero) {
        const QStringList blocco = elenco.mid(inizio, RigheBloccoAlbero);
        QHash<QString, QVector<RigaTag>> righeFamiglia;
        perBlocchi(blocco, sql,
                   [&](const jet::Statement& st) { righeFamiglia[st.text(0).toUpper()].push_back(LeggiRigaTag(st)); });
        for (const QString& f : blocco) {
            ++conta;
            if (conta % 10 == 0 && !passo(VocStr(362) + QLatin1Char(' ') + QString::number(conta)) && interrotto())
                return false;
            const QVector<RigaTag> rf = righeFamiglia.value(f.toUpper());
            if (rf.isEmpty()) continue;
            AggiungiRiga(kCRLF + f.toUpper() + kCRLF + kCRLF, 16, 0, 0);
            for (const RigaTag& r : rf) {
                ScriviTagRecord(r, 1, 0, true);
                if (interrotto()) return false;
            }
        }
    }
    return true;
}

// The linked records, and the records they link to in turn, by kind and number.
bool Scrittura::collegati() {
    QStringList collegati = unici(ElencoFileOggetti);
    ElencoFileOggetti.clear();
    QSet<QString> noti;
    for (const QString& id : collegati) noti.insert(id.toUpper());
    const QString sqlChiusura = QStringLiteral(
        "SELECT DISTINCT Dati.TagTesto FROM Dati WHERE Dati.TagTipo IN ('REPO', 'SOUR', 'NOTE', 'OBJE', '_HIST', "
        "'_GROUP') AND Dati.TagIndiId IN (%1) AND Dati.TagTesto IS NOT NULL");
    QStringList nuovi = collegati;
    while (!nuovi.isEmpty()) {
        QStringList trovati;
        perBlocchi(nuovi, sqlChiusura, [&](const jet::Statement& st) {
            const QString id = st.text(0);
            if (id.isEmpty() || noti.contains(id.toUpper())) return;
            noti.insert(id.toUpper());
            trovati << id;
        });
        if (interrotto()) return false;
        collegati << trovati;
        nuovi = trovati;
    }
    collegati = unici(collegati);
    const QString sqlFinale = QStringLiteral(
                                  "SELECT %1, Tags.%2, NULL FROM Dati LEFT JOIN Tags ON Dati.TagTipo = Tags.TagId "
                                  "WHERE Dati.TagIndiId IN (%3) ORDER BY substr(Dati.TagIndiId, 1, 1), "
                                  "CAST(substr(Dati.TagIndiId, 2) AS INTEGER), Dati.TagIndiId, Dati.TagKey")
                                  .arg(kCampiDati, colonna_, QStringLiteral("%1"));
    QString letteraPrima, idPrima;
    for (int inizio = 0; inizio < collegati.size(); inizio += RigheBloccoAlbero) {
        QVector<RigaTag> blocco;
        perBlocchi(collegati.mid(inizio, RigheBloccoAlbero), sqlFinale,
                   [&](const jet::Statement& st) { blocco.push_back(LeggiRigaTag(st)); });
        for (const RigaTag& r : blocco) {
            const QString lettera = r.indiId.left(1).toUpper();
            if (lettera != letteraPrima) {
                letteraPrima = lettera;
                AggiungiRiga(kCRLF + NomeTag(TagDaPrefisso(r.indiId).toString()) + kCRLF + kCRLF, 20, 0, 0);
            }
            if (r.indiId.compare(idPrima, Qt::CaseInsensitive) != 0) {
                idPrima = r.indiId;
                AggiungiRiga(kCRLF + r.indiId.toUpper() + kCRLF + kCRLF, 16, 0, 0);
            }
            ScriviTagRecord(r, 1, 0, false);
            if (interrotto()) return false;
        }
    }
    return true;
}

}  // namespace

bool RelazioneAlbero(QVector<RigaAlbero>& righe, LavoroLungo* lavoro) {
    struct Svuota {
        ~Svuota() { ElencoFileOggetti.clear(); }
    } svuota;
    ElencoFileOggetti.clear();
    QString testa;
    if (!righe.isEmpty() && ConCodice == 1) testa = righe[0][0] + QLatin1Char(' ');
    const QString nome = righe.isEmpty() ? QString() : righe[0][1];
    righe.push_back(RigaAlbero{});   // the sentinel of the test for repeated persons
    Scrittura s(lavoro);
    AggiungiRiga(testa + nome.toUpper() + QLatin1Char(' ') + VocStr(LineaAlbero != 0 ? 121 : 120) + kCRLF + kCRLF, 22,
                 0, 0);
    AggiungiRiga(VocStr(138) + kCRLF + kCRLF, 20, 0, 0);
    if (ControlliImpostaStampa && ControlliImpostaStampa->Check9())
        AggiungiRiga(VocStr(558) + QStringLiteral(" 1") + kCRLF + kCRLF, 20, 0, 0);
    if (!s.persone(righe)) return false;
    if (ConFamiglie == 1 && !s.famiglie()) return false;
    return s.collegati();
}

}  // namespace stirpo
