#include "views/AlberoTagRiempi.h"

#include "dates/Condivise.h"
#include "dates/Date.h"
#include "platform/jet/Colonne.h"
#include "platform/presenter/Presenter.h"
#include "shell/Cronologia.h"
#include "shell/NomeTag.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "store/Ricerche.h"
#include "store/Testi.h"
#include "windows/Condivise.h"
#include "windows/DescrizioniVoci.h"
#include "windows/IconeTag.h"

#include <QSet>

namespace stirpo {

namespace {

// The tree control's own error numbers for a key it holds already and a parent it lacks.
constexpr int ErrChiaveDoppia = 35602;
constexpr int ErrGenitoreMancante = 35601;

const QString ProceduraSRN = QStringLiteral("AlberoSRNRiempi");

}  // namespace

RiempimentoAlbero::RiempimentoAlbero(int riga, ModoRiempimento modo)
    : riga_(riga), modo_(std::move(modo)), cadenza_(IntervalloAlbero, 0) {
    albero_ = FinestreAlbero.Finestra(riga_);
    if (!albero_ || albero_->InRiempimento()) {
        albero_ = nullptr;
        return;
    }
    generazione_ = albero_->Generazione();
    albero_->ImpostaRiempimento(true);
    avviato_ = true;
    // The first node is shown at once: the window does not stay blank for 50 ms.
    cadenza_.riparti(adesso() - IntervalloAlbero);
    segue_ = VocStr(513);
    sconosciuto_ = VocStr(512);
}

RiempimentoAlbero::~RiempimentoAlbero() {
    if (avviato_ && valida()) albero_->ImpostaRiempimento(false);
}

bool RiempimentoAlbero::valida() const {
    // The table is asked first: a window that closed has left it, so albero_ is never
    // used once it may be gone.
    return avviato_ && FinestreAlbero.Finestra(riga_) == albero_ && albero_->Generazione() == generazione_;
}

qint64 RiempimentoAlbero::adesso() const { return OrologioAlbero ? OrologioAlbero() : MillisecondiSistema(); }

void RiempimentoAlbero::segnala(int numero, const QString& descrizione) {
    ImpostaErrore(numero, descrizione);
    SegnalaErrore(modo_.procedura, modo_.passo);
}

bool RiempimentoAlbero::Aggiungi(const QString& genitore, const QString& chiave, const QString& testo,
                                 const QString& tag, int icona) {
    AlberoTag* a = albero();
    if (!a) return false;
    if (a->EsisteNodo(chiave)) {
        segnala(ErrChiaveDoppia, QStringLiteral("Key is not unique in collection"));
        if (!chiaveDoppiaAvvisata_) {
            chiaveDoppiaAvvisata_ = true;
            Chiedi({.testo = 16, .icona = 2});
        }
        return false;
    }
    if (!genitore.isEmpty() && !a->EsisteNodo(genitore)) {
        segnala(ErrGenitoreMancante, QStringLiteral("Element not found"));
        return false;
    }
    a->AggiungiNodo(genitore, chiave, testo, tag, icona);
    return true;
}

QString RiempimentoAlbero::Valore(const RigaNodo& r) {
    try {
        QString proprio;
        if (modo_.valoreProprio && modo_.valoreProprio(r, proprio)) return proprio;
        switch (RegolaDiValore(r.tipo, modo_.personeUnite)) {
        case RegolaValore::TestoLungo: return ValoreTestoLungo(r.nota, r.testo, modo_.sogliaTestoLungo, segue_);
        case RegolaValore::Persona: return TestoDaValore(r.nomePersona);
        case RegolaValore::Data:
            DataTesto = Variante::DaDb(r.testo);
            DataData1 = Variante::DaDb(r.data1);
            DataData2 = Variante::DaDb(r.data2);
            DataScritta = Variante::DaDb(r.nota);
            return ComponiDate(DataTesto, DataData1, DataData2, DataScritta);
        case RegolaValore::Evento: return TipoEvento(TestoDaValore(r.testo));
        case RegolaValore::Testo:
            // A value longer than the text column is kept whole in TagNota.
            if (r.testo.isNull() && !r.nota.isNull()) return ValoreTestoLungo(r.nota, r.testo, modo_.sogliaTestoLungo, segue_);
            return TestoDaValore(r.testo);
        }
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(modo_.procedura, modo_.passo);
    }
    return {};
}

bool RiempimentoAlbero::AggiungiRiga(const RigaNodo& r) {
    if (!valida()) return false;
    TestoComposto = Valore(r);
    if (!valida()) return false;   // the date's error report may have let others run
    const QString testo = TestoNodo(r.tipo, r.nomeTag, TestoComposto, sconosciuto_);
    const Variante valore = modo_.iconaConValore ? Variante::DaDb(r.testo) : Variante();
    const int icona = IconaTag(r.tipo, valore, modo_.contestoIcona);
    Aggiungi(ChiaveGenitoreNodo(r.id, r.prop), ChiaveNodo(r.id, r.chiave), testo, r.tipo, icona);
    return Cedi();
}

bool RiempimentoAlbero::Cedi() {
    if (!valida()) return false;
    if (!cadenza_.passa(adesso())) return true;
    albero_->MostraUltimoNodo();
    presenter().yield();
    return valida();
}

void RiempimentoAlbero::Concludi() {
    if (AlberoTag* a = albero()) a->MostraUltimoNodo();
}

RigaNodo LeggiRigaNodo(jet::Statement& st) {
    RigaNodo r;
    jet::LeggiColonne(st, r.id, r.tipo, r.prop, r.chiave, r.testo, r.data1, r.data2, r.nota, r.nomeTag);
    return r;
}

std::vector<RigaNodo> LeggiRigheAlbero(const QString& id) {
    std::vector<RigaNodo> righe;
    if (!DbArchivio || !DbArchivio->isOpen()) return righe;
    const QString sql = QStringLiteral(
                            "SELECT Dati.TagIndiId, Dati.TagTipo, Dati.TagProp, Dati.TagKey, Dati.TagTesto, "
                            "Dati.TagData1, Dati.TagData2, Dati.TagNota, Tags.%1 FROM Dati LEFT JOIN Tags "
                            "ON Dati.TagTipo = Tags.TagId WHERE Dati.TagIndiId = ? ORDER BY Dati.TagKey")
                            .arg(ColonnaNomeTag());
    auto st = DbArchivio->Prepare(sql);
    st->bind(0, id);
    while (st->step()) righe.push_back(LeggiRigaNodo(*st));
    return righe;
}

QHash<QString, QString> TestiNodiData(const QStringList& chiavi) {
    QHash<QString, QString> testi;
    QHash<QString, QSet<QString>> perRecord;   // record ID (upper case) -> node keys (upper case)
    QHash<QString, QString> idScritto;         // the ID as the first key wrote it
    for (const QString& chiave : chiavi) {
        const qsizetype sep = chiave.indexOf(SeparatoreChiave);
        if (sep <= 0) continue;
        const QString id = chiave.left(sep);
        perRecord[id.toUpper()].insert(chiave.toUpper());
        idScritto.insert(id.toUpper(), id);
    }
    const QString sconosciuto = VocStr(512);
    for (auto it = perRecord.cbegin(); it != perRecord.cend(); ++it) {
        for (const RigaNodo& r : LeggiRigheAlbero(idScritto.value(it.key()))) {
            const QString chiave = ChiaveNodo(r.id, r.chiave);
            if (RegolaDiValore(r.tipo, false) != RegolaValore::Data || !it.value().contains(chiave.toUpper())) continue;
            DataTesto = Variante::DaDb(r.testo);
            DataData1 = Variante::DaDb(r.data1);
            DataData2 = Variante::DaDb(r.data2);
            DataScritta = Variante::DaDb(r.nota);
            const QString valore = ComponiDate(DataTesto, DataData1, DataData2, DataScritta);
            testi.insert(chiave.toUpper(), TestoNodo(r.tipo, r.nomeTag, valore, sconosciuto));
        }
    }
    return testi;
}

namespace {

// The filling of the tree in row riga with record id; a renewal records no visit and
// leaves a pending pick alone.
void riempiSRN(int riga, const QString& id, bool rinnovo) {
    if (!rinnovo) ImpostaAzioneSuScelta(false);
    if (!ApriData(QString())) return;
    RiempimentoAlbero f(riga, ModoRiempimento{ProceduraSRN});
    if (!f.avviato()) return;
    if (!rinnovo) RegistraCronologia(id, QString());

    std::vector<RigaNodo> righe;
    try {
        righe = LeggiRigheAlbero(id);
    } catch (const std::exception& e) {
        // Rows that cannot be read: the record shows as one without rows.
        ImpostaErrore(e);
        SegnalaErrore(ProceduraSRN, 0);
    }
    if (!righe.empty()) {
        const RigaNodo& prima = righe.front();
        const QString tagRecord = TagDaPrefisso(prima.id).toString();
        f.Aggiungi(QString(), prima.id, prima.id, tagRecord, IconaTag(tagRecord, Variante::DaDb(prima.testo)));
        for (const RigaNodo& r : righe)
            if (!f.AggiungiRiga(r)) return;
        if (AlberoTag* a = f.albero()) a->SelezionaRadice();
    }
    try {
        AlberoGruppoRiempi(id, f.riga(), [&f] { return f.Cedi(); });
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(ProceduraSRN, 0);
    }
    f.Concludi();
}

}  // namespace

void AlberoSRNRiempi(const QString& radice) { riempiSRN(IndiceLavoro, radice, false); }

void AlberoSRNRinnova(int riga, const QString& id) { riempiSRN(riga, id, true); }

}  // namespace stirpo
