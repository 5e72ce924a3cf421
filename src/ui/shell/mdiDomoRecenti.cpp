// The recent-data tab of the side panel and the start window that start-up opens from
// the visit history.

#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/Cronologia.h"
#include "shell/MenuAlbero.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "store/Ricerche.h"
#include "store/TipiRecord.h"
#include "ui/shell/mdiDomo.h"
#include "ui/windows/widgets/SupportoElenchi.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/Selezione.h"

#include <QTreeWidget>

#include "store/TipiFinestre.h"
#include "ui/lists/widgets/ListaRighe.h"

namespace stirpo {

namespace {

// The record tag of a record kind (0 to 10) as the start window names it.
QString tagDelTipo(int tipo) {
    static const char* const kTag[11] = {"REPO", "SOUR", "NOTE", "OBJE", "_HIST", "HEAD", "SUBM", "SUBN", "_GROUP", "INDI", "FAM"};
    return tipo >= 0 && tipo <= 10 ? QString::fromLatin1(kTag[tipo]) : QString();
}

}  // namespace

int mdiDomo::CronologiaRiempi() {
    int conteggio = 0;
    const QVector<RigaCronologia> righe = RigheCronologia(conteggio);
    ListView2->Svuota();
    std::vector<RigaElenco> voci;
    voci.reserve(size_t(righe.size()));
    for (const RigaCronologia& r : righe) voci.push_back({r.id, {r.id, r.titolo, r.quando}});
    ListView2->AggiungiRighe(std::move(voci));
    RiordinaElenco(ListView2);
    return conteggio;
}

QString mdiDomo::CronologiaUltimo(QString& Tag, bool ArchivioScelto) {
    const QString id = UltimoVisitato(Tag, ArchivioScelto);
    if (id.isEmpty()) return id;
    if (!ArchivioCorrente.isEmpty()) ScriviPannello(1, ArchivioCorrente);
    ScriviPannello(3, id);
    if (QTreeWidgetItem* nodo = NodoArchivio(ArchivioCorrente)) TreeView1->setCurrentItem(nodo);
    return id;
}

void mdiDomo::FinestraIniziale_() {
    const int k = FinestraIniziale;
    const bool record = (k >= 0 && k <= 4) || k == 8 || k == 9 || k == 10 || k == 16;
    const bool elenco = (k >= 20 && k <= 24) || k == 28 || k == 29 || k == 30;
    if (record) {
        // The last record visited of the kind (any kind for 16) becomes the current one
        // and opens in its editor.
        QString tagRecord = k == 16 ? QString() : tagDelTipo(k);
        QString tag = tagRecord;
        const QString id = CronologiaUltimo(tag, archivioIniziale_);
        int tipo = k;
        if (k == 16 && !id.isEmpty()) {
            // Any kind: the ID's letter names it.
            tagRecord = StringaDaNull(TagDaPrefisso(id));
            IdCollegato = id;
            tipo = TipoDaTag(tagRecord);
        }
        CambiaSelezione({.id = id, .tag = tagRecord});
        // An ID of no known kind opens nothing rather than the kind TipoDaTag falls back on.
        if (!id.isEmpty() && (!tagRecord.isEmpty() || k != 16))
            ApriFinestraRecord(TipoRecord::Tipo(tipo), {.modo = ModoFinestra::Record, .id = id, .tag = tagRecord});
    } else if (elenco) {
        // The list of the kind opens on the last record visited of it.
        const QString tagElenco = tagDelTipo(k - 20);
        QString tag = tagElenco;
        CambiaSelezione({.id = CronologiaUltimo(tag, archivioIniziale_), .tag = tagElenco});
        ImpostaSelezioneSegueLista(1);
        TipoFinestraAttiva = 0;
        ApriElencoDaMenu(TipoRecord::Tipo(k - 20), AzioneInAttesa{});
    }
}

}  // namespace stirpo
