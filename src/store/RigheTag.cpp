#include "store/RigheTag.h"

#include "store/Archivio.h"
#include "store/Chiavi.h"
#include "store/Elimina.h"
#include "store/Domanda.h"
#include "store/Messaggi.h"
#include "store/Transazioni.h"
#include "windows/Condivise.h"
#include "windows/Finestre.h"

namespace stirpo {

namespace {

struct Collegamento {
    int codice;
    const char* tag;
};

constexpr Collegamento kCollegamenti[] = {
    {18, "NOTE"}, {19, "OBJE"}, {20, "SOUR"}, {21, "REPO"}, {22, "SUBM"}, {23, "SUBN"},
    {24, "_HIST"}, {46, "ASSO"}, {47, "ALIA"}, {48, "ANCI"}, {49, "DESI"}, {95, "_GROUP"},
};

constexpr int kNessunaRiga = 92;

// A new row must go under a parent that still exists: a key the record no longer holds
// (a window showing stale data) is reported and nothing is written.
bool genitorePresente(const QString& idRecord, const Variante& genitore) {
    qint64 chiave = 0;
    if (!ChiaveDaVariante(genitore, &chiave) || ChiaveEsistente(idRecord, chiave)) return true;
    SegnalaChiaveMancante(idRecord, chiave);
    return false;
}

void inserisci(const QString& idRecord, const QString& tipoTag, const Variante& genitore, qint32 chiave,
               const QVariant& testo, const QVariant& nota = QVariant()) {
    ArchivioAperto().Execute(
        QStringLiteral("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagNota) VALUES (?, ?, ?, ?, ?, ?)"),
        {idRecord, tipoTag, TestoGenitore(genitore), chiave, testo, nota});
}

// Updates one column of an existing row; a row that is gone is reported.
void aggiorna(const QString& colonna, const QString& idRecord, qint32 chiave, const QVariant& valore) {
    const int righe = ArchivioAperto().Execute(
        QStringLiteral("UPDATE Dati SET %1 = ? WHERE TagKey = ? AND TagIndiId = ?").arg(colonna), {valore, chiave, idRecord});
    if (righe == 0) SegnalaChiaveMancante(idRecord, chiave);
}

}  // namespace

QString TagDaCodiceRelazione(int codice) {
    for (const auto& c : kCollegamenti)
        if (c.codice == codice) return QString::fromLatin1(c.tag);
    return {};
}

const QStringList& TagPuntatori() {
    static const QStringList tags = [] {
        QStringList t;
        for (const auto& c : kCollegamenti) t << QString::fromLatin1(c.tag);
        t << QStringLiteral("HUSB") << QStringLiteral("WIFE") << QStringLiteral("CHIL") << QStringLiteral("FAMC")
          << QStringLiteral("FAMS") << QStringLiteral("_GPART");
        return t;
    }();
    return tags;
}

void SalvaTag(const QString& idRecord, Variante& genitore, qint32 modificato, const QString& testo,
              const QString& tipoTag, qint32 chiave, const QString& contesto) {
    if (modificato == 0) return;
    const QVariant valore = testo == MarcatoreSenzaValore ? QVariant() : QVariant(testo);
    if (chiave != 0) {
        if (testo.trimmed().isEmpty()) InformazioniElimina(idRecord, chiave, 0);
        else aggiorna(QStringLiteral("TagTesto"), idRecord, chiave, valore);
        return;
    }
    ChiaveLavoro = CalcolaChiave(genitore, idRecord, tipoTag, ContestoChiave(idRecord, contesto));
    if (EsitoAnnullato == 1 || !genitorePresente(idRecord, genitore)) return;
    // A new row is written whatever its value: an empty text stays an empty text.
    inserisci(idRecord, tipoTag, genitore, ChiaveLavoro.toInt(), valore);
}

void SalvaNota(const QString& idRecord, Variante& genitore, qint32 modificato, qint32 chiave,
               const QString& testo, const QString& tipoTag, bool denominazione, const QString& contesto) {
    if (modificato == 0) return;
    if (chiave != 0) {
        if (testo.trimmed().isEmpty()) InformazioniElimina(idRecord, chiave, 0);
        else aggiorna(QStringLiteral("TagNota"), idRecord, chiave, testo);
        return;
    }
    if (testo.trimmed().isEmpty()) return;
    if (denominazione) {
        // The naming row is the record's first top-level row; a record that already holds
        // that position keeps it (the editor's view is out of date).
        genitore = Variante(idRecord);
        if (ChiaveEsistente(idRecord, PassoPrincipale)) {
            EsitoAnnullato = 1;
            Chiedi({.testo = 9502, .icona = 2, .parametri = {idRecord, QString::number(PassoPrincipale)}});
            return;
        }
        ChiaveLavoro = qint32(PassoPrincipale);
    } else {
        ChiaveLavoro = CalcolaChiave(genitore, idRecord, tipoTag, ContestoChiave(idRecord, contesto));
        if (EsitoAnnullato == 1 || !genitorePresente(idRecord, genitore)) return;
    }
    inserisci(idRecord, tipoTag, genitore, ChiaveLavoro.toInt(), QVariant(), testo);
}

void AggiungiPuntatore() {
    AlberoTag* albero = AlberoAttivo();
    if (!albero) {
        EsitoAnnullato = 1;
        return;
    }
    const QString nodo = albero->ChiaveSelezionata();
    const qsizetype separatore = nodo.indexOf(QLatin1String("!!"));
    const QString idRecord = separatore >= 0 ? nodo.left(separatore) : nodo;
    ChiaveLavoro = CalcolaChiave(ChiaveCorrente, idRecord, TagCorrente, ContestoChiave(idRecord, QString()));
    if (EsitoAnnullato == 1) return;
    if (!ApriData()) return;
    if (CodiceRelazione != kNessunaRiga) {
        const QString tipo = TagDaCodiceRelazione(CodiceRelazione);
        QString puntato = IdCorrente;
        if (CodiceRelazione == 46 || CodiceRelazione == 47) {
            ElencoRecord* elenco = ElencoCaricato(9);
            const int riga = elenco ? elenco->RigaSelezionata() : -1;
            puntato = riga >= 0 ? elenco->Testo(riga, 2) : QString();
        }
        // Callers pass only the codes of the link menu; anything else writes nothing.
        if (tipo.isEmpty() || puntato.isEmpty()) {
            EsitoAnnullato = 1;
            return;
        }
        if (!genitorePresente(idRecord, ChiaveCorrente)) return;
        inserisci(idRecord, tipo, ChiaveCorrente, ChiaveLavoro.toInt(), puntato);
    }
    ArchivioModificato = 1;
}

}  // namespace stirpo
