// The main window's Finestra menu (arranging and closing the browsing windows) and its
// Internazionale menu (interface language, measuring unit, the translation tool).

#include "charts/SchedaIndividuo.h"
#include "dates/Condivise.h"
#include "dates/NomiDate.h"
#include "platform/desktop/Processi.h"
#include "platform/registry/Registro.h"
#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/Impostazioni.h"
#include "shell/Unita.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/Messaggi.h"
#include "store/OperazioniFile.h"
#include "ui/shell/mdiDomo.h"
#include "ui/windows/widgets/FinestraVista.h"
#include "ui/windows/widgets/Ritraducibile.h"
#include "windows/Attivazione.h"
#include "windows/Condivise.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>

namespace stirpo {

namespace {

constexpr int kModoSwitch[4] = {0, 0, 2, 1};                       // by entry 1 to 3
constexpr float kTwipUnita[4] = {567.0f, 56.7f, 1440.0f, 14.4f};   // entries 12 to 15

// Closes a browsing window as its own close box would: its unload handler frees its row.
void Scarica(QObject* finestra) {
    auto* w = dynamic_cast<QWidget*>(finestra);
    if (!w) return;
    for (QWidget* p = w; p; p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) {
            sub->close();
            return;
        }
    w->close();
}

template <typename W, typename C>
void ScaricaTutte(TabellaFinestre<W, C>& tabella, quint8 tipo) {
    if (tabella.aperta != 1) return;
    TipoFinestraAttiva = tipo;
    // The bound is read once: the windows' unload handlers free rows as they go.
    const int righe = tabella.Righe();
    for (int k = 0; k < righe; ++k)
        if (W* f = tabella.Finestra(k)) Scarica(dynamic_cast<QObject*>(f));
}


void Cascata(QMdiArea* mdiArea_) {
    // Each window three quarters of the area (never below 480 x 360 where the area allows),
    // one caption lower and to the right of the one before, starting again at the top
    // left when the next would leave the area: QMdiArea's own cascade shrinks every
    // window to its size hint, too small for a report or a tree.
    QList<QMdiSubWindow*> finestre;
    for (QMdiSubWindow* s : mdiArea_->subWindowList(QMdiArea::StackingOrder))
        if (s->isVisible() && !s->isMinimized()) finestre << s;
    if (finestre.isEmpty()) return;
    const QRect area = mdiArea_->viewport()->rect();
    const int l = std::min(area.width(), std::max(480, area.width() * 3 / 4));
    const int h = std::min(area.height(), std::max(360, area.height() * 3 / 4));
    const int passo = std::max(16, mdiArea_->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4);
    const int posti = std::max(1, std::min((area.width() - l) / passo, (area.height() - h) / passo) + 1);
    for (int i = 0; i < finestre.size(); ++i) {
        QMdiSubWindow* s = finestre[i];
        if (s->isMaximized()) s->showNormal();
        const int k = i % posti;
        s->setGeometry(k * passo, k * passo, l, h);
    }
}

}  // namespace

void mdiDomo::Affianca(bool orizzontali) {
    // QMdiArea tiles only one way, so both tilings are laid out here.
    QList<QMdiSubWindow*> finestre;
    for (QMdiSubWindow* s : mdiArea_->subWindowList())
        if (s->isVisible() && !s->isMinimized()) finestre << s;
    if (finestre.isEmpty()) return;
    const QRect area = mdiArea_->viewport()->rect();
    const int n = int(finestre.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* s = finestre[i];
        if (s->isMaximized()) s->showNormal();
        if (orizzontali) {
            const int h = area.height() / n;
            s->setGeometry(0, i * h, area.width(), i == n - 1 ? area.height() - i * h : h);
        } else {
            const int l = area.width() / n;
            s->setGeometry(i * l, 0, i == n - 1 ? area.width() - i * l : l, area.height());
        }
    }
}

void mdiDomo::ArrangiaFinestre() {
    switch (ModoDisposizione) {
    case 0: Cascata(mdiArea_); break;
    case 1: Affianca(true); break;
    case 2: Affianca(false); break;
    default: break;
    }
}

void mdiDomo::ElencaFinestre() {
    // The entries after "Finestre": one per open browsing window, the active one ticked.
    QMenu* menu = Menu(QStringLiteral("mnuFinestra"));
    QAction* dopo = Voce(QStringLiteral("mnuFinestraItem"), 7);
    if (!menu || !dopo) return;
    qDeleteAll(elencoFinestre_);
    elencoFinestre_.clear();
    // A closed nucleus window only hides, waiting for its row: it is not listed.
    QList<QMdiSubWindow*> finestre;
    for (QMdiSubWindow* s : mdiArea_->subWindowList())
        if (!s->isHidden()) finestre << s;
    for (int i = 0; i < finestre.size(); ++i) {
        QMdiSubWindow* s = finestre[i];
        auto* a = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(s->windowTitle()), menu);
        a->setCheckable(true);
        a->setChecked(s == mdiArea_->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, s] { mdiArea_->setActiveSubWindow(s); });
        menu->insertAction(dopo, a);
        elencoFinestre_ << a;
    }
}

void mdiDomo::mnuFinestraItem_Click(int Index) {
    try {
        if (Index >= 1 && Index <= 3) {
            // The switch's state is the pressed state of its toolbar button (22 to 24),
            // which this reverses; the entry's tick mirrors it. The other two go off.
            for (int j = 1; j <= 3; ++j) {
                if (j == Index) continue;
                if (QAction* altro = Pulsante(21 + j)) altro->setChecked(false);
                Voce(QStringLiteral("mnuFinestraItem"), j)->setChecked(false);
            }
            QAction* voce = Voce(QStringLiteral("mnuFinestraItem"), Index);
            QAction* pulsante = Pulsante(21 + Index);
            const bool acceso = pulsante ? !pulsante->isChecked() : !voce->isChecked();
            if (pulsante) pulsante->setChecked(acceso);
            DisposizioneInCorso = 1;
            if (acceso) {
                ModoDisposizione = quint8(kModoSwitch[Index]);
                ArrangiaFinestre();
                voce->setChecked(true);
            } else {
                voce->setChecked(false);
                // With no window open there is nothing to maximise; the mode is free all
                // the same and the resize handlers resume.
                ModoDisposizione = 4;
                if (QMdiSubWindow* s = mdiArea_->activeSubWindow()) s->showMaximized();
            }
            AggiornaFinestreAperte();
            DisposizioneInCorso = 0;
        } else if (Index == 4) {
            // Only the minimised windows move: they line up along the bottom edge.
            const QRect area = mdiArea_->viewport()->rect();
            int x = 0;
            for (QMdiSubWindow* s : mdiArea_->subWindowList()) {
                if (!s->isMinimized()) continue;
                s->move(x, area.height() - s->height());
                x += s->width();
            }
        } else if (Index == 8) {
            ScaricaTutte(FinestrePrincipali, 1);
            ScaricaTutte(FinestreAlbero, 2);
            ScaricaTutte(FinestreRelazione, 3);
            ScaricaTutte(Anteprime, 5);
            if (FinestraInfo) Scarica(dynamic_cast<QObject*>(FinestraInfo));
        }
    } catch (const std::exception& e) {
        DisposizioneInCorso = 0;
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("mnuFinestraItem_Click"), 0);
    }
}

void mdiDomo::RicostruisciAlbero() {
    const QString archivio = ArchivioCorrente;
    QString chiave;
    if (isVisible())
        if (const QTreeWidgetItem* n = TreeView1->currentItem()) chiave = n->data(0, Qt::UserRole).toString();
    AlberoGeneraleRiempi();
    QTreeWidgetItem* nodo = nullptr;
    if (!archivio.isEmpty()) {
        // The node of the real path, never of a lower-cased copy.
        nodo = NodoArchivio(archivio);
    } else if (!chiave.isEmpty()) {
        for (QTreeWidgetItemIterator it(TreeView1); *it && !nodo; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == chiave) nodo = *it;
    }
    if (nodo) {
        nodo->setExpanded(true);
        TreeView1->setCurrentItem(nodo);
    }
    ArchivioCorrente = archivio;
}

namespace {

// After a language change: the main window's bars and every open window and dialog in
// the new language.
void ritraduciAperte(mdiDomo* principale) {
    // The message box's captions are read again at its next showing.
    for (QString& t : TestiPulsanti) t.clear();
    DimenticaEtichetteSchede();
    // The qualifiers of the dates ("circa", "about") are read again in the new language.
    ParoleQualificatoriCaricate = false;
    principale->TraduciBarra();
    principale->TraduciTips();
    principale->AggiornaBarraStato();
    principale->ScriviPannello(8, NomeLinguaDate());
    const QList<QWidget*> finestre = QApplication::allWidgets();
    for (QWidget* w : finestre) {
        if (auto* r = dynamic_cast<Ritraducibile*>(w)) r->Ritraduci();
    }
}

}  // namespace

void mdiDomo::mnuLinguaItem_Click(int Index) {
    const QString matrice = QStringLiteral("mnuLinguaItem");
    try {
        if (Index == 1 || Index == 2) {
            // A view the user works in (nucleus, tag tree, report, chart preview) stays the
            // active window through the change: the archive tree built again does not take
            // its place, nor its menus.
            const bool inVista = TipoFinestraAttiva == 1 || TipoFinestraAttiva == 2 || TipoFinestraAttiva == 3 ||
                                 TipoFinestraAttiva == 5;
            Voce(matrice, Index)->setChecked(true);
            Voce(matrice, 3 - Index)->setChecked(false);
            const QString lingua = QString::number(Index);
            if (CodiceLingua->compare(lingua, Qt::CaseInsensitive) != 0) MenuTradotti = false;
            CodiceLingua = lingua;
            // The choice holds for the next start too, as the options dialog's does.
            SalvaImpostazione(SezioneGenerale, QStringLiteral("lin"));
            TraduciMenu();
            // The stored date locale stays; without one the language's own applies.
            const QString linca =
                registry::GetSetting(AppImpostazioni, SezioneGenerale, QStringLiteral("linca")).trimmed();
            CodiceLocale = !linca.isEmpty() ? linca : Index == 2 ? QStringLiteral("0809") : QStringLiteral("0410");
            RicostruisciAlbero();
            ritraduciAperte(this);
            if (inVista) FinestraVista::RiprendiAttivazione(mdiArea_, nullptr);
        } else if (Index < 1) {
            RicostruisciAlbero();
        } else if (Index >= 12 && Index <= 15) {
            QAction* voce = Voce(matrice, Index);
            if (voce->isChecked()) return;
            for (int j = 12; j <= 15; ++j) Voce(matrice, j)->setChecked(j == Index);
            ScriviPannello(7, QString(voce->text()).remove(QLatin1Char('&')));
            const float v = kTwipUnita[Index - 12];
            if (AnteprimeAperte == 1) {
                if (auto* riga = Anteprime.Voce(IndiceAnteprima); riga && riga->inUso) {
                    const float prima = riga->campi.twipPerUnita > 0 ? riga->campi.twipPerUnita : TwipPerUnita;
                    if (prima > 0) ScalaScorrimentoAnteprime(v / prima);
                    riga->campi.twipPerUnita = v;
                }
            }
            TwipPerUnita = v;
        } else if (Index == 17) {
            // The tool sits beside our own program, whatever the current folder is.
#ifdef Q_OS_WIN
            const QString nome = QStringLiteral("Verbario.exe");
#else
            const QString nome = QStringLiteral("Verbario");
#endif
            const QString percorso = QDir(QCoreApplication::applicationDirPath()).filePath(nome);
            if (BuonFile(percorso, false, false, true)) desktop::StartDetached(percorso, {});
        }
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("mnuLinguaItem_ClickError"), 0);
    }
}

}  // namespace stirpo
