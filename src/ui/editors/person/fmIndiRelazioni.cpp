// The individual editor's relation actions: parents, spouses and children linked,
// opened and unlinked through the main window's relation menu, then the three relatives
// lists filled again.
#include "editors/person/Condivise.h"
#include "store/Finestre.h"
#include "ui/editors/person/fmIndi.h"
#include "windows/Apertura.h"

#include "charts/SchedaIndividuo.h"
#include "lists/ElenchiRecord.h"
#include "shell/CondivisePrincipale.h"
#include "shell/Cronologia.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Famiglie.h"
#include "store/Messaggi.h"
#include "store/Servizi.h"
#include "store/TipiFinestre.h"
#include "ui/lists/widgets/ApriElenchi.h"
#include "ui/windows/widgets/MenuPopBut.h"
#include "ui/windows/widgets/SupportoElenchi.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCollegamenti.h"
#include "windows/RelazioniScelte.h"
#include "windows/SalvataggioEditor.h"
#include "windows/ScrittureContesto.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

namespace stirpo {

namespace {

enum Scelta : quint8 { kDaArchivio = 2, kApri = 3, kElimina = 4, kCollegaNuovo = 11 };

}  // namespace


void fmIndi::CollegaRelazioni() {
    for (int i = 0; i < 3; ++i) {
        connect(Command4[i], &QPushButton::clicked, this, [this, i] { Command4_Click(i); });
        ListaParenti* l = Lista2[i];
        l->viewport()->installEventFilter(this);
        l->installEventFilter(this);
        connect(l, &QTreeWidget::itemClicked, this, [this, i] { ListView2_ItemClick(i); });
        l->header()->setSectionsClickable(true);
        connect(l->header(), &QHeaderView::sectionClicked, this, [this, i](int c) { ListView2_ColumnClick(i, c); });
    }
}

bool fmIndi::FiltroParenti(QObject* o, QEvent* e) {
    for (int i = 0; i < 3; ++i) {
        ListaParenti* l = Lista2[i];
        if (o == l->viewport()) {
            if (e->type() == QEvent::MouseButtonDblClick) {
                // The row under the mouse is the selected one by now.
                QTimer::singleShot(0, this, [this, i] { ListView2_DblClick(i); });
                return false;
            }
            if (e->type() == QEvent::MouseButtonRelease) {
                auto* m = static_cast<QMouseEvent*>(e);
                if (m->button() == Qt::RightButton) {
                    if (QTreeWidgetItem* r = l->itemAt(m->position().toPoint())) l->setCurrentItem(r);
                    ListView2_MouseUp(i, m->button(), m->globalPosition().toPoint());
                    return true;
                }
            }
            return false;
        }
        if (o == l && e->type() == QEvent::KeyPress) {
            const int tasto = static_cast<QKeyEvent*>(e)->key();
            if (tasto == Qt::Key_F7 || tasto == Qt::Key_F8) {
                ListView2_KeyDown(i, tasto);
                return true;
            }
        }
    }
    return false;
}

// ---- The relation menu ----------------------------------------------------------------

fmIndi::EsitoParente fmIndi::MenuParenti(int Index, QPoint punto, bool daLista) {
    // A parent for a person seen from a family editor needs a family of the person.
    if (FormAttiva == Editor(TipoRecord::Fam) && Index == 0 &&
        Lista2[1]->NumeroVoci() == 0 && Lista2[2]->NumeroVoci() == 0) {
        Chiedi({.testo = 222});
        return EsitoParente::Nulla;
    }
    // A spouse or a child needs the person's sex; a parent does not.
    if (Index != 0 && Label7[1]->text().trimmed().isEmpty()) {
        Chiedi({.testo = 40, .icona = 2});
        return EsitoParente::Nulla;
    }
    auto senzaConiuge = [this] {
        const int v = Lista2[1]->VoceSelezionata();
        return Lista2[1]->NumeroVoci() > 0 && v >= 0 && Lista2[1]->Colonna(v, kConId).isEmpty();
    };
    const auto& menu = Servizi().MenuRelazioniPersona;
    const quint8 scelta = menu ? menu(*this, punto) : MostraMenuPopBut(punto, *this);
    // A family without a spouse has nobody to open.
    if (daLista && Index == 1 && scelta == kApri && senzaConiuge()) return EsitoParente::Nulla;
    if (SoloSottomenu == 1) {
        SoloSottomenu = 0;
        return EsitoParente::Nulla;
    }
    if (!daLista && Index == 1 && scelta == kApri && senzaConiuge()) return EsitoParente::Nulla;
    return EseguiSceltaIndi(scelta, Index);
}

fmIndi::EsitoParente fmIndi::Command4_Click(int Index) {
    Command4[Index]->setFocus(Qt::OtherFocusReason);
    SegnaControlloAttivo(Command4[Index]);
    const QPoint sotto = Command4[Index]->mapToGlobal(QPoint(0, Command4[Index]->height()));
    return MenuParenti(Index, sotto, false);
}

fmIndi::EsitoParente fmIndi::ListView2_MouseUp(int Index, Qt::MouseButton pulsante, QPoint punto) {
    if (pulsante != Qt::RightButton) return EsitoParente::Nulla;
    return MenuParenti(Index, punto, true);
}

void fmIndi::ListView2_DblClick(int Index) {
    ListaParenti* l = Lista2[Index];
    if (l->NumeroVoci() == 0) return;
    const int v = l->VoceSelezionata();
    if (Index == 1 && (v < 0 || l->Colonna(v, kConId).isEmpty())) {
        SoloSottomenu = 0;
        return;
    }
    EseguiSceltaIndi(kApri, Index);
}

void fmIndi::ListView2_KeyDown(int Index, int tasto) {
    if (tasto == Qt::Key_F7) ListView2_DblClick(Index);
    if (tasto == Qt::Key_F8) ListView2_MouseUp(Index, Qt::RightButton, Lista2[Index]->mapToGlobal(QPoint(100, 100)));
}

void fmIndi::ListView2_ItemClick(int Index) {
    ListaParenti* l = Lista2[Index];
    const int v = l->VoceSelezionata();
    if (Index == 0 || v < 0) return;
    const QString id = l->Colonna(v, 1);
    CambiaSelezione({.riga = id, .didascalia = l->Testo(v)});
    if (FinestraDomo) FinestraDomo->ScriviPannello(2, id);
    Text1->setPlainText(SchedaIndividuo(id, false, l->Testo(v), QString(), 0, 0, true, false));
    RegistraCronologia(id, QString());
}

void fmIndi::ListView2_ColumnClick(int Index, int colonna) { OrdinaColonna(Lista2[Index], colonna); }

// ---- The choices ----------------------------------------------------------------------

bool fmIndi::PersonaPresente() {
    if (RecordEsistente(Label5())) return true;
    // A list window above deleted the person: nothing is linked to an ID without a row.
    Chiedi({.testo = 9602, .icona = 2, .parametri = {Label5()}});
    return false;
}

void fmIndi::RiempiParenti() {
    RiempiConiugiIndi();
    RiempiGenitoriIndi();
    RiempiFigliIndi();
}

fmIndi::EsitoParente fmIndi::EseguiSceltaIndi(quint8 scelta, int lista) {
    // The choice is a step of its own: it starts afresh.
    PassoConcluso(0);
    IndiceParente = lista;
    const QString io = Label5();
    EsitoParente esito;
    switch (scelta) {
    case kCollegaNuovo:
        esito = CollegaParenteNuovo(lista, io);
        break;
    case kDaArchivio:
        esito = CollegaParenteScelto(lista, io);
        break;
    case kApri:
        ApriParente(lista);
        RiempiParenti();
        return EsitoParente::Nulla;
    case kElimina:
        esito = ScollegaParente(lista, io);
        break;
    default:
        RiempiParenti();
        return EsitoParente::Nulla;
    }
    if (esito != EsitoParente::Modificata) return esito;
    PersonaModificata = true;
    RiempiParenti();
    return esito;
}

fmIndi::EsitoParente fmIndi::CollegaParenteNuovo(int lista, const QString& io) {
    // The link is written with its own code, whatever a pick in the new person's editor
    // links.
    const quint8 codice = 34;
    ObbligaSesso = true;
    const EsitoFinestra nuovo = ApriDaQui(TipoRecord::Indi,
                                                 {.modo = ModoFinestra::Nuovo, .id = Label5(), .tag = QStringLiteral("INDI"), .chiamante = TipoRecord::Indi});
    ObbligaSesso = false;
    if (nuovo.Annullato() || !PersonaPresente()) return EsitoParente::Annullata;
    // The new relative's editor names the person it made.
    const QString& parente = nuovo.id;
    EsitoScrittura esito;
    if (lista == 0) {
        esito = AggiungiGenitore(parente, io, true, codice);
    } else if (lista == 1) {
        esito = AggiungiFiglio(io, parente, QString(), codice, ChiamanteRelazioni::Individuo);
    } else {
        esito = AggiungiGenitore(io, parente, true, codice);
    }
    return Rifiutata(esito) ? EsitoParente::Annullata : EsitoParente::Modificata;
}

fmIndi::EsitoParente fmIndi::CollegaParenteScelto(int lista, const QString& io) {
    // The list hands the person back: this editor writes the link itself.
    const LegameInAttesa legame{.codice = quint8(lista == 0 ? 30 : lista == 1 ? 14 : 34),
                                .selettore = quint8(lista == 0 ? 10 : 9),
                                .alChiamante = true};
    PreparaScelta(legame);
    // Only the person the list handed back is linked: a list left without a choice (Esc,
    // its close box) links nobody, whatever row was highlighted in it.
    const EsitoFinestra scelta = ChiediConServizio(Servizi().SceltaParente, EsitoFinestra{.annullato = 1}, legame);
    if (scelta.Annullato()) return EsitoParente::Annullata;
    const QString scelto = scelta.scelto;
    if (scelto.isEmpty() || !PersonaPresente()) return EsitoParente::Annullata;
    // The link the list was opened for comes back with its choice: a pick made meanwhile
    // in a window opened from the list leaves it as it was.
    const quint8 codice = scelta.scelta ? scelta.scelta->codice : legame.codice;
    EsitoScrittura esito;
    if (lista == 1) {
        esito = AggiungiFiglio(io, scelto, QString(), codice, ChiamanteRelazioni::Individuo);
    } else {
        // The person chosen is the parent (list 0) or the child (list 2); the chooser of
        // AggiungiGenitore lists the families of the parent.
        const QString genitore = lista == 0 ? scelto : io;
        const QString figlio = lista == 0 ? io : scelto;
        esito = AggiungiGenitore(genitore, figlio, true, codice);
    }
    if (!Rifiutata(esito)) return EsitoParente::Modificata;
    // The writer said why (its message); a step it took before refusing (a spouse joined
    // before the crossing of children) still shows in the lists.
    RiempiParenti();
    return EsitoParente::Annullata;
}

QString fmIndi::ParenteSelezionato(int lista) const {
    const ListaParenti* l = Lista2[size_t(lista)];
    const int v = l->VoceSelezionata();
    if (v < 0) return {};
    return l->Colonna(v, lista == 0 ? kGenFamiglia : 1);
}

void fmIndi::ApriParente(int lista) {
    if (lista == 0) {
        ApriDaQui(TipoRecord::Fam, {.modo = ModoFinestra::Record, .id = ParenteSelezionato(lista), .tag = QStringLiteral("FAM"), .azione = kApri, .chiamante = TipoRecord::Indi});
    } else {
        ApriDaQui(TipoRecord::Indi, {.id = ParenteSelezionato(lista), .tag = QStringLiteral("INDI"), .azione = kApri, .chiamante = TipoRecord::Indi});
    }
}

fmIndi::EsitoParente fmIndi::ScollegaParente(int lista, const QString& io) {
    ListaParenti* l = Lista2[lista];
    const int v = l->VoceSelezionata();
    if (v < 0) return EsitoParente::Nulla;
    QString fam = l->Colonna(v, 2);
    QString membro = l->Colonna(v, 1);
    // The one question is the unlink's own, asked once the person who leaves is known
    // (the chooser may name a child instead of the spouse): it names that person and the
    // family in words.
    RelazioneScelta figlioScelto;
    if (lista == 1) {
        figlioScelto = ScegliRelazione(
            io, {.chiamante = ChiamanteRelazioni::Individuo, .famiglia = fam});
        if (figlioScelto.annullata) return EsitoParente::Annullata;
    }
    if (!PersonaPresente()) return EsitoParente::Annullata;
    // The role the person leaves the family in goes to the unlink as its argument.
    EsitoScrittura esito;
    if (lista == 0) {
        QString persona = io;
        esito = ScollegaDaFamiglia(io, fam, persona, QStringLiteral("FAM"), true, 0);
    } else if (lista == 2) {
        esito = ScollegaDaFamiglia(io, fam, membro, QStringLiteral("CHIL"), true, 0);
    } else if (figlioScelto.opzione == 1) {
        // The chooser answered with a child of the family, who leaves it instead.
        QString figlio = figlioScelto.id;
        esito = ScollegaDaFamiglia(io, fam, figlio, QStringLiteral("CHIL"), true, 0);
    } else {
        const bool maschio = Label7[1]->text().compare(QLatin1String("M"), Qt::CaseInsensitive) == 0;
        const QString ruolo = membro.isEmpty() ? QStringLiteral("FAM") : maschio ? QStringLiteral("WIFE") : QStringLiteral("HUSB");
        QString persona = membro.isEmpty() ? io : membro;
        esito = ScollegaDaFamiglia(io, fam, persona, ruolo, true, 0);
    }
    // The question declined: nothing changed.
    return Rifiutata(esito) ? EsitoParente::Annullata : EsitoParente::Modificata;
}

}  // namespace stirpo
