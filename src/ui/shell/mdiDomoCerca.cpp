// The search page of the side panel: the kind of search and the options it allows, the
// archive to search, the four search buttons, and the handling that the result list
// shares with the recent-data list (hover delay, the "Cerca" popup, double click).

#include "files/CopiaArchivio.h"
#include "lists/Ricerca.h"
#include "shell/CondivisePrincipale.h"
#include "shell/InfoRapida.h"
#include "shell/MenuAlbero.h"
#include "shell/PannelloLaterale.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Individui.h"
#include "store/Messaggi.h"
#include "store/Monitor.h"
#include "store/OperazioniFile.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "ui/lists/widgets/ListaRighe.h"
#include "ui/shell/mdiDomo.h"
#include "ui/windows/widgets/SupportoElenchi.h"
#include "windows/Attivazione.h"
#include "windows/Condivise.h"
#include "windows/ImmaginiSelezione.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace stirpo {

namespace {


// The search page as the search engine reaches it: the hits are the rows of ListView1,
// each keeping its key as its row key.
class PaginaDomo : public PaginaRicerca {
public:
    explicit PaginaDomo(mdiDomo& d) : d_(d) {}
    QString TestoRicerca() const override { return d_.Text1[0]->text(); }
    bool OpzioneE() const override { return d_.Check2[0]->checkState() == Qt::Checked; }
    bool OpzioneNon() const override { return d_.Check2[1]->checkState() != Qt::Unchecked; }
    int NumeroColpi() const override { return d_.ListView1->NumeroRighe(); }
    Colpo ColpoInPosizione(int indice) const override {
        const ListaRighe* l = d_.ListView1;
        if (indice < 0 || indice >= l->NumeroRighe()) return {};
        return Colpo{l->Testo(indice, 0), l->Testo(indice, 1), l->Chiave(indice)};
    }
    void RimuoviPrimo() override { d_.ListView1->RimuoviRiga(0); }
    void SvuotaColpi() override { d_.ListView1->Svuota(); }
    // Each hit's texts go straight into the list's row, announced to the view together.
    void AggiungiColpi(const std::vector<Colpo>& colpi) override {
        ModelloElenco& modello = *d_.ListView1->Modello();
        for (const Colpo& c : colpi) modello.AccodaRiga(c.chiave, {c.testo, c.colonna2});
        modello.ChiudiLotto();
    }
    // Off while hits arrive, which then go to the end; on, the rows follow the sort
    // column and order that the column clicks chose.
    void OrdinamentoAutomatico(bool attivo) override { d_.ListView1->Modello()->Ordinamento(attivo); }
    void TitoloColonna(int colonna, const QString& titolo) override { d_.ListView1->ImpostaIntestazione(colonna - 1, titolo); }
    void Stato(const QString& testo) override {
        d_.StatoRicerca({});
        d_.Label1->setText(testo);
    }
    void StatoTradotto(const std::function<QString()>& componi) override { d_.StatoRicerca(componi); }
    void AggiornaBarraStato() override { d_.AggiornaBarraStato(); }

private:
    mdiDomo& d_;
};

// The number of hits a deletion would take: those with a tag key.
int ColpiConChiave(const ListaRighe* lista) {
    int n = 0;
    for (int i = 0; i < lista->NumeroRighe(); ++i) {
        const QString k = lista->Chiave(i);
        if (!k.isEmpty() && !k.endsWith(QLatin1Char('!'))) ++n;
    }
    return n;
}

}  // namespace

void mdiDomo::AbilitaControlliRicerca(bool Elenco, bool Escludi, bool Non, bool Testo, bool Opzione) {
    Command2[2]->setEnabled(Elenco);
    Command2[3]->setEnabled(Escludi);
    Check2[0]->setEnabled(ListView1->NumeroRighe() > 0 && Non);
    Check2[1]->setEnabled(Opzione);
    Text1[0]->setEnabled(Testo);
    // The box keeps the window colour while it takes text, the menu colour while not.
    QPalette p = Text1[0]->palette();
    p.setColor(QPalette::Base, Testo ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    Text1[0]->setPalette(p);
}

void mdiDomo::ImpostaTagCerca(const QString& tag) {
    if (!Text1.isEmpty() && Text1[0]) Text1[0]->setText(tag);
}

void mdiDomo::List1_Click() {
    const int k = List1->currentRow();
    const bool conRisultati = ListView1->NumeroRighe() > 0;
    if (const auto flag = FlagControlliRicerca(k, conRisultati)) AbilitaControlliRicerca((*flag)[0], (*flag)[1], (*flag)[2], (*flag)[3], (*flag)[4]);
    if (conRisultati) {
        if (!OpzioneERestaConRisultati(k)) {
            Check2[0]->setChecked(false);
            Check2[0]->setEnabled(false);
        }
        Command2[1]->setEnabled(!ListView1->Chiave(0).isEmpty());
    } else {
        Command2[1]->setEnabled(false);
        Check2[0]->setChecked(false);
        Check2[0]->setEnabled(false);
    }
}

void mdiDomo::Combo1_Click() {
    const QString scelto = Combo1->currentText();
    if (scelto.compare(ArchivioRicerca, Qt::CaseInsensitive) == 0) return;
    ArchivioRicerca = scelto;
    ArchivioCorrente = ArchivioRicerca;
    TipoFinestraAttiva = 4;
    ListView1->Svuota();
    StatoRicerca({});
    AggiornaBarraStato();
}

void mdiDomo::StatoRicerca(const std::function<QString()>& componi) {
    statoRicerca_ = componi;
    Label1->setText(componi ? componi() : QString());
}

void mdiDomo::Command2_Click(int Index) {
    TipoFinestraAttiva = 4;
    const int k = List1->currentRow();
    try {
        switch (Index) {
        case 0: {
            if (!RicercaPossibile(k, Text1[0]->text())) return;
            ImpostaAttesa(true);
            PaginaDomo pagina(*this);
            CercaEsegui(pagina, k < 0 ? kNessunTipo : k, false);
            ImpostaAttesa(false);
            List1_Click();
            break;
        }
        case 1: {
            const QString tag = Text1[0]->text().trimmed().toUpper();
            if (tag.isEmpty()) return;
            if (TagStrutturale(tag)) {
                Chiedi({.testo = 11, .icona = 2});
                return;
            }
            int risposta = 0;
            for (;;) {
                // The deletion cannot be undone: Enter answers no.
                risposta = Chiedi({.testo = 60, .icona = 3, .pulsanti = {6, 7, 11},
                                   .parametri = {QString::number(ColpiConChiave(ListView1))}, .predefinito = 1});
                if (risposta != 11) break;
                BackUpArchivioCorrente();
            }
            if (risposta != 6) return;
            ImpostaAttesa(true);
            MonitorMostra(VocStr(322), QString(), QString(), QString());
            PaginaDomo pagina(*this);
            CercaEsegui(pagina, k < 0 ? kNessunTipo : k, true);
            MonitorChiudi();
            ImpostaAttesa(false);
            List1_Click();
            break;
        }
        case 2:
            TagsDaMenu = true;
            ApriElencoDaMenu(TipoRecord::Tags, AzioneInAttesa{});
            break;
        case 3:
            ListView1->RimuoviRiga(ListView1->RigaCorrente());
            List1_Click();
            break;
        default:
            break;
        }
    } catch (const std::exception&) {
        // The handler ends; the busy state must not outlive it.
        ImpostaAttesa(false);
    }
}

void mdiDomo::ListView1_MouseDown(ListaRighe* lista, Qt::MouseButton pulsante) {
    if (pulsante == Qt::LeftButton) {
        if (lista->NumeroRighe() > 0) Timer1->start();
        else InfoRapidaPronta = false;
    } else {
        InfoRapidaPronta = false;
    }
}

void mdiDomo::Timer1_Timer() {
    InfoRapidaPronta = true;
    Timer1->stop();
}

void mdiDomo::ListView1_MouseUp(ListaRighe* lista, Qt::MouseButton pulsante) {
    // A release before the delay is a quick click.
    Timer1->stop();
    if (lista->NumeroRighe() == 0) return;
    const int riga = lista->RigaCorrente();
    const QString id = riga >= 0 ? lista->Testo(riga, 0) : QString();
    if (id.startsWith(QLatin1Char('I'), Qt::CaseInsensitive) && InfoRapidaPronta) {
        CambiaSelezione({.riga = id, .didascalia = NomeIndividuo(id)});
        ScriviPannello(3, id);
        MostraImmaginiSelezione();
        InfoRapidaPronta = false;
    }
    if (pulsante != Qt::RightButton || riga < 0) return;
    if (!BuonFile(ArchivioRicerca, false, true, true)) {
        Chiedi({.testo = 10, .icona = 2});
        return;
    }
    ArchivioCorrente = ArchivioRicerca;
    const QChar lettera = id.isEmpty() ? QChar() : id[0].toUpper();
    const bool individuo = lettera == QLatin1Char('I');
    const bool record = individuo || QStringLiteral("HCMFONRSEG").contains(lettera);
    for (int i = 1; i <= 3; ++i) Voce(QStringLiteral("mnuCerca"), i)->setEnabled(individuo);
    Voce(QStringLiteral("mnuCerca"), 4)->setEnabled(record);
    Menu(QStringLiteral("Cerca"))->popup(QCursor::pos());
}

void mdiDomo::ListView1_DblClick(ListaRighe* lista) {
    const int riga = lista->RigaCorrente();
    if (lista->NumeroRighe() == 0 || riga < 0) return;
    const QString id = lista->Testo(riga, 0);
    if (!id.startsWith(QLatin1Char('I'), Qt::CaseInsensitive)) return;
    CambiaSelezione({.riga = id, .didascalia = id});
    ScriviPannello(3, id);
    MostraImmaginiSelezione();
}

void mdiDomo::ListView1_ColumnClick(ListaRighe* lista, int colonna) {
    lista->Modello()->Ordinamento(true);
    OrdinaColonna(lista, colonna);
}

void mdiDomo::MostraImmaginiSelezione() {
    // The strip reads the archive open in the windows: a found person of another archive
    // has no pictures to show there.
    if (!ArchivioRicerca.isEmpty() && !StessoFile(ArchivioRicerca, ArchivioCorrente)) return;
    stirpo::MostraImmaginiSelezione();
}

}  // namespace stirpo
