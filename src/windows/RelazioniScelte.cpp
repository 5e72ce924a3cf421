#include "windows/RelazioniScelte.h"

#include "store/Avvisi.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Famiglie.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "store/Transazioni.h"
#include "windows/Condivise.h"
#include "windows/SalvataggioEditor.h"

#include <QVector>

namespace stirpo {

namespace {

bool chiedi(int messaggio, const QStringList& parametri = {}) {
    return Chiedi({.testo = messaggio, .icona = 3, .pulsanti = {6, 7}, .parametri = parametri}) == 6;
}

// persona joins famiglia as a spouse; idRecord is the record the link is made from.
EsitoScrittura aggiungiConiuge(const QString& famiglia, const QString& persona, const QString& partner,
                               const QString& idRecord) {
    QString f = famiglia;
    QString sesso;
    QString p = partner;
    return CreaFamigliaConiugi(false, f, persona, sesso, p, idRecord);
}

}  // namespace

RelazioneScelta ScegliRelazione(const QString& persona, OpzioniRelazioni opzioni) {
    if (!FinestraRelPrec) return {.annullata = true};
    // A choice made over a tag tree's person node serves that node: the chooser is told so.
    if (opzioni.chiamante == ChiamanteRelazioni::Altro && FormAttiva == Vista::Albero &&
        TagCorrente.compare(QLatin1String("INDI"), Qt::CaseInsensitive) == 0)
        opzioni.chiamante = ChiamanteRelazioni::AlberoPersona;
    return FinestraRelPrec->Scegli(persona, opzioni);
}

EsitoScrittura IncrociaFamiglie(const QString& destinazione, const QString& sorgente) {
    EsitoScrittura esito = EsitoScrittura::Fatto;
    if (!chiedi(85)) return esito;
    try {
        struct Figlio {
            QString id, nome, tipo;
        };
        QVector<Figlio> figli;
        auto rs = ArchivioAperto().OpenRecordset(
            QStringLiteral("SELECT Individuo.Nome, Individuo.IndiId, RelFigli.TipoFamId FROM RelFigli INNER JOIN Individuo "
                           "ON RelFigli.IndiId = Individuo.IndiId WHERE RelFigli.FamFiglioId = ?"),
            {sorgente});
        for (; !rs.Eof(); rs.MoveNext()) figli.push_back({rs.Fields(1).toString(), rs.Fields(0).toString(), rs.Fields(2).toString()});
        for (const Figlio& f : figli) {
            if (!chiedi(199, {f.nome})) continue;
            esito = SpostaFiglio(destinazione, sorgente, f.id, f.tipo);
            ImpostaAzioneSuScelta(false);
            CambiaSelezione({.tag = QStringLiteral("INDI")});
        }
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("IncrociaFamiglie"), 0);
    }
    return esito;
}

FamigliaScritta AggiungiGenitore(const QString& genitoreDato, const QString& figlioDato, bool naturale, quint8 codice) {
    // A caller may pass the shared context's own values, which the windows shown meanwhile
    // may change: the persons are held as copies.
    const QString genitore = genitoreDato;
    const QString figlio = figlioDato;
    AvvisaLegame(FaseLegame::Scelta);
    if (!naturale) return {CollegaParenti(false, figlio, genitore, codice)};
    const quint8 naturali = ContaGenitoriNaturali(figlio);
    if (naturali >= 2) {
        Chiedi({.testo = 66});
        return {EsitoScrittura::Rifiutato};
    }
    const RelazioneScelta scelta =
        ScegliRelazione(genitore, {.famiglieConiuge = true, .genitoreSingolo = naturali == 1, .codiceRelazione = codice});
    if (scelta.annullata) return {EsitoScrittura::Rifiutato};
    if (naturali == 0) {
        if (scelta.tipoNucleo == 0) return {CollegaParenti(true, figlio, genitore, codice)};
        return {CollegaFiglio(figlio, scelta.id, codice), scelta.id};
    }
    if (scelta.tipoNucleo != 2) return {CollegaParenti(false, figlio, genitore, codice)};
    // Two single-parent families become one: the parent's chosen one and the child's.
    const QString nascita = FamigliaNascita(figlio, QString());
    if (codice == 30) {
        if (Rifiutata(aggiungiConiuge(nascita, genitore, QString(), scelta.id))) return {EsitoScrittura::Rifiutato, nascita};
        return {IncrociaFamiglie(nascita, scelta.id), nascita};
    }
    if (Rifiutata(aggiungiConiuge(scelta.id, PrimoGenitoreNaturale(figlio), QString(), scelta.id)))
        return {EsitoScrittura::Rifiutato, scelta.id};
    return {IncrociaFamiglie(scelta.id, nascita), scelta.id};
}

FamigliaScritta AggiungiFiglio(const QString& primoDato, const QString& secondoDato, QString famigliaPrimo, quint8 codice,
                               ChiamanteRelazioni chiamante) {
    // As above: the persons are held as copies.
    const QString primo = primoDato;
    const QString secondo = secondoDato;
    AvvisaLegame(FaseLegame::Scelta);
    const OpzioniRelazioni opzioni{
        .famiglieConiuge = true, .genitoreSingolo = true, .codiceRelazione = codice, .chiamante = chiamante};
    if (famigliaPrimo.isEmpty()) {
        const RelazioneScelta scelta = ScegliRelazione(primo, opzioni);
        if (scelta.annullata) return {EsitoScrittura::Rifiutato};
        if (scelta.tipoNucleo != 0) famigliaPrimo = scelta.id;
    }
    const bool conFigli = !famigliaPrimo.isEmpty() && ContaFigli(famigliaPrimo);
    const RelazioneScelta scelta = ScegliRelazione(secondo, opzioni);
    if (scelta.annullata) return {EsitoScrittura::Rifiutato};
    const QString famigliaSecondo = scelta.tipoNucleo != 0 ? scelta.id : QString();
    // The link is made from the second person's record, or the family chosen for it.
    const QString& daRecord = scelta.id;
    if (!conFigli && famigliaSecondo.isEmpty()) {
        // A stored family of the first person, given or chosen, takes the second as its
        // spouse: a new couple beside it would be a second family of the first person.
        if (!famigliaPrimo.isEmpty() && RecordEsistente(famigliaPrimo))
            return {aggiungiConiuge(famigliaPrimo, secondo, QString(), famigliaPrimo), famigliaPrimo};
        QString nuova, sesso, partner = primo;
        return {CreaFamigliaConiugi(true, nuova, secondo, sesso, partner, daRecord)};
    }
    if (!conFigli) return {aggiungiConiuge(famigliaSecondo, primo, secondo, daRecord), famigliaSecondo};
    const QString famiglia = famigliaSecondo.isEmpty() ? QString() : famigliaPrimo;
    const EsitoScrittura esito = aggiungiConiuge(famigliaPrimo, secondo, primo, daRecord);
    if (famigliaSecondo.isEmpty() || Rifiutata(esito)) return {esito, famiglia};
    return {IncrociaFamiglie(famigliaPrimo, famigliaSecondo), famiglia};
}

}  // namespace stirpo
