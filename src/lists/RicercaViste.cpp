#include "lists/RicercaViste.h"

#include "shell/CondivisePrincipale.h"
#include "shell/MenuAlbero.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Messaggi.h"
#include "store/Servizi.h"
#include "store/Transazioni.h"
#include "windows/Attivazione.h"
#include "windows/Condivise.h"
#include "windows/RadiceVista.h"

namespace stirpo {

namespace {

// The person's stored name; nullopt when the person is gone (message 55 told the user).
std::optional<QString> nomePersona(const QString& id) {
    jet::Recordset rs =
        ArchivioAperto().OpenRecordset(QStringLiteral("SELECT Individuo.Nome FROM Individuo WHERE Individuo.IndiId = ?"), {id});
    if (rs.Eof()) {
        Chiedi({.testo = 55, .icona = 2});
        return std::nullopt;
    }
    return rs.Fields(0).toString();
}

// The view of item voce on record id.
void apriVista(int voce, const QString& id, bool daLista, const QString& colonna2) {
    const QChar lettera = id.isEmpty() ? QChar() : id[0].toUpper();
    if (lettera == QLatin1Char('I')) {
        if (daLista) RendiCorrente({id, colonna2});
        const std::optional<QString> nome = nomePersona(id);
        if (!nome) return;
        // The person is current with her stored name, which her view shows.
        const RadiceVista persona{id, *nome};
        RendiCorrente(persona);
        switch (voce) {
        case 1:
            MostraConServizio(Servizi().ApriFinestraPrincipale);
            ChiamaServizio(Servizi().PrincipaleRiempi, id);
            break;
        case 2:
        case 3:
            CambiaSelezione({.fonte = quint8(voce)});
            MostraConServizio(Servizi().ApriFinestraAlbero, persona.id, persona.nome);
            ChiamaServizio(Servizi().AlberoLavoro, id, 0, voce == 3);
            break;
        case 4:
            CambiaSelezione({.fonte = 4});
            MostraConServizio(Servizi().ApriFinestraAlbero, persona.id, persona.nome);
            ChiamaServizio(Servizi().AlberoIndividuoRiempi, id);
            break;
        default: break;
        }
        return;
    }
    // Any other record opens in its tag tree, whatever the item.
    // From a list the record is named by its ID; else it keeps the name it is current with.
    CambiaSelezione({.fonte = 4});
    if (daLista) RendiCorrente({id, id});
    const RadiceVista record = RadiceSelezionata();
    MostraConServizio(Servizi().ApriFinestraAlbero, record.id, record.nome);
    if (lettera == QLatin1Char('F')) ChiamaServizio(Servizi().AlberoFamigliaRiempi, id);
    else ChiamaServizio(Servizi().AlberoSRNRiempi, id);
}

// The last step of every item: the search page searches the archive just used.
void chiudi() {
    if (DbArchivio && DbArchivio->isOpen()) ArchivioRicerca = DbArchivio->Name();
    if (MenuPrincipale) MenuPrincipale->AggiornaBarraStato();
    ImpostaAttesa(false);
}

// The popup's item works on record id, which becomes the current record first.
void esegui(int voce, const QString& id, bool daLista, const QString& colonna2, const std::function<void()>& rimuovi) {
    CambiaSelezione({.id = id});
    if (!ApriData(QString())) return;
    if (voce == 6) return;
    ImpostaAttesa(true);
    try {
        if (voce == 7) {
            if (rimuovi) rimuovi();
        } else {
            apriVista(voce, id, daLista, colonna2);
        }
    } catch (const std::exception&) {
        // The views already opened stay; the busy state must not outlive the command.
        ImpostaAttesa(false);
        return;
    }
    chiudi();
}

}  // namespace

void mnuCercaRiga(int voce, const std::optional<RigaCerca>& riga, const std::function<void()>& rimuovi) {
    if (!riga) return;
    esegui(voce, riga->testo, true, riga->colonna2, rimuovi);
}

void mnuCercaCodice(int voce, const QString& codice) {
    if (codice.isEmpty()) return;
    esegui(voce, codice, false, QString(), {});
}

}  // namespace stirpo
