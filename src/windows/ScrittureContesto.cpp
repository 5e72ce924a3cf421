#include "windows/ScrittureContesto.h"

#include "store/Condivise.h"
#include "store/Finestre.h"
#include "windows/Condivise.h"
#include "windows/Finestre.h"

namespace stirpo {

namespace {

OrigineScollegamento origineCorrente() { return {IdCorrente, ChiaveCorrente, EditorInCorso}; }

}  // namespace

void SegnaRifiuto(EsitoScrittura esito) {
    if (Rifiutata(esito)) EsitoAnnullato = 1;
}

void SegnaEsito(EsitoScrittura esito) {
    EsitoAnnullato = ComeFlag(esito);
}

void InCimaSenzaRiga(const QString& record) {
    if (ChiaveCorrente.isEmpty() || ChiaveCorrente.isNull() || ChiaveCorrente.toString() == QLatin1String("0"))
        CambiaSelezione({.chiave = Variante(record)});
}

EsitoScrittura AggiungiPuntatore(quint8 codice) {
    AlberoTag* albero = AlberoAttivo();
    if (!albero) {
        SegnaEsito(EsitoScrittura::Rifiutato);
        return EsitoScrittura::Rifiutato;
    }
    const QString nodo = albero->ChiaveSelezionata();
    const qsizetype separatore = nodo.indexOf(QLatin1String("!!"));
    Puntatore p{.codice = codice,
                .idRecord = separatore >= 0 ? nodo.left(separatore) : nodo,
                .genitore = ChiaveCorrente,
                .tipoTag = TagCorrente,
                .puntato = IdCorrente};
    if (codice == 46 || codice == 47) {
        ElencoRecord* elenco = ElencoCaricato(9);
        const int riga = elenco ? elenco->RigaSelezionata() : -1;
        p.puntato = riga >= 0 ? elenco->Testo(riga, 2) : QString();
    }
    const RigaScritta esito = AggiungiPuntatore(p);
    CambiaSelezione({.chiave = esito.genitore});
    // A link that stood marks the archive changed, also one of code 92, which writes no row.
    if (!Rifiutata(esito)) ArchivioModificato = 1;
    SegnaEsito(esito);
    return esito;
}

void CreaFamigliaConiugi(bool nuova, QString& famiglia, const QString& persona, QString& sesso, QString& partner) {
    SegnaRifiuto(CreaFamigliaConiugi(nuova, famiglia, persona, sesso, partner, IdCorrente));
}

void ScollegaDaFamiglia(QString& famiglia, QString& persona, const QString& ruolo, bool chiedi, quint8 flag) {
    SegnaEsito(ScollegaDaFamiglia(IdCorrente, famiglia, persona, ruolo, chiedi, flag));
}

EsitoScrittura ScollegaDaFamiglia(const QString& record, QString& famiglia, QString& persona, const QString& ruolo,
                                  bool chiedi, quint8 flag) {
    OrigineScollegamento origine{record, ChiaveCorrente, EditorInCorso};
    const EsitoScrittura esito = ScollegaDaFamiglia(famiglia, persona, ruolo, chiedi, flag, &origine);
    CambiaSelezione({.chiave = origine.chiave});
    ImpostaAzioneSuScelta(false);
    return esito;
}

void EliminaRecord(const QString& idRecord) {
    OrigineScollegamento origine = origineCorrente();
    const EsitoScrittura esito = EliminaRecord(idRecord, &origine);
    CambiaSelezione({.chiave = origine.chiave});
    // A deletion declined or refused (a fixed record) leaves no refresh due; one that
    // changed the archive leaves the flag as the lists' reactions to it set it.
    if (!esito.modificato) ArchivioModificato = 0;
    SegnaEsito(esito);
}

}  // namespace stirpo
