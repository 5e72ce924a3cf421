#include "lists/ElenchiRecord.h"

#include "lists/RiempimentoElenchi.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "windows/Condivise.h"
#include "windows/Elenchi.h"
#include "windows/Finestre.h"
#include "windows/TipiFinestre.h"

#include <array>

namespace stirpo {

namespace {

constexpr int kSogliaCascataPiccola = 3720;   // the submitter and submission editors
constexpr int kSogliaCascata = 7380;          // any other editor
constexpr int kPassoCascata = 300;

}  // namespace

QString NomeFormSelezione() { return NomeElencoTipo(TipoRecordCorrente); }

int ColonneElenco(int tipo) {
    if (tipo == 9) return kColonneIndividui;
    if (tipo == 10) return 6;
    return tipo == 4 ? 4 : 3;
}

bool StampoCorrente(const QString& stampo) { return StessoFile(stampo, ArchivioCorrente); }

void DimenticaArchivioElenchi() { DimenticaArchivioElenchi(ArchivioCorrente); }

void DimenticaArchivioElenchi(const QString& archivio) {
    for (int tipo = 0; tipo <= 10; ++tipo) {
        ElencoRecord* e = ElencoCaricato(tipo);
        if (e && StessoFile(e->Archivio(), archivio)) e->ImpostaArchivio(QString());
    }
}

RigaElenco RigaIndividuo(const QString& id, const QString& nome, const QString& sesso) {
    const auto [prima, dopo] = DividiNome(nome);
    return {id, {prima, dopo, id, sesso, QString()}};
}

AvanzamentoElenco::AvanzamentoElenco(int tipo, qint32 passo)
    : barra_(passo != 0 && BarraRiempimentoVisibile(tipo)), passo_(passo) {}

void AvanzamentoElenco::riga() {
    ++righe_;
    if (barra_ && righe_ % passo_ == 0) AvanzaBarraRiempimento(righe_);
}

bool RiempiElencoTipo(ModelloElenco& modello, int tipo, const QString& procedura,
                      const std::function<void(AvanzamentoElenco&)>& leggi) {
    SvuotaListaConBarra(modello);
    modello.Ordinamento(false);
    if (ArchivioCorrente.isEmpty()) {
        modello.Ordinamento(true);
        return true;
    }
    bool completo = true;
    try {
        const qint32 passo = BarraRiempimento(tipo, true);
        if (!DbArchivio) throw jet::JetError(jet::Err::ObjectInvalid, QStringLiteral("Object invalid or no longer set"));
        ElencoVuoto = 1;
        AvanzamentoElenco avanzamento(tipo, passo);
        leggi(avanzamento);
        if (avanzamento.righe() > 0) ElencoVuoto = 0;
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        completo = false;
    }
    modello.ChiudiLotto();
    modello.Ordinamento(true);
    BarraRiempimento(tipo, false);
    if (!completo) SegnalaErrore(procedura, 0);
    return completo;
}

bool RiempiIndividui(ModelloElenco& modello) {
    return RiempiElencoTipo(modello, 9, QStringLiteral("fmSelIndiRiempi"), [&](AvanzamentoElenco& avanzamento) {
        // Persons of the same name come by their ID, as in the first screen's reading.
        auto st = DbArchivio->Prepare(QStringLiteral("SELECT IndiId, Nome, Sesso FROM Individuo ORDER BY Nome, IndiId"));
        // A Null name or sex reads as empty: the row is listed and the filling goes on.
        // The name is split as RigaIndividuo splits it, without copying its parts.
        while (st->step()) {
            const QString id = st->text(0);
            const QString nome = st->text(1);
            const QString sesso = st->text(2);
            const qsizetype taglio = nome.indexOf(QLatin1Char('/'));
            const QStringView prima = taglio < 0 ? QStringView(nome) : QStringView(nome).left(taglio);
            const QStringView dopo = taglio < 0 ? QStringView() : QStringView(nome).mid(taglio + 1);
            modello.AccodaRiga(id, {prima, dopo, id, sesso, QStringView()});
            avanzamento.riga();
        }
    });
}

namespace {

// The order of a column of the individual list in SQL: the text a row shows in it,
// without regard to case; rows equal there keep the order of the names, as they arrive
// in the whole filling. SQL folds the case of the ASCII letters only: of two names that
// differ only in the case of an accented letter, the first screen may hold the other
// one at its last row; the whole filling then sorts them as the list does.
QString ordineIndividui(int colonna, Qt::SortOrder ordine) {
    QString testo;
    switch (colonna) {
    case kColonnaNome:
        testo = QStringLiteral("CASE WHEN INSTR(IFNULL(Nome, ''), '/') > 0 THEN SUBSTR(Nome, 1, INSTR(Nome, '/') - 1) "
                               "ELSE IFNULL(Nome, '') END");
        break;
    case kColonnaCognome:
        testo = QStringLiteral("CASE WHEN INSTR(IFNULL(Nome, ''), '/') > 0 THEN SUBSTR(Nome, INSTR(Nome, '/') + 1) ELSE '' END");
        break;
    case kColonnaId: {
        // By the letters, then by the number after them, as the list sorts its IDs.
        const QString verso = ordine == Qt::DescendingOrder ? QStringLiteral(" DESC") : QString();
        return QStringLiteral("RTRIM(IFNULL(IndiId, ''), '0123456789') COLLATE NOCASE%1, "
                              "CAST(SUBSTR(IFNULL(IndiId, ''), LENGTH(RTRIM(IFNULL(IndiId, ''), '0123456789')) + 1) "
                              "AS INTEGER)%1, Nome, IndiId")
            .arg(verso);
    }
    case kColonnaSesso: testo = QStringLiteral("IFNULL(Sesso, '')"); break;
    default: return QStringLiteral("Nome, IndiId");   // the status column is empty in a new filling
    }
    return QStringLiteral("(%1) COLLATE NOCASE%2, Nome, IndiId").arg(testo, ordine == Qt::DescendingOrder ? QStringLiteral(" DESC") : QString());
}

}  // namespace

bool RiempiIndividuiInizio(ModelloElenco& modello, int massimo, bool& completo) {
    completo = true;
    modello.Svuota();
    modello.Ordinamento(false);
    if (ArchivioCorrente.isEmpty()) {
        modello.Ordinamento(true);
        return true;
    }
    bool fatto = true;
    try {
        if (!DbArchivio) throw jet::JetError(jet::Err::ObjectInvalid, QStringLiteral("Object invalid or no longer set"));
        ElencoVuoto = 1;
        auto st = DbArchivio->Prepare(QStringLiteral("SELECT IndiId, Nome, Sesso FROM Individuo ORDER BY ") +
                                      ordineIndividui(modello.ColonnaOrdine(), modello.Ordine()) + QStringLiteral(" LIMIT ?"));
        // One row more than the screen tells whether there is more to read.
        st->bindInt(0, qint64(massimo) + 1);
        int righe = 0;
        while (st->step()) {
            if (righe == massimo) {
                completo = false;
                break;
            }
            const QString id = st->text(0);
            const QString nome = st->text(1);
            const QString sesso = st->text(2);
            const qsizetype taglio = nome.indexOf(QLatin1Char('/'));
            const QStringView prima = taglio < 0 ? QStringView(nome) : QStringView(nome).left(taglio);
            const QStringView dopo = taglio < 0 ? QStringView() : QStringView(nome).mid(taglio + 1);
            modello.AccodaRiga(id, {prima, dopo, id, sesso, QStringView()});
            ++righe;
        }
        if (righe > 0) ElencoVuoto = 0;
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        fatto = false;
        completo = false;
    }
    modello.ChiudiLotto();
    modello.Ordinamento(true);
    if (!fatto) SegnalaErrore(QStringLiteral("fmSelIndiRiempi"), 0);
    return fatto;
}

// The rows go in one step: a model has no per-row cost to spread over a progress bar.
void SvuotaListaConBarra(ModelloElenco& modello) { modello.Svuota(); }

std::vector<int> PosizioniEditori(const std::vector<QString>& pila, int editori, int altezzaSchermo) {
    if (pila.size() < 2) return {};
    int h = 0;
    for (const QString& nome : pila) {
        const bool piccolo = nome.compare(QLatin1String("fmSubm"), Qt::CaseInsensitive) == 0 ||
                             nome.compare(QLatin1String("fmSubn"), Qt::CaseInsensitive) == 0;
        h = std::max(h + kPassoCascata, piccolo ? kSogliaCascataPiccola : kSogliaCascata);
    }
    if (altezzaSchermo < h) return {};
    std::vector<int> alti;
    for (int k = 0; k < editori; ++k) alti.push_back((altezzaSchermo - h) / 2 + kPassoCascata * k);
    return alti;
}

}  // namespace stirpo
