// The group editor's member detail pane: the place, role, date and citations that belong
// to one membership, kept as rows under the member's _GPART row. The pane belongs to
// the member row it was filled for: its details are written under that member only.

#include "ui/editors/group/fmGroup.h"
#include "windows/Apertura.h"

#include "dates/Condivise.h"
#include "dates/Date.h"
#include "dates/MemoriaData.h"
#include "shell/CondivisePrincipale.h"
#include "shell/NomeTag.h"
#include "store/Apertura.h"
#include "store/Chiavi.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Messaggi.h"
#include "store/RigheTag.h"
#include "store/Transazioni.h"
#include "ui/windows/widgets/Collegamenti.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/ListaCollegamenti.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCatalogo.h"
#include "windows/CondiviseCollegamenti.h"
#include "windows/SalvataggioEditor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace stirpo {

namespace {

constexpr const char* kTagCitazione[] = {"SOUR", "OBJE", "NOTE"};
constexpr int kTipoCitazione[] = {1, 3, 2};      // the records each button links
constexpr int kTipoInLinea[] = {12, 3, 12};      // the editor of an inline citation

bool vuoto(const QString& t) { return t.trimmed().isEmpty(); }

// Parts of the pane's change table.
enum { kLuogo = 0, kData = 1, kRuolo = 2, kFonti = 3 };

}  // namespace

void fmGroup::CostruisciDettagli(QWidget* riquadro) {
    auto* g = new QGridLayout(riquadro);
    for (int i : {3, 4}) {
        auto* t = Nuovo<QLineEdit>(riquadro, QStringLiteral("Text1_%1").arg(i));
        t->setProperty("Tag", i == 3 ? QStringLiteral("PLAC") : QStringLiteral("ROLE"));
        Text1.insert(i, t);
        RegistraControllo(t);
        auto* l = Nuovo<QLabel>(riquadro, QStringLiteral("Label7_%1").arg(i - 3));
        l->setBuddy(t);
        Label7.insert(i - 3, l);
        const int parte = i == 3 ? kLuogo : kRuolo;
        connect(t, &QLineEdit::textChanged, this, [this, i, parte] {
            CambiDettagliGruppo[0][size_t(parte)] = 1;
            PrefissoCatalogo = Text1[i]->text().left(3);
        });
        g->addWidget(l, i - 3, 0);
        g->addWidget(t, i - 3, 1, 1, 2);
    }
    Command5 = Nuovo<QPushButton>(riquadro, QStringLiteral("Command5"));
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    Label8 = Nuovo<EtichettaSegnalata>(riquadro, QStringLiteral("Label8"));
    Label8->setFrameShape(QFrame::StyledPanel);
    connect(Label8, &EtichettaSegnalata::testoImpostato, this, [this] { CambiDettagliGruppo[0][kData] = 1; });
    RegistraControllo(Label8);
    g->addWidget(Command5, 2, 0);
    g->addWidget(Label8, 2, 1, 1, 2);
    auto* citazioni = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto* b = Nuovo<QPushButton>(riquadro, QStringLiteral("Command1_%1").arg(i));
        b->setProperty("Tag", QString::number(kTipoCitazione[i]));
        connect(b, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        Command1.insert(i, b);
        auto* l = Nuovo<ListaCollegamenti>(riquadro, QStringLiteral("List1_%1").arg(i));
        l->setProperty("Tag", QString::number(kTipoCitazione[i]));
        connect(l, &QListWidget::itemDoubleClicked, this, [this, i] { List1_DblClick(i); });
        List1_[size_t(i)] = l;
        auto* v = new QVBoxLayout;
        v->addWidget(b);
        v->addWidget(l);
        citazioni->addLayout(v);
    }
    g->addLayout(citazioni, 3, 0, 1, 3);
    g->setRowStretch(3, 1);
}

QListWidget* fmGroup::List1(int i) { return i >= 0 && i < 3 ? List1_[size_t(i)] : nullptr; }

QString fmGroup::VoceList1(int i) const {
    if (i < 0 || i > 2) return {};
    const QListWidgetItem* v = List1_[size_t(i)]->currentItem();
    return v ? v->text() : QString();
}

// ---- Dates -------------------------------------------------------------------------------------

void fmGroup::MemoriaDateGroup(bool Salva) {
    MemoriaData(DateGruppo[0], DateGruppo[1], DateGruppo[2], DateGruppo[3], Salva);
}

void fmGroup::ImpostaTestoData(int indice, const QString& testo) {
    if (indice == 0) Label8->setText(testo);
}

void fmGroup::Command5_Click() {
    // The dialog names the record whose date it is: the group.
    ApriDataDelRecord(CambiDettagliGruppo[1][kData]);
}

// ---- Filling and clearing -------------------------------------------------------------------------

void fmGroup::PulisciDettagliGruppo() {
    for (int i : {3, 4}) {
        Text1[i]->clear();
        Text1[i]->setEnabled(true);
    }
    Label8->setText(QString());
    {
        const RiempimentoLista riempimento;
        for (ListaCollegamenti* l : List1_) l->clear();
    }
    CambiDettagliGruppo = {};
    DateGruppo = {Variante::Null(), Variante::Null(), Variante::Null(), Variante()};
}

void fmGroup::RiempiDettagliGruppo(qint64 Chiave) {
    PulisciDettagliGruppo();
    Command5->setEnabled(true);
    for (const RigaRecord& riga : LeggiRigheSotto(Label5(), Chiave)) {
        const qint64 chiave = riga.chiave;
        const QString& tipo = riga.tipo;
        const QVariant& testo = riga.testo;
        const QVariant& nota = riga.nota;
        if (tipo == QLatin1String("PLAC") || tipo == QLatin1String("ROLE")) {
            const int parte = tipo == QLatin1String("PLAC") ? kLuogo : kRuolo;
            QLineEdit* t = Text1[parte == kLuogo ? 3 : 4];
            // A second row of the tag: the later one shows and cannot be changed here.
            if (CambiDettagliGruppo[1][size_t(parte)] != 0) t->setEnabled(false);
            t->setText(testo.isNull() ? QString() : testo.toString());
            CambiDettagliGruppo[1][size_t(parte)] = chiave;
        } else if (tipo == QLatin1String("DATE")) {
            DataTesto = Variante::DaDb(testo);
            DataData1 = Variante::DaDb(riga.data1);
            DataData2 = Variante::DaDb(riga.data2);
            DataScritta = Variante::DaDb(nota);
            if (CambiDettagliGruppo[1][kData] != 0) Command5->setEnabled(false);
            Label8->setText(ComponiDate(DataTesto, DataData1, DataData2, DataScritta));
            CambiDettagliGruppo[1][kData] = chiave;
            MemoriaDateGroup(true);
        } else {
            int i = -1;
            for (int c = 0; c < 3; ++c)
                if (tipo == QLatin1String(kTagCitazione[c])) i = c;
            if (i < 0) continue;
            // A row holding both a pointer and a text is neither kind: it is left alone.
            if (!testo.isNull() && !nota.isNull()) continue;
            ListaCollegamenti* l = List1_[size_t(i)];
            const QString voce = testo.isNull() ? QStringLiteral("(%1%2)").arg(QLatin1Char(kTagCitazione[i][0])).arg(l->count())
                                                : testo.toString();
            SelezionaVoce(l, stirpo::AggiungiVoce(l, voce, chiave));
        }
    }
    for (auto& f : CambiDettagliGruppo[0]) f = 0;
}

// ---- What the pane holds ----------------------------------------------------------------------------

bool fmGroup::PannelloCambiato() const {
    for (qint64 f : CambiDettagliGruppo[0])
        if (f != 0) return true;
    for (const ListaCollegamenti* l : List1_)
        for (int v = 0; v < l->count(); ++v)
            if (ItemData(l, v) == 0 || Spuntata(l, v)) return true;
    return false;
}

fmGroup::Pannello fmGroup::StatoPannello() const {
    Pannello p;
    p.luogo = Text1[3]->text();
    p.ruolo = Text1[4]->text();
    p.data = DateGruppo;
    p.testoData = Label8->text();
    for (int i = 0; i < 6; ++i) p.flag[size_t(i)] = CambiDettagliGruppo[0][size_t(i)];
    for (int c = 0; c < 3; ++c) {
        const ListaCollegamenti* l = List1_[size_t(c)];
        for (int v = 0; v < l->count(); ++v)
            if (ItemData(l, v) == 0 && !Spuntata(l, v)) p.citazioni[size_t(c)] << l->item(v)->text();
    }
    return p;
}

void fmGroup::MostraPannello(const Pannello& p) {
    PulisciDettagliGruppo();
    Text1[3]->setText(p.luogo);
    Text1[4]->setText(p.ruolo);
    Label8->setText(p.testoData);
    DateGruppo = p.data;
    for (int c = 0; c < 3; ++c)
        for (const QString& id : p.citazioni[size_t(c)]) SelezionaVoce(List1_[size_t(c)], stirpo::AggiungiVoce(List1_[size_t(c)], id, 0));
    for (int i = 0; i < 6; ++i) CambiDettagliGruppo[0][size_t(i)] = p.flag[size_t(i)];
}

// ---- Writing ----------------------------------------------------------------------------------------

// The SOUR rows written here are citations of the group: the source editor's citations
// pane lists them with the group as holder and edits their rows under the group's ID.
void fmGroup::SalvaDettagliGruppo(qint64 Chiave) {
    const QString id = Label5();
    auto& flag = CambiDettagliGruppo[0];
    auto& chiavi = CambiDettagliGruppo[1];
    {
        Variante padre{qlonglong(Chiave)};
        FermaSeAnnullato(RegistraScrittura(SalvaCampo(id, padre, flag[kLuogo] != 0, Text1[3]->text(), QStringLiteral("PLAC"), qint32(chiavi[kLuogo]))));
    }
    if (flag[kData] != 0) {
        const bool senzaData = DateGruppo[0].toString().isEmpty() || vuoto(Label8->text());
        // A blank date without a row writes nothing; with a row it deletes it.
        if (!(chiavi[kData] == 0 && senzaData)) {
            Variante padre{qlonglong(Chiave)};
            FermaSeAnnullato(RegistraScrittura(SalvaData(id, padre, 1, senzaData ? Variante() : DateGruppo[0], DateGruppo[1], DateGruppo[2],
                                       qint32(chiavi[kData]), DateGruppo[3])));
        }
    }
    {
        Variante padre{qlonglong(Chiave)};
        FermaSeAnnullato(RegistraScrittura(SalvaCampo(id, padre, flag[kRuolo] != 0, Text1[4]->text(), QStringLiteral("ROLE"), qint32(chiavi[kRuolo]))));
    }
    for (int c = 0; c < 3; ++c) {
        Variante padre{qlonglong(Chiave)};
        // The lists are emptied or filled anew after the write, so what it did to them
        // is not applied here.
        CambiElencoCollegamenti differiti;
        const EsitoElencoCollegamenti esito =
            SalvaElencoCollegamenti(*this, id, c, QString::fromLatin1(kTagCitazione[c]), padre, &differiti);
        flag[size_t(kFonti + c)] = esito.scritto;
        FermaSeAnnullato(esito.esito);
        if (esito.scritto != 0) RegistraModifica();
    }
    for (auto& f : flag) f = 0;
}

// Writes, inside the save, the details of the member the pane belongs to and of every
// member added in this window whose details wait for its key; a member ticked for
// deletion or gone from the archive gets none.
void fmGroup::ScriviDettagliMembri(const QString& id) {
    auto chiaveDi = [this](QTreeWidgetItem* r) -> qint64 {
        if (r->checkState(0) == Qt::Checked) return 0;
        const QString tag = r->data(0, Qt::UserRole).toString();
        return tag == QLatin1String("0") ? chiaviNuove_.value(r, 0) : tag.toLongLong();
    };
    const auto cambiPrima = CambiDettagliGruppo;
    if (membroDettagli_ && PannelloCambiato()) {
        const qint64 k = chiaveDi(membroDettagli_);
        if (k != 0 && ChiaveEsistente(id, k)) SalvaDettagliGruppo(k);
    }
    // The pane's flags stay as they were until the save stood.
    CambiDettagliGruppo = cambiPrima;
    for (auto it = inAttesa_.cbegin(); it != inAttesa_.cend(); ++it) {
        if (it.key() == membroDettagli_) continue;
        const qint64 k = chiaveDi(it.key());
        if (k == 0) continue;
        const Pannello& p = it.value();
        auto scrivi = [&](const QString& testo, const QString& tag) {
            Variante padre{qlonglong(k)};
            FermaSeAnnullato(RegistraScrittura(SalvaCampo(id, padre, true, testo, tag, 0)));
        };
        if (p.flag[kLuogo] != 0) scrivi(p.luogo, QStringLiteral("PLAC"));
        if (p.flag[kData] != 0 && !p.data[0].toString().isEmpty()) {
            Variante padre{qlonglong(k)};
            FermaSeAnnullato(RegistraScrittura(SalvaData(id, padre, 1, p.data[0], p.data[1], p.data[2], 0, p.data[3])));
        }
        if (p.flag[kRuolo] != 0) scrivi(p.ruolo, QStringLiteral("ROLE"));
        for (int c = 0; c < 3; ++c)
            for (const QString& citato : p.citazioni[size_t(c)]) scrivi(citato, QString::fromLatin1(kTagCitazione[c]));
    }
}

// ---- Following the members list ---------------------------------------------------------------------

void fmGroup::LasciaMembro() {
    QTreeWidgetItem* r = membroDettagli_;
    if (!r) return;
    if (r->data(0, Qt::UserRole).toString() == QLatin1String("0")) {
        // Not written yet: its details wait with its row for the save that writes it.
        if (PannelloCambiato()) inAttesa_.insert(r, StatoPannello());
        else inAttesa_.remove(r);
    }
}

bool fmGroup::SeguiMembro() {
    QTreeWidgetItem* r = ListView1_[0]->currentItem();
    if (!r || r == membroDettagli_) return true;
    QTreeWidgetItem* prima = membroDettagli_;
    if (prima && prima->data(0, Qt::UserRole).toString() != QLatin1String("0") && prima->checkState(0) != Qt::Checked &&
        PannelloCambiato()) {
        const QString id = Label5();
        const qint64 k = ChiaveDettagli;
        const auto cambiPrima = CambiDettagliGruppo;
        bool fatto = false;
        ScartaModifiche();
        try {
            fatto = InTransazioneAnnullabile([&] {
                if (!ChiaveEsistente(id, k)) return;  // the member went meanwhile: nothing to write under
                SalvaDettagliGruppo(k);
            });
        } catch (const std::exception& e) {
            ImpostaErrore(e);
            SegnalaErrore(QStringLiteral("SalvaDettagliGruppo"), 0);
        }
        if (fatto) ConfermaModifiche();
        else ScartaModifiche();
        // Saved or refused, the pane's save is a step done with: nothing waits on it.
        PassoConcluso(0);
        if (!fatto) {
            // The pane keeps the member and its edits.
            CambiDettagliGruppo = cambiPrima;
            ListView1_[0]->setCurrentItem(prima);
            return false;
        }
    }
    LasciaMembro();
    const QString tag = r->data(0, Qt::UserRole).toString();
    const qint64 k = tag.toLongLong();
    if (k != 0) {
        RiempiDettagliGruppo(k);
    } else {
        PulisciDettagliGruppo();
        Command5->setEnabled(true);
        if (inAttesa_.contains(r)) MostraPannello(inAttesa_.value(r));
    }
    membroDettagli_ = r;
    ChiaveDettagli = k;
    return true;
}

bool fmGroup::TabStrip2_BeforeClick() {
    if (ListView1_[0]->NumeroVoci() > 0) return true;
    Chiedi({.testo = 753});
    return false;
}

// ---- Citation buttons and lists ---------------------------------------------------------------------

void fmGroup::Command1_Click(int Index) {
    if (Index < 0 || Index > 2) return;
    QPushButton* b = Command1.value(Index);
    // The popup opens under the button, which sits two frames deep in the window.
    const quint8 azione = PopBut()(*this, b->mapToGlobal(QPoint(0, b->height())));
    if (SoloSottomenu == 1) {
        SoloSottomenu = 0;
        return;
    }
    // Citations belong to the member the pane shows; without one there is nowhere to put them.
    if (!membroDettagli_) return;
    ListaCollegamenti* l = List1_[size_t(Index)];
    const int v = VoceSelezionata(l);
    const QString voce = v >= 0 ? l->item(v)->text() : QString();
    const QString id = Label5();
    int tipo = kTipoCitazione[Index];
    // The group holds the inline citation row the action works on.
    QString titolare;
    auto inLinea = [&] {
        titolare = id;
        ChiaveCollegamento = Variante(qlonglong(ChiaveDettagli));
        TagCollegamento = QString::fromLatin1(kTagCitazione[Index]);
        tipo = kTipoInLinea[Index];
    };
    Variante chiave;   // the inline row OPEN works on
    if (azione == 3 && voce.startsWith(QLatin1Char('('))) {
        inLinea();
        InContesto = true;
        chiave = Variante(qlonglong(ItemData(l, v)));
        CambiaSelezione({.chiave = chiave});
    }
    bool salvato = true;
    if (azione == 10) {
        if (!ConfermaAzioneLegame(id)) return;
        InContesto = true;
        // The group is written whole, a member not written yet with it, so the citation
        // has a parent.
        salvato = SalvaDopoConferma([this] { return SalvaParziale(); }) && ChiaveDettagli != 0;
        inLinea();
    }
    if (salvato) {
        ImpostaSelezioneSegueLista(0);
        const EsitoFinestra esito = Riceve(NuovoCollegatoDaEditor(*this, quint8(tipo), azione, 0, Index, titolare, chiave));
        // The record picked from the archive joins the list, not written yet.
        if (azione == 2) AggiungiScelto(List1_[size_t(Index)], esito.scelto);
    }
    PassoConcluso(0);
    InContesto = false;
}

void fmGroup::List1_DblClick(int Index) {
    if (Index < 0 || Index > 2) return;
    ApriVoceElenco(List1_[size_t(Index)], {.tipo = kTipoCitazione[Index],
                                           .azione = 3,
                                           .tagInLinea = QString::fromLatin1(kTagCitazione[Index]),
                                           .tipoInLinea = kTipoInLinea[Index],
                                           .idInLinea = Label5(),
                                           .chiamante = TipoRecord::Group});
}

}  // namespace stirpo
