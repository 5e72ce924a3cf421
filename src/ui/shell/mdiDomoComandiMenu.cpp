// The main window's click handlers of the Albero, Visualizza, Programmi ausiliari and
// Fuoco menus, of Back Up and Recupera, and of the popups other windows show: each sets
// the shared flags its command reads and hands the item to the command's owner.

#include "charts/Condivise.h"
#include "editors/person/Condivise.h"
#include "files/Condivise.h"
#include "files/CopiaArchivio.h"
#include "shell/ComandiMenu.h"
#include "shell/CondivisePrincipale.h"
#include "shell/MenuAlbero.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/Finestre.h"
#include "ui/shell/mdiDomo.h"
#include "ui/windows/widgets/Collegamenti.h"
#include "windows/Attivazione.h"
#include "windows/Condivise.h"
#include "windows/Finestre.h"

#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTreeWidget>

#include "store/TipiFinestre.h"
#include "ui/lists/widgets/ListaRighe.h"

namespace stirpo {

namespace {

bool uguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

}  // namespace

void mdiDomo::Parentesi(const char* procedura, const std::function<EsitoMenu()>& voce) {
    SoloSottomenu = 0;
    // A list or tree that shows its own popup keeps the busy state and the follow-up.
    const bool attesa = FuoriMenuContesto == 1;
    try {
        if (attesa) ImpostaAttesa(true);
        // Kept once the item has run: a popup the item showed has taken its own.
        esitoVoce_.reset();
        esitoVoce_ = voce();
        if (attesa) {
            quint8 soloAzione = 1;
            MostraMenuContesto(soloAzione, *esitoVoce_);
            if (FuoriMenuContesto == 1) ImpostaAttesa(false);
        }
    } catch (const std::exception& e) {
        // Never a window left disabled behind a failure nobody was told of.
        ImpostaErrore(e);
        SegnalaErrore(QString::fromLatin1(procedura), 0);
        EsitoVoce().annullato = true;
        FuoriMenuContesto = 1;
        ImpostaAttesa(false);
    }
}

bool mdiDomo::VoceSceltaComandi(const QString& matrice, int indice) {
    using Gestore = void (mdiDomo::*)(int);
    static const QHash<QString, Gestore> gestori = {
        {QStringLiteral("mnuArchivioItemBis"), &mdiDomo::mnuArchivioItemBis_Click},
        {QStringLiteral("mnuArchivioItemTer"), &mdiDomo::mnuArchivioItemTer_Click},
        {QStringLiteral("mnuAlberoItem"), &mdiDomo::mnuAlberoItem_Click},
        {QStringLiteral("mnuAlberoItemBis"), &mdiDomo::mnuAlberoItemBis_Click},
        {QStringLiteral("mnuAlberoItemTer"), &mdiDomo::mnuAlberoItemTer_Click},
        {QStringLiteral("mnuAlberoItem4"), &mdiDomo::mnuAlberoItem4_Click},
        {QStringLiteral("mnuAlberoItem5"), &mdiDomo::mnuAlberoItem5_Click},
        {QStringLiteral("mnuAlberoItem6"), &mdiDomo::mnuAlberoItem6_Click},
        {QStringLiteral("mnuAlberoItem7"), &mdiDomo::mnuAlberoItem7_Click},
        {QStringLiteral("mnuAlberoItem8"), &mdiDomo::mnuAlberoItem8_Click},
        {QStringLiteral("mnuAlberoItem10"), &mdiDomo::mnuAlberoItem10_Click},
        {QStringLiteral("mnuAlberoItemQuater"), &mdiDomo::mnuAlberoItemQuater_Click},
        {QStringLiteral("mnuVisualizzaItem"), &mdiDomo::mnuVisualizzaItem_Click},
        {QStringLiteral("mnuStampaItem"), &mdiDomo::mnuStampaItem_Click},
        {QStringLiteral("mnuFuocoItem"), &mdiDomo::mnuFuocoItem_Click},
        {QStringLiteral("mnuCerca"), &mdiDomo::mnuCerca_Click},
        {QStringLiteral("mnuSelezionaItem"), &mdiDomo::mnuSelezionaItem_Click},
        {QStringLiteral("mnuPopButItem"), &mdiDomo::mnuPopButItem_Click},
        {QStringLiteral("mnuPopButItem2"), &mdiDomo::mnuPopButItem2_Click},
        {QStringLiteral("mnuPopButItem3"), &mdiDomo::mnuPopButItem3_Click},
        {QStringLiteral("mnuPopInsItem"), &mdiDomo::mnuPopInsItem_Click},
    };
    const Gestore g = gestori.value(matrice);
    if (!g) return false;
    (this->*g)(indice);
    return true;
}

void mdiDomo::SottomenuAperto(const QString& matrice, int indice) {
    // Opening a submenu is its parent entry's click: the handlers of these menus record
    // that only a submenu opened. The others' parents have nothing to record.
    if (matrice.startsWith(QLatin1String("mnuAlbero")) || matrice.startsWith(QLatin1String("mnuPopBut")))
        VoceSceltaComandi(matrice, indice);
    else if (matrice == QLatin1String("mnuCalendarioItem"))
        mnuCalendarioItem_Click(indice);
}

void mdiDomo::mnuAlbero_Click() {
    // Nothing is chosen yet: a menu closed without a choice hands back no outcome, and
    // nothing follows it.
    SoloSottomenu = 1;
    if (TipoFinestraAttiva == 6 || TipoFinestraAttiva == 4) SelezionaMenuArchivio();
    else ArrangiaMenuAlbero();
}

void mdiDomo::mnuArchivioItemBis_Click(int Index) {
    const bool attesa = FuoriMenuContesto == 1;
    try {
        if (attesa) ImpostaAttesa(true);
        CodiceOperazione = quint8(Index);
        QString percorso = ArchivioCorrente;
        QString destinazione;
        bool fatto = true;
        if (Index >= 30 && Index <= 32) {
            // The object files are asked about before the archive comes back, and copied
            // once it is.
            const bool oggetti = ChiediCopiaOggetti(quint8(Index));
            fatto = ChiediPercorsoArchivio(quint8(Index), QStringLiteral("Primo"), false, percorso, destinazione);
            if (fatto && oggetti) {
                percorso = ArchivioCorrente;
                fatto = CopiaOggettiArchivio(quint8(Index), false, percorso);
            }
        } else if (Index == 33) {
            fatto = CopiaApriArchivio(33, false, percorso);
        }
        if (fatto) AlberoGeneraleRiempi();
        EsistenzaArchivi();
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("mnuArchivioItemBis_Click"), 0);
        FuoriMenuContesto = 1;
    }
    if (attesa || FuoriMenuContesto == 1) ImpostaAttesa(false);
}

void mdiDomo::mnuArchivioItemTer_Click(int Index) {
    const bool attesa = FuoriMenuContesto == 1;
    try {
        if (attesa) ImpostaAttesa(true);
        CodiceOperazione = quint8(Index);
        QString percorso = ArchivioCorrente;
        if (Index == 40) BackUpArchivioCorrente();
        else if (Index == 41) CopiaApriArchivio(1, false, percorso);
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("mnuArchivioItemTer_Click"), 0);
        FuoriMenuContesto = 1;
    }
    if (attesa || FuoriMenuContesto == 1) ImpostaAttesa(false);
}

void mdiDomo::ChiudiElencoSopraEditor() {
    // "Apri/modifica" while an editor is open: the list window above it gives way, a
    // list of the other kinds first making its selected row the current record.
    const int tipo = TipoRecordCorrente;
    if (tipo > 10) return;
    if (tipo == 8) return;
    ElencoRecord* elenco = ElencoCaricato(tipo);
    if (!elenco) return;
    if (tipo <= 7) {
        const int riga = elenco->RigaSelezionata();
        if (riga >= 0) CambiaSelezione({.id = elenco->Testo(riga, TipoSelettore == 4 ? 2 : 1)});
    }
    const bool inCima = !PilaFinestre.empty() && PilaFinestre.back().genere == Elenco(tipo);
    elenco->Disattiva();
    // The command is the list's: the window the list's pop gives back (a nucleus, say)
    // did not give it, and "Apri" opens the list's row as from the list.
    if (inCima) FormAttiva = Elenco(tipo);
}

void mdiDomo::mnuAlberoItem_Click(int Index) {
    // A submenu's parent is no choice: it hands back no outcome.
    if (Index == 6 || Index == 57) return;
    Parentesi("mnuAlberoItem_Click", [this, Index] {
        if (Index == 7) {
            ImpostaAzioneSuScelta(true);
            ImpostaSelezioneSegueLista(0);
            if (EditorInCorso) ChiudiElencoSopraEditor();
        }
        // Item 9 of the menu is the dispatcher's 90: its own 9 creates a record.
        return mnuAlberoFn(Index == 9 ? 90 : Index);
    });
}

void mdiDomo::mnuAlberoItemBis_Click(int Index) {
    // Item 11 only opens its submenu, no choice; the others start clear.
    if (Index == 11) return;
    SoloSottomenu = 0;
    if (Index == 9 || Index == 10) {
        ImpostaAzioneSuScelta(true);
        ImpostaVoceAzioneSuScelta(quint8(Index));
        // "Definisci": the user's next pick in a list window defines the new record.
        if (Index == 9) {
            esitoVoce_ = EsitoMenu{.azione = AzioneInAttesa{.modo = ModoFinestra::Nuovo}};
            return;
        }
    } else {
        ImpostaAzioneSuScelta(false);
    }
    Parentesi("mnuAlberoItemBis_Click", [Index] {
        EsitoMenu esito = mnuAlberoFn(Index);
        // "In contesto" starts a new record's action, which the item refines.
        if (!esito.azione && Index == 10) esito.azione = AzioneInAttesa{.modo = ModoFinestra::Nuovo};
        return esito;
    });
}

void mdiDomo::mnuAlberoItemTer_Click(int Index) {
    switch (Index) {
    case 12: case 13: case 15: case 16: case 17: case 25:
        return;   // submenu parents
    default:
        Parentesi("mnuAlberoItemTer_Click", [Index] { return mnuAlberoFn(Index); });
    }
}

void mdiDomo::mnuAlberoItem4_Click(int Index) { Parentesi("mnuAlberoItem4_Click", [Index] { return mnuAlberoFn(Index); }); }
void mdiDomo::mnuAlberoItem5_Click(int Index) { Parentesi("mnuAlberoItem5_Click", [Index] { return mnuAlberoFn(Index); }); }
void mdiDomo::mnuAlberoItem7_Click(int Index) { Parentesi("mnuAlberoItem7_Click", [Index] { return mnuAlberoFn(Index); }); }
void mdiDomo::mnuAlberoItem8_Click(int Index) { Parentesi("mnuAlberoItem8_Click", [Index] { return mnuAlberoFn(Index); }); }
void mdiDomo::mnuAlberoItem10_Click(int Index) { Parentesi("mnuAlberoItem10_Click", [Index] { return mnuAlberoFn(Index); }); }

void mdiDomo::mnuAlberoItem6_Click(int Index) {
    FamigliaDaSelettore = true;
    Parentesi("mnuAlberoItem6_Click", [Index] { return mnuAlberoFn(Index); });
}

void mdiDomo::mnuAlberoItemQuater_Click(int Index) {
    if (Index == 60 && EditorInCorso) GraficoSuSelezionato = true;
    ComandoGrafico(Index);
}

void mdiDomo::mnuVisualizzaItem_Click(int Index) { VisualizzaFn(Index); }

void mdiDomo::mnuStampaItem_Click(int Index) { mnuStampaFn(Index); }

void mdiDomo::mnuFuocoItem_Click(int Index) {
    try {
        if (Index == 1) {
            if (auto* dock = qobject_cast<QDockWidget*>(Picture1()->parentWidget()); dock && !dock->isVisible())
                dock->show();
            if (stirpo::SchedaPrincipale == 0) TipoFinestraAttiva = 6;
            else if (stirpo::SchedaPrincipale == 1) TipoFinestraAttiva = 4;
            RipristinaFuoco();
        } else if (Index == 2) {
            // With no active window there is nothing to focus.
            if (QMdiSubWindow* s = mdiArea()->activeSubWindow()) s->setFocus();
        }
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("mnuFuocoItem_Click"), 0);
    }
}

void mdiDomo::mnuCerca_Click(int Index) {
    if (FormAttiva == Vista::Relazione) {
        const FinestraRelazione* r = RelazioneAttiva();
        mnuCercaFn2(Index, r ? r->TestoSelezionato() : QString());
        return;
    }
    // The list the popup was shown on is the one with the focus.
    mnuCercaFn(Index, ListView2->hasFocus() ? ListView2 : ListView1);
}

void mdiDomo::mnuSelezionaItem_Click(int Index) {
    ImpostaAzioneSuScelta(Index == 2);
    const bool soloDizionario = PilaFinestre.size() == 1 && TipoRecordCorrente == 11;
    std::optional<quint8> annullato;
    if (!EditorInCorso || soloDizionario) annullato = mnuSelezionaFn(Index);
    // An editor waits below the list: the choice runs once the popup has closed.
    else VoceSelezionaInAttesa = quint8(Index);
    // "Nuovo" starts a new record's action, for the list's follow-up.
    esitoVoce_ = EsitoMenu{.annullato = annullato.value_or(0) == 1};
    if (Index == 2) esitoVoce_->azione = AzioneInAttesa{.modo = ModoFinestra::Nuovo};
    SoloSottomenu = 0;
}

void mdiDomo::mnuPopButItem_Click(int Index) {
    if (Index == 2 && EditorInCorso) {
        const bool famigliaConMenu =
            !PilaFinestre.empty() && PilaFinestre.back().genere == Editor(TipoRecord::Fam) && MenuFamigliaAperto;
        if (!famigliaConMenu) MenuFamigliaAperto = false;
    }
    SoloSottomenu = Index == 1 || Index == 7 ? 1 : 0;
}

void mdiDomo::mnuPopButItem2_Click(int) {
    SoloSottomenu = 0;
}

void mdiDomo::mnuPopButItem3_Click(int) {
    SoloSottomenu = 0;
}

}  // namespace stirpo
