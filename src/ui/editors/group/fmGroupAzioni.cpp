// The group editor's two lists and their catalogues: the kinds a row can be, the enable
// rules of the toolbars and the popup, and the actions they start.

#include "ui/editors/group/fmGroup.h"
#include "windows/Apertura.h"

#include "dialogs/RegoleTag.h"
#include "editors/shared/VociTag.h"
#include "shell/CondivisePrincipale.h"
#include "store/Apertura.h"
#include "store/Chiavi.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Messaggi.h"
#include "store/Ricerche.h"
#include "store/Testi.h"
#include "store/TipiRecord.h"
#include "store/Transazioni.h"
#include "ui/windows/widgets/Collegamenti.h"
#include "ui/windows/widgets/MenuPopBut.h"
#include "ui/windows/widgets/SupportoElenchi.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCollegamenti.h"
#include "windows/DescrizioniVoci.h"
#include "windows/SalvataggioEditor.h"

#include <QAction>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

namespace stirpo {

namespace {

bool uguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// The kinds of the two catalogues: tag, icon, and in which catalogue they are offered.
struct VoceCatalogo {
    const char* tag;
    int icona;
    bool membri;
    bool eventi;
};
constexpr VoceCatalogo kCatalogo[] = {
    {"INDI", 6, true, false},   {"FAM", 7, true, false},   {"_GROUP", 31, true, true}, {"_HIST", 12, true, false},
    {"REPO", 8, true, false},   {"SOUR", 9, true, true},   {"NOTE", 10, true, true},   {"OBJE", 11, true, true},
    {"SUBM", 4, false, true},   {"EVEN", 22, false, true},
};

// The picture of "ARCHIVE" for the catalogue icon of the kind a pick will ask for; 0
// for an icon without one.
int immagineArchivio(int icona) {
    static const std::pair<int, int> tabella[] = {{6, 3},  {7, 11}, {31, 47}, {12, 2}, {22, 2},
                                                  {8, 9},  {9, 10}, {10, 4},  {11, 6}, {4, 34}};
    for (const auto& [i, p] : tabella)
        if (i == icona) return p;
    return 0;
}

bool evento(int icona) { return icona == 12 || icona == 22 || icona == 23; }

}  // namespace

// ---- The catalogues ------------------------------------------------------------------------------

void fmGroup::RiempiCatalogoGruppo() {
    for (const VoceTag& voce : LeggiDizionarioTag(ArchivioAperto(), CodiceLingua)) {
        const QString& tag = voce.TagId;
        for (const VoceCatalogo& v : kCatalogo) {
            if (tag != QLatin1String(v.tag)) continue;
            for (int L : {1, 2}) {
                if (!(L == 1 ? v.membri : v.eventi)) continue;
                ListaGruppo* c = Lista(L, 1);
                QTreeWidgetItem* r = c->NuovaRiga(voce.TagNome, v.icona, QString(), tag);
                r->setText(2, voce.TagDescr);
                c->addTopLevelItem(r);
            }
        }
    }
    // A catalogue starts on its first kind, as the list view selects it. Its kind's name and
    // tag are shown whole; the explanation takes what is left.
    for (int L : {1, 2}) {
        if (Lista(L, 1)->topLevelItemCount() > 0 && Lista(L, 1)->VoceSelezionata() < 0) Lista(L, 1)->SelezionaRiga(0);
        Lista(L, 1)->resizeColumnToContents(0);
        Lista(L, 1)->resizeColumnToContents(1);
    }
    AbilitaPulsantiGruppo(1);
    AbilitaPulsantiGruppo(2);
}

// ---- Enable rules --------------------------------------------------------------------------------

void fmGroup::ImpostaImmagineArchivio(int L, int iconaCatalogo) {
    const int p = immagineArchivio(iconaCatalogo);
    if (p == 0) return;
    QAction* a = PulsantiDi(L).value(QStringLiteral("ARCHIVE"));
    a->setIcon(ImmagineBarra(p));
    a->setProperty("Immagine", p);
}

void fmGroup::AbilitaPulsantiGruppo(int L) {
    if (L != 1) L = 2;
    ListaGruppo* lista = Lista(L, 0);
    ListaGruppo* catalogo = Lista(L, 1);
    QMap<QString, QAction*>& b = PulsantiDi(L);
    StatoPopup = VociPopBut{};
    StatoPopup.collega = false;
    for (const char* k : {"OPEN", "DELETE", "UNDELETE"}) b.value(QString::fromLatin1(k))->setEnabled(false);
    if (lista->NumeroVoci() > 0) {
        b.value(QStringLiteral("ARCHIVE"))->setEnabled(true);
        // A list with rows but none selected offers nothing that needs a row.
        const int v = lista->VoceSelezionata();
        if (v >= 0) {
            StatoPopup.apri = true;
            StatoPopup.elimina = !lista->RigaSpuntata(v);
            StatoPopup.annulla = !StatoPopup.elimina;
            b.value(QStringLiteral("OPEN"))->setEnabled(true);
            b.value(QStringLiteral("DELETE"))->setEnabled(StatoPopup.elimina);
            b.value(QStringLiteral("UNDELETE"))->setEnabled(StatoPopup.annulla);
        }
    }
    const int c = catalogo->VoceSelezionata();
    if (c >= 0) ImpostaImmagineArchivio(L, catalogo->Icona(c));
    if (L == 2) {
        const QString tag = c >= 0 ? catalogo->Colonna(c, 1) : QString();
        const bool inserisci = c >= 0 && !uguale(tag, "SUBM") && !uguale(tag, "_GROUP");
        b.value(QStringLiteral("EMBED"))->setEnabled(inserisci);
        StatoPopup.inserisci = inserisci;
    }
    if (TabStrip1->currentIndex() == 1 && TabStrip2->currentIndex() == 1) {
        StatoPopup.nuovo = false;
        StatoPopup.daArchivio = false;
        StatoPopup.apri = false;
        b.value(QStringLiteral("LINK"))->setEnabled(false);
        b.value(QStringLiteral("ARCHIVE"))->setEnabled(false);
    }
}

// ---- Actions ----------------------------------------------------------------------------------

void fmGroup::AzioneDaPulsanteGruppo(const QString& chiave, int L) {
    EseguiAzioneGruppo(L, AzioneDaPulsante(chiave).value_or(0));
    InContesto = false;
}

int fmGroup::AggiungiVoce(int L, const QString& testo, int icona, const QString& colonna2, const QString& tag) {
    ListaGruppo* l = Lista(L, 0);
    QTreeWidgetItem* r = l->NuovaRiga(testo, icona, tag, colonna2);
    r->setText(2, QStringLiteral("0"));
    r->setText(3, QStringLiteral("0"));
    l->addTopLevelItem(r);
    const int v = l->indexOfTopLevelItem(r);
    l->SelezionaRiga(v);
    return v;
}

void fmGroup::EseguiAzioneGruppo(int L, quint8 azione) {
    if (L != 1) L = 2;
    InContesto = false;
    TagCollegamento.clear();
    switch (azione) {
    case 11:
        AzioneNuovoCollegato(L);
        break;
    case 10:
        AzioneInLinea(L);
        break;
    case 2:
        AzioneDaArchivio(L);
        break;
    case 3:
        AzioneApri(L);
        break;
    case 4:
        AzioneElimina(L);
        break;
    case 5: {
        ListaGruppo* l = Lista(L, 0);
        const int v = l->VoceSelezionata();
        if (v >= 0) l->SpuntaRiga(v, false);
        AbilitaPulsantiGruppo(L);
        break;
    }
    default:
        break;
    }
}

void fmGroup::AzioneNuovoCollegato(int L) {
    ListaGruppo* catalogo = Lista(L, 1);
    const int c = catalogo->VoceSelezionata();
    if (c < 0) return;
    const int icona = catalogo->Icona(c);
    const QString tag = catalogo->Colonna(c, 1);
    int tipo;
    int iconaRiga = icona;
    QString colonna2 = tag;
    if (evento(icona)) {
        tipo = 4;
        ModoEvento = 5;
        if (!uguale(tag, "EVEN")) TagCollegamento = tag;
        iconaRiga = 12;
        colonna2 = QStringLiteral("_HIST");
    } else {
        tipo = TipoDaIcona(icona, tag);
    }
    const QString gruppo = Label5();
    const EsitoFinestra esito = ApriDaQui(TipoRecord::Tipo(tipo), {.modo = ModoFinestra::Nuovo, .id = gruppo, .tag = AperturaData().tag, .azione = 11, .chiamante = TipoRecord::Group});
    // Only a record the editor really wrote becomes a row: one closed by its close box
    // may hand back "done" without writing anything.
    const QString nuovo = esito.id;
    if (!esito.Salvato() || nuovo.isEmpty() || nuovo.compare(gruppo, Qt::CaseInsensitive) == 0 || !RecordEsistente(nuovo))
        return;
    const int v = AggiungiVoce(L, nuovo, iconaRiga, colonna2, QStringLiteral("0"));
    if (L == 2) ValiditaFonte(nuovo, 0, *Lista(2, 0), v);
}

void fmGroup::AzioneInLinea(int L) {
    ListaGruppo* catalogo = Lista(L, 1);
    const int c = catalogo->VoceSelezionata();
    if (c < 0) return;
    const int icona = catalogo->Icona(c);
    const QString tag = catalogo->Colonna(c, 1);
    const QString id = Label5();
    InContesto = true;
    if (!ConfermaAzioneLegame(id)) return;
    // The group is written first, as the question said, so that the new row has a record
    // to live in.
    const bool salvato = SalvaDopoConferma([this] { return SalvaParziale(); });
    if (!salvato) {
        InContesto = false;
        return;
    }
    ListaGruppo* lista = Lista(L, 0);
    if (icona != 12 && icona != 22 && icona != 23) {
        TagCollegamento = tag;
        ChiaveCollegamento = Variante(id);
        int tipo = 3;
        if (icona != 11) {
            InContesto = true;
            tipo = 12;
        }
        const EsitoFinestra esito =
            ApriDaQui(TipoRecord::Tipo(tipo), {.modo = ModoFinestra::NuovaRiga, .id = id, .tag = tag, .azione = 10, .chiamante = TipoRecord::Group});
        if (esito.Annullato()) return;
        const qint64 chiave = esito.chiave.toLongLong();
        if (chiave == 0 || !ChiaveEsistente(id, chiave)) return;
        const EtichettaInLinea e = ProssimaInLinea(TagCollegamento, ContatoreFonti, ContatoreNote, ContatoreOggetti);
        const int v = AggiungiVoce(L, e.testo, e.icona, TagCollegamento, QString::number(chiave));
        if (L == 2) ValiditaFonte(id, qint32(chiave), *lista, v);
    } else {
        ImponiEvento(false, true, 10);
        const EsitoFinestra esito = ApriDaQui(TipoRecord::Even, {.modo = ModoFinestra::Nuovo, .id = id, .tag = AperturaData().tag, .azione = 10, .chiamante = TipoRecord::Group});
        if (esito.Annullato() || !esito.Aggiorna()) return;
        const qint64 chiave = ChiaveRitorno.toLongLong();
        if (chiave == 0 || !ChiaveEsistente(id, chiave)) return;
        const int v = AggiungiVoce(L, catalogo->Testo(c), IconaTag(tag), tag, QString::number(chiave));
        if (L == 2) ValiditaFonte(id, qint32(chiave), *lista, v);
    }
    AbilitaPulsantiGruppo(L);
}

void fmGroup::AzioneDaArchivio(int L) {
    ListaGruppo* catalogo = Lista(L, 1);
    const int c = catalogo->VoceSelezionata();
    if (c >= 0) {
        const int icona = catalogo->Icona(c);
        int tipo;
        if (evento(icona)) {
            ModoEvento = 5;
            tipo = 4;
        } else {
            tipo = TipoDaIcona(icona, catalogo->Colonna(c, 1));
        }
        // The record the list hands back becomes a new row of this list, not written yet.
        const EsitoFinestra esito = Riceve(NuovoCollegatoDaEditor(*this, quint8(tipo), 2, 0, 2));
        AggiungiRigaScelta(*Lista(L, 0), catalogo, esito.scelto, tipo == TipoRecord::Even);
    }
    AbilitaPulsantiGruppo(L);
}

void fmGroup::AzioneApri(int L) {
    ListaGruppo* l = Lista(L, 0);
    const int v = l->VoceSelezionata();
    if (v < 0) return;
    const QString id = Label5();
    const int icona = l->Icona(v);
    const QString testo = l->Testo(v);
    const QString chiave = l->Tag(v);
    RigaDaAprire apri;
    if (icona == 12) {
        ModoEvento = 5;
        apri = {.tipo = TipoRecord::Even, .modo = ModoFinestra::Record, .id = testo};
    } else if (icona == 22 || icona == 23) {
        ImponiEvento(false, true, 3);
        apri = {.tipo = TipoRecord::Even, .modo = ModoFinestra::Campo, .id = id, .chiave = Variante(chiave.toLongLong())};
    } else if (icona == 4) {
        apri = {.tipo = TipoRecord::Subm, .modo = ModoFinestra::Record, .id = testo};
    } else {
        apri = ContestoRigaCollegata(testo, chiave.toLongLong(), l->Colonna(v, 1), id);
    }
    ApriDaQui(apri.tipo, {.modo = apri.modo, .id = apri.id, .tag = l->Colonna(v, 1), .chiave = apri.chiave, .azione = 3, .chiamante = TipoRecord::Group});
    // The citations under the row are counted in the group, whatever record the opened
    // editor left current.
    if (L == 2 && v < l->NumeroVoci() && !uguale(l->Colonna(v, 1), "_GROUP"))
        ValiditaFonte(id, qint32(chiave.toLongLong()), *l, v);
}

void fmGroup::TogliRiga(QTreeWidgetItem* r) {
    // The pane is emptied only when it showed the member that goes.
    if (r == membroDettagli_) {
        PulisciDettagliGruppo();
        membroDettagli_ = nullptr;
    }
    inAttesa_.remove(r);
    delete r;
}

void fmGroup::AzioneElimina(int L) {
    ListaGruppo* l = Lista(L, 0);
    const int v = l->VoceSelezionata();
    if (v >= 0) {
        if (l->Tag(v) == QLatin1String("0")) {
            TogliRiga(l->takeTopLevelItem(v));
            if (l->NumeroVoci() > 0) l->SelezionaRiga(l->NumeroVoci() - 1);
        } else {
            l->SpuntaRiga(v, true);
        }
    }
    AbilitaPulsantiGruppo(L);
}

// ---- Events of the list views -------------------------------------------------------------------

void fmGroup::ListView_DblClick(int n, int Index) {
    ApriVoceLista(this, Index, *Lista(n, 0), [this, n](quint8 azione) { EseguiAzioneGruppo(n, azione); });
}

void fmGroup::ListView_ItemClick(int n, int Index) {
    AbilitaPulsantiGruppo(n);
    if (Index == 1) {
        ListaGruppo* c = Lista(n, 1);
        const int v = c->VoceSelezionata();
        if (v >= 0) Text4[size_t(n - 1)]->setPlainText(NotaTag(c->Colonna(v, 1)));
        return;
    }
    ListaGruppo* l = Lista(n, 0);
    const int v = l->VoceSelezionata();
    if (v < 0) return;
    if (l->Colonna(v, 4).isEmpty()) l->ImpostaColonna(v, 4, DescriviVoce(*l, Label5()));
    if (n == 1 && TabStrip2->currentIndex() == 1) SeguiMembro();
}

void fmGroup::ListView_KeyDown(int n, int Index, int KeyCode) {
    if (KeyCode == Qt::Key_F7) {
        if (Index == 1) {
            ListaGruppo* c = Lista(n, 1);
            const int v = c->VoceSelezionata();
            if (v >= 0) Text4[size_t(n - 1)]->setPlainText(NotaTag(c->Colonna(v, 1)));
        } else {
            ListView_DblClick(n, 0);
        }
    } else if (KeyCode == Qt::Key_F8) {
        ListView_MouseUp(n, 0, Qt::RightButton);
    }
}

void fmGroup::ListView_MouseUp(int n, int, Qt::MouseButton Button) {
    if (Button == Qt::LeftButton) return;
    SoloSottomenu = 0;
    // The popup of the lists, at the pointer with the entries of StatoPopup.
    const quint8 azione = MostraMenuPopBut(QCursor::pos(), StatoPopup);
    if (SoloSottomenu == 1) {
        SoloSottomenu = 0;
        return;
    }
    EseguiAzioneGruppo(n, azione);
    InContesto = false;
}

void fmGroup::ListView_GotFocus() { Command2[2]->setEnabled(false); }

void fmGroup::AltroFuoco(QWidget* ora) {
    for (int L : {1, 2})
        for (int i : {0, 1})
            if (ora == Lista(L, i)) return ListView_GotFocus();
}

bool fmGroup::eventFilter(QObject* o, QEvent* e) {
    for (int L : {1, 2}) {
        for (int i : {0, 1}) {
            ListaGruppo* l = Lista(L, i);
            if (!l || (o != l && o != l->viewport())) continue;
            if (e->type() == QEvent::KeyPress && o == l) {
                const int k = static_cast<QKeyEvent*>(e)->key();
                if (k == Qt::Key_F7 || k == Qt::Key_F8) {
                    ListView_KeyDown(L, i, k);
                    return true;
                }
            } else if (e->type() == QEvent::KeyRelease && o == l) {
                // Moving through the rows with the keys clicks the row reached.
                const int k = static_cast<QKeyEvent*>(e)->key();
                if (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Home || k == Qt::Key_End ||
                    k == Qt::Key_PageUp || k == Qt::Key_PageDown)
                    ListView_ItemClick(L, i);
            } else if (e->type() == QEvent::MouseButtonRelease && o == l->viewport()) {
                const auto* m = static_cast<QMouseEvent*>(e);
                if (m->button() != Qt::LeftButton) {
                    ListView_MouseUp(L, i, m->button());
                    return true;
                }
            }
            return false;
        }
    }
    return EditorCornice::eventFilter(o, e);
}

}  // namespace stirpo
