// The individual sheets of the whole-archive report.
#include "reports/Cronologia.h"
#include "reports/CronologiaComune.h"
#include "store/Confronti.h"

#include "dates/Condivise.h"
#include "platform/jet/Jet.h"
#include "reports/RelazioneRecord.h"
#include "shell/Condivise.h"
#include "shell/NomeTag.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/Finestre.h"
#include "store/Individui.h"
#include "store/LavoroLungo.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "windows/FinestreRelazione.h"
#include "windows/RelazioneRiempibile.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <iterator>

namespace stirpo {

namespace {

const QString kFineRiga = QStringLiteral("\r\n");

int dimensioneTesto() {
    const int p = CaratteriComuni()[1].pointSize();
    return p > 0 ? p : 10;
}

// Appends text at the end of the sheets' window, while the user has not closed it. A
// negative indent keeps the indent of the paragraph at the end; alignment as AggiungiRiga
// counts it.
void scrivi(const RelazioneTenuta& finestra, const QString& testo, int dimensione, int allineamento, int rientro) {
    FinestraRelazione* w = finestra.Finestra();
    if (!w || testo.isEmpty()) return;
    QTextDocument* d = w->Documento();
    if (!d) {
        w->InserisciTesto(testo);
        return;
    }
    QTextCursor c(d);
    c.movePosition(QTextCursor::End);
    QTextBlockFormat b = c.blockFormat();
    b.setAlignment(allineamento == 0 ? Qt::AlignHCenter : allineamento == -1 ? Qt::AlignRight : Qt::AlignLeft);
    if (rientro >= 0) b.setLeftMargin(rientro / 15.0);
    c.setBlockFormat(b);
    QTextCharFormat f = c.charFormat();
    f.setFontPointSize(dimensione);
    c.setCharFormat(f);
    c.insertText(testo, f);
    w->ImpostaSelezione(c);
}

// The lists of relatives at the foot of a sheet: heading, query, and how many times the
// query takes the person's ID.
struct ListaParenti {
    int titolo;
    int parametri;
    const char* sql;
};
constexpr ListaParenti kParenti[] = {
    {364, 1,
     "SELECT Individuo.Nome, Individuo.IndiId FROM (RelConiugi INNER JOIN RelFigli ON RelConiugi.FamConiugeId = "
     "RelFigli.FamFiglioId) INNER JOIN Individuo ON RelFigli.IndiId = Individuo.IndiId "
     "WHERE RelConiugi.IndiId = ? ORDER BY RelConiugi.OrdineConiugi, RelFigli.OrdineFigli"},
    {135, 1,
     "SELECT Individuo.Nome, Individuo.IndiId FROM (RelConiugi INNER JOIN RelConiugi AS RelConiugi_1 ON "
     "RelConiugi.FamConiugeId = RelConiugi_1.FamConiugeId) INNER JOIN Individuo ON RelConiugi_1.IndiId = "
     "Individuo.IndiId WHERE RelConiugi.IndiId = ? AND Individuo.IndiId <> RelConiugi.IndiId "
     "ORDER BY RelConiugi_1.OrdineConiugi"},
    {351, 1,
     "SELECT Individuo.Nome, Individuo.IndiId FROM Individuo INNER JOIN (RelConiugi INNER JOIN RelFigli ON "
     "RelConiugi.FamConiugeId = RelFigli.FamFiglioId) ON Individuo.IndiId = RelConiugi.IndiId "
     "WHERE RelFigli.IndiId = ? ORDER BY RelFigli.OrdineGenitori"},
    {759, 2,
     "SELECT DISTINCT Individuo.Nome, Individuo.IndiId, RelFigli.OrdineFigli FROM (Individuo INNER JOIN RelFigli "
     "ON Individuo.IndiId = RelFigli.IndiId) INNER JOIN RelFigli AS RelFigli_1 ON RelFigli.FamFiglioId = "
     "RelFigli_1.FamFiglioId WHERE RelFigli_1.IndiId = ? AND Individuo.IndiId <> ? ORDER BY RelFigli.OrdineFigli"}};
constexpr size_t kListeParenti = std::size(kParenti);

// The sheets' queries and headings, prepared once for the run.
struct Query {
    std::unique_ptr<jet::Statement> tag, file;
    std::unique_ptr<jet::Statement> parenti[kListeParenti];
    QString titoli[kListeParenti];
    explicit Query(const QString& colonna) {
        tag = DbArchivio->Prepare(QStringLiteral(
            "SELECT Dati.TagTipo, Dati.TagKey, Dati.TagTesto, Dati.TagData1, Dati.TagData2, Dati.TagNota, Tags.%1 "
            "FROM Dati LEFT JOIN Tags ON Dati.TagTipo = Tags.TagId WHERE Dati.TagIndiId = ? ORDER BY Dati.TagKey")
                                      .arg(colonna));
        file = DbArchivio->Prepare(QStringLiteral(
            "SELECT TagNota FROM Dati WHERE TagIndiId = ? AND TagTipo = 'FILE' ORDER BY TagKey, rowid"));
        for (size_t i = 0; i < kListeParenti; ++i) {
            parenti[i] = DbArchivio->Prepare(QString::fromLatin1(kParenti[i].sql));
            titoli[i] = VocStr(kParenti[i].titolo);
        }
    }
};

// The list of relatives under its heading; nothing when there is none.
QString parenti(jet::Statement& st, const QString& id, int parametri, const QString& titolo) {
    st.reset();
    for (int i = 0; i < parametri; ++i) st.bindText(i, id);
    QString righe;
    while (st.step()) righe += st.text(0) + QLatin1Char(' ') + st.text(1) + kFineRiga;
    return righe.isEmpty() ? QString() : kFineRiga + kFineRiga + titolo + kFineRiga + kFineRiga + righe;
}

void scheda(const RelazioneTenuta& w, Query& q, const QString& nome, const QString& id, const QString& sesso,
            LavoroLungo& lavoro) {
    const int dimensione = dimensioneTesto();
    scrivi(w, kFineRiga + kFineRiga + nome + QLatin1Char(' ') + id + QLatin1Char(' ') + sesso + kFineRiga + kFineRiga, 14, 0, -1);
    lavoro.passo();
    q.tag->reset();
    q.tag->bindText(0, id);
    while (q.tag->step()) {
        const QString tipo = q.tag->text(0);
        const QVariant chiave = q.tag->value(1);
        const QVariant testo = q.tag->value(2);
        const QVariant nota = q.tag->value(5);
        const QString nomeTag = q.tag->text(6);
        QString valore;
        if (UnoDi(tipo, {"DATE"})) {
            try {
                valore = TestoDataQualificata(testo, q.tag->value(3), q.tag->value(4), CalendarioCorrente, nota);
            } catch (const std::exception&) {
                valore = QStringLiteral("Errore di conversione");
            }
        } else if (UnoDi(tipo, {"FILE"})) {
            valore = nota.toString();
            InserisciImmagineRelazione(valore);
        } else if (UnoDi(tipo, {"NOTE", "REPO", "SOUR", "SUBM", "SUBN", "TEXT", "OBJE", "_HIST", "_GROUP"})) {
            if (!nota.isNull()) {
                valore = nota.toString();
            } else {
                valore = testo.toString();
                if (UnoDi(tipo, {"OBJE"}) && !valore.isEmpty()) {
                    q.file->reset();
                    q.file->bindText(0, valore);
                    while (q.file->step()) InserisciImmagineRelazione(q.file->text(0));
                }
            }
        } else if (UnoDi(tipo, {"HUSB", "WIFE", "CHIL", "ALIA", "ASSO"})) {
            // A link to a person shows that person's stored name.
            valore = testo.isNull() || testo.toString().isEmpty() ? QString() : NomeIndividuo(testo.toString());
        } else {
            valore = testo.toString();
        }
        QString riga;
        if (!nomeTag.isEmpty()) riga = nomeTag + QStringLiteral(": ") + valore + kFineRiga;
        else if (!tipo.isEmpty()) riga = tipo + QStringLiteral(": ") + valore + QLatin1Char(' ') + VocStr(512) + kFineRiga;
        if (!riga.isEmpty()) scrivi(w, riga, dimensione, -2, RientroTag(chiave));
        lavoro.passo();
    }
    QString blocco;
    for (size_t i = 0; i < kListeParenti; ++i) blocco += parenti(*q.parenti[i], id, kParenti[i].parametri, q.titoli[i]);
    blocco += QString(54, QLatin1Char('_')) + kFineRiga + kFineRiga;
    scrivi(w, blocco, dimensione, -2, -1);
    lavoro.passo();
}

}  // namespace

QString ClausolaOrdineSchede(OrdineSchede ordine) {
    switch (ordine) {
    case OrdineSchede::Cognome:
        return QStringLiteral("mid(Individuo.Nome, jet_instr(1, Individuo.Nome, '/') + 1), Individuo.Nome, "
                              "clng(mid(Individuo.IndiId, 2))");
    case OrdineSchede::Codice: return QStringLiteral("clng(mid(Individuo.IndiId, 2))");
    case OrdineSchede::Nome:
    default: return QStringLiteral("Individuo.Nome");
    }
}

bool SchedeIndividuiRiempi(const RelazioneTenuta& finestra, OrdineSchede ordine) {
    // All the sheets go into the one report window opened for them. It is filled away from
    // its text box, which shows the report when the run ends, however it ends (a box shown
    // earlier would be laid out line by line); the sheets written so far leave its
    // document for a compact text as it grows, so an archive of any size fits one window.
    // The window is reached through its holder at each step: one the user closed during a
    // turn is no longer written to.
    const auto riempibile = [&finestra] { return dynamic_cast<RelazioneRiempibile*>(finestra.Finestra()); };
    struct Fine {
        const RelazioneTenuta& finestra;
        bool iniziato = false;
        ~Fine() {
            if (auto* r = iniziato ? dynamic_cast<RelazioneRiempibile*>(finestra.Finestra()) : nullptr)
                r->ConcludiRiempimento();
        }
    } fine{finestra};
    // The pictures of the sheets go into the same window.
    if (finestra.Finestra()) RelazioneInScrittura = finestra;
    // The window's own archive, opened through the store with its upgrade check.
    const auto* riga = FinestreRelazione.Voce(finestra.Riga());
    const QString archivio = riga && !riga->archivio.isEmpty() ? riga->archivio : ArchivioCorrente;
    try {
        if (!finestra.Finestra() || !ApriData(archivio)) return false;
        LavoroLungo lavoro(760);
        if (!lavoro.avviato()) return false;
        Query q(ColonnaNomeTag());
        if (RelazioneRiempibile* r = riempibile()) {
            r->IniziaRiempimento();
            fine.iniziato = true;
        }
        auto individui = DbArchivio->Prepare(QStringLiteral("SELECT Nome, IndiId, Sesso FROM Individuo ORDER BY ") +
                                             ClausolaOrdineSchede(ordine) + QStringLiteral(", IndiId"));
        while (individui->step()) {
            const QString nome = individui->text(0);
            scheda(finestra, q, nome, individui->text(1), individui->text(2), lavoro);
            // A window closed meanwhile ends the run: there is nothing to write into.
            if (!finestra.Finestra()) break;
            if (RelazioneRiempibile* r = fine.iniziato ? riempibile() : nullptr) r->Alleggerisci();
            // The sheet in progress is always finished before a stop.
            if (Interruzione == 1) break;
            if (AvanzamentoSchede) AvanzamentoSchede(nome);
            if (const auto& f = Servizi().AvanzamentoRelazione) f(nome);
        }
    } catch (const std::exception& e) {
        // What was written stays in the window.
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("SchedeIndividuiRiempi"), 0);
        return false;
    }
    return true;
}

}  // namespace stirpo
