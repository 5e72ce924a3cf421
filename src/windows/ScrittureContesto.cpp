#include "windows/ScrittureContesto.h"

#include "store/Condivise.h"
#include "store/Finestre.h"
#include "windows/Condivise.h"
#include "windows/Finestre.h"

namespace stirpo {

namespace {

OrigineScollegamento origineCorrente() { return {IdCorrente, ChiaveCorrente, EditorInCorso}; }

}  // namespace

void SegnaEsito(EsitoScrittura esito) {
    EsitoAnnullato = ComeFlag(esito);
}

void InCimaSenzaRiga(const QString& record) {
    if (ChiaveCorrente.isEmpty() || ChiaveCorrente.isNull() || ChiaveCorrente.toString() == QLatin1String("0"))
        CambiaSelezione({.chiave = Variante(record)});
}

EsitoScrittura AggiungiPuntatore(quint8 codice) {
    AlberoTag* albero = AlberoAttivo();
    if (!albero) return EsitoScrittura::Rifiutato;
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
    return esito;
}

EsitoScrittura ScollegaDaFamiglia(const QString& record, QString& famiglia, QString& persona, const QString& ruolo,
                                  bool chiedi, quint8 flag) {
    OrigineScollegamento origine{record, ChiaveCorrente, EditorInCorso};
    const EsitoScrittura esito = ScollegaDaFamiglia(famiglia, persona, ruolo, chiedi, flag, &origine);
    CambiaSelezione({.chiave = origine.chiave});
    ImpostaAzioneSuScelta(false);
    return esito;
}

EsitoScrittura EliminaRecord(const QString& idRecord) {
    OrigineScollegamento origine = origineCorrente();
    const EsitoScrittura esito = EliminaRecord(idRecord, &origine);
    CambiaSelezione({.chiave = origine.chiave});
    return esito;
}

}  // namespace stirpo
