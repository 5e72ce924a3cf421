#include "store/RigheTag.h"

#include "store/Archivio.h"
#include "store/Chiavi.h"
#include "store/Domanda.h"
#include "store/Elimina.h"
#include "store/Messaggi.h"
#include "store/Transazioni.h"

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
    // The report refuses, after its message.
    return !Rifiutata(SegnalaChiaveMancante(idRecord, chiave));
}

// The key of a new row; none when there is none.
std::optional<qint32> chiaveNuova(Variante& genitore, const QString& idRecord, const QString& tipoTag,
                                  const QString& contesto) {
    return CalcolaChiave(genitore, idRecord, tipoTag, ContestoChiave(idRecord, contesto));
}

void inserisci(const QString& idRecord, const QString& tipoTag, const Variante& genitore, qint32 chiave,
               const QVariant& testo, const QVariant& nota = QVariant()) {
    ArchivioAperto().Execute(
        QStringLiteral("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagNota) VALUES (?, ?, ?, ?, ?, ?)"),
        {idRecord, tipoTag, TestoGenitore(genitore), chiave, testo, nota});
}

// Updates one column of an existing row; a row that is gone is reported and refused.
EsitoScrittura aggiorna(const QString& colonna, const QString& idRecord, qint32 chiave, const QVariant& valore) {
    const int righe = ArchivioAperto().Execute(
        QStringLiteral("UPDATE Dati SET %1 = ? WHERE TagKey = ? AND TagIndiId = ?").arg(colonna), {valore, chiave, idRecord});
    return righe == 0 ? SegnalaChiaveMancante(idRecord, chiave) : EsitoScrittura::Scritta();
}

}  // namespace

QString TagDaCodiceLegame(int codice) {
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

RigaScritta SalvaTag(const QString& idRecord, const Variante& genitoreDato, bool modificato, const QString& testo,
                     const QString& tipoTag, qint32 chiave, const QString& contesto) {
    Variante genitore = genitoreDato;
    auto esito = [&genitore](EsitoScrittura e) { return RigaScritta{e, genitore}; };
    if (!modificato) return esito(EsitoScrittura::Fatto);
    const QVariant valore = testo == MarcatoreSenzaValore ? QVariant() : QVariant(testo);
    if (chiave != 0) {
        if (testo.trimmed().isEmpty()) return esito(InformazioniElimina(idRecord, chiave, 0));
        return esito(aggiorna(QStringLiteral("TagTesto"), idRecord, chiave, valore));
    }
    const std::optional<qint32> nuova = chiaveNuova(genitore, idRecord, tipoTag, contesto);
    if (!nuova || !genitorePresente(idRecord, genitore)) return esito(EsitoScrittura::Rifiutato);
    // A new row is written whatever its value: an empty text stays an empty text.
    inserisci(idRecord, tipoTag, genitore, *nuova, valore);
    return esito(EsitoScrittura::Scritta(*nuova));
}

RigaScritta SalvaNota(const QString& idRecord, const Variante& genitoreDato, bool modificato, qint32 chiave,
                      const QString& testo, const QString& tipoTag, bool denominazione, const QString& contesto) {
    Variante genitore = genitoreDato;
    auto esito = [&genitore](EsitoScrittura e) { return RigaScritta{e, genitore}; };
    if (!modificato) return esito(EsitoScrittura::Fatto);
    if (chiave != 0) {
        if (testo.trimmed().isEmpty()) return esito(InformazioniElimina(idRecord, chiave, 0));
        return esito(aggiorna(QStringLiteral("TagNota"), idRecord, chiave, testo));
    }
    if (testo.trimmed().isEmpty()) return esito(EsitoScrittura::Fatto);
    std::optional<qint32> nuova;
    if (denominazione) {
        // The naming row is the record's first top-level row; a record that already holds
        // that position keeps it (the editor's view is out of date).
        genitore = Variante(idRecord);
        if (ChiaveEsistente(idRecord, PassoPrincipale)) {
            Chiedi({.testo = 9502, .icona = 2, .parametri = {idRecord, QString::number(PassoPrincipale)}});
            return esito(EsitoScrittura::Rifiutato);
        }
        nuova = qint32(PassoPrincipale);
    } else {
        nuova = chiaveNuova(genitore, idRecord, tipoTag, contesto);
        if (!nuova || !genitorePresente(idRecord, genitore)) return esito(EsitoScrittura::Rifiutato);
    }
    inserisci(idRecord, tipoTag, genitore, *nuova, QVariant(), testo);
    return esito(EsitoScrittura::Scritta(*nuova));
}

RigaScritta AggiungiPuntatore(const Puntatore& p) {
    Variante genitore = p.genitore;
    auto esito = [&genitore](EsitoScrittura e) { return RigaScritta{e, genitore}; };
    const std::optional<qint32> nuova = chiaveNuova(genitore, p.idRecord, p.tipoTag, QString());
    if (!nuova) return esito(EsitoScrittura::Rifiutato);
    if (!ApriArchivio()) return esito(EsitoScrittura::Rifiutato);
    if (p.codice == kNessunaRiga) return esito(EsitoScrittura::Fatto);
    const QString tipo = TagDaCodiceLegame(p.codice);
    // Callers pass only the codes of the link menu; anything else writes nothing.
    if (tipo.isEmpty() || p.puntato.isEmpty()) return esito(EsitoScrittura::Rifiutato);
    if (!genitorePresente(p.idRecord, genitore)) return esito(EsitoScrittura::Rifiutato);
    inserisci(p.idRecord, tipo, genitore, *nuova, p.puntato);
    return esito(EsitoScrittura::Scritta(*nuova));
}

}  // namespace stirpo
