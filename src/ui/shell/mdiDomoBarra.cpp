// The main toolbar GedT: its 29 buttons and drop-downs, their commands, and the timer
// that animates the last button.

#include "charts/RialzaImpostaStampa.h"
#include "platform/desktop/Processi.h"
#include "platform/presenter/Presenter.h"
#include "platform/registry/Registro.h"
#include "shell/AlberoArchivi.h"
#include "shell/ComandiMenu.h"
#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/Impostazioni.h"
#include "shell/InfoRapida.h"
#include "shell/MenuAlbero.h"
#include "store/Apertura.h"
#include "store/Archivio.h"
#include "store/CartelleDati.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "store/OperazioniFile.h"
#include "store/PercorsiCostruzione.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "ui/files/window/fmFiles.h"
#include "ui/reports/fmOggi.h"
#include "ui/shell/mdiDomo.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/Controlli.h"
#include "windows/Apertura.h"
#include "windows/Attivazione.h"
#include "windows/Condivise.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QSvgRenderer>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace stirpo {

namespace {

struct PulsanteDef {
    const char* chiave;       // "" for a separator
    int testo;                // tooltip text, 0 none
    int tipo;                 // record kind of a list button, -1 none
    const char* tag;          // its record tag
    const char* voce;         // tag of its drop-down entries, nullptr without one
    bool interruttore;        // a toggle button
};

// Buttons 1 to 29 by index (element 0 unused).
constexpr PulsanteDef kPulsanti[30] = {
    {"", 0, -1, nullptr, nullptr, false},
    {"NUOVO", 96, -1, nullptr, nullptr, false},
    {"COMMANDER", 654, -1, nullptr, nullptr, false},
    {"", 0, -1, nullptr, nullptr, false},
    {"INDIVIDUI", 245, 9, "INDI", "Individui", false},
    {"FAMIGLIE", 246, 10, "FAM", "Famiglie", false},
    {"GRUPPI", 255, 8, "_GROUP", "Gruppi", false},
    {"COLLEZIONI", 247, 0, "REPO", nullptr, false},
    {"SORGENTI", 248, 1, "SOUR", nullptr, false},
    {"NOTE", 249, 2, "NOTE", nullptr, false},
    {"OGGETTI", 250, 3, "OBJE", nullptr, false},
    {"EVENTI", 251, 4, "_HIST", "Eventi", false},
    {"INTESTAZIONI", 252, 5, "HEAD", nullptr, false},
    {"MITTENTI", 253, 6, "SUBM", nullptr, false},
    {"CONTENUTI", 254, 7, "SUBN", nullptr, false},
    {"TAGS", 736, -1, nullptr, nullptr, false},
    {"", 0, -1, nullptr, nullptr, false},
    {"STORIA", 318, -1, nullptr, nullptr, false},
    {"RELAZIONE", 126, -1, nullptr, nullptr, false},
    {"STAMPA", 159, -1, nullptr, nullptr, false},
    {"OPZIONI", 127, -1, nullptr, nullptr, false},
    {"", 0, -1, nullptr, nullptr, false},
    {"ARRANGIACASCATA", 453, -1, nullptr, nullptr, true},
    {"ARRANGIAVERTICALE", 454, -1, nullptr, nullptr, true},
    {"ARRANGIAORIZZONTALE", 455, -1, nullptr, nullptr, true},
    {"", 0, -1, nullptr, nullptr, false},
    {"INFO", 129, -1, nullptr, nullptr, true},
    {"TRADUZIONE", 2778, -1, nullptr, nullptr, false},
    {"", 0, -1, nullptr, nullptr, false},
    {"DONA", 0, -1, nullptr, nullptr, false},
};

bool uguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// The buttons that work on the current archive: the lists, the dictionary, the
// chronology and the report.
bool suArchivio(int i) {
    const QString chiave = QString::fromLatin1(kPulsanti[i].chiave);
    return kPulsanti[i].tipo >= 0 || uguale(chiave, "TAGS") || uguale(chiave, "STORIA") || uguale(chiave, "RELAZIONE");
}

int indiceDaChiave(const QString& chiave) {
    if (chiave.isEmpty()) return -1;
    for (int i = 1; i < 30; ++i)
        if (uguale(chiave, kPulsanti[i].chiave)) return i;
    return -1;
}

// The file of the translation tool beside the program.
QString fileTraduzione() { return QDir(CartellaEseguibile()).filePath(QStringLiteral("Verbario")); }

// The picture each button starts with: its own number, except the arrangement buttons 22
// to 24, whose numbers are the tree windows' icons (57 to 59 instead), and the donation
// button, whose picture the timer animates (53, 54, 56).
int immagineIniziale(int i) { return i >= 22 && i <= 24 ? i + 35 : i == 29 ? 53 : i; }

}  // namespace

QAction* mdiDomo::Pulsante(int indice) const {
    if (!GedT || indice < 1 || indice > 29) return nullptr;
    return GedT->findChild<QAction*>(QStringLiteral("GedT_%1").arg(indice), Qt::FindDirectChildrenOnly);
}

QString mdiDomo::ChiavePulsante(int indice) {
    return indice >= 1 && indice <= 29 ? QString::fromLatin1(kPulsanti[indice].chiave) : QString();
}

int mdiDomo::ImmaginePulsante(int indice) const { return immagini_.value(indice); }

void mdiDomo::ImpostaImmaginePulsante(int indice, int immagine) {
    QAction* a = Pulsante(indice);
    if (!a) return;
    immagini_[indice] = immagine;
    a->setIcon(ImmagineGedIL(immagine));
}

void mdiDomo::CreaBarra() {
    GedT = Nuovo<QToolBar>(this, QStringLiteral("GedT"));
    GedT->setMovable(false);
    GedT->setIconSize(QSize(24, 24));
    GedT->installEventFilter(this);
    addToolBar(Qt::TopToolBarArea, GedT);
    for (int i = 1; i < 30; ++i) {
        const PulsanteDef& d = kPulsanti[i];
        QAction* a = nullptr;
        if (!*d.chiave) {
            a = GedT->addSeparator();
        } else {
            a = new QAction(QString::fromLatin1(d.chiave), GedT);
            a->setCheckable(d.interruttore);
            const QString chiave = QString::fromLatin1(d.chiave);
            // A toggle button's state is the command's to set: the click's own flip is
            // taken back first.
            connect(a, &QAction::triggered, this, [this, a, chiave] {
                if (a->isCheckable()) a->setChecked(!a->isChecked());
                GedT_ButtonClick(chiave);
            });
            GedT->addAction(a);
            if (d.voce) {
                auto* menu = Nuovo<QMenu>(GedT, QStringLiteral("GedT_%1_menu").arg(i));
                const QString tag = QString::fromLatin1(d.voce);
                for (const char* voce : {"Archivio", "Nuovo"}) {
                    QAction* v = menu->addAction(QString::fromLatin1(voce));
                    v->setObjectName(QStringLiteral("GedT_%1_%2").arg(i).arg(QString::fromLatin1(voce)));
                    const QString k = QString::fromLatin1(voce);
                    connect(v, &QAction::triggered, this, [this, k, tag] { GedT_ButtonMenuClick(k, tag); });
                }
                if (auto* b = qobject_cast<QToolButton*>(GedT->widgetForAction(a))) {
                    b->setMenu(menu);
                    b->setPopupMode(QToolButton::MenuButtonPopup);
                }
            }
        }
        a->setParent(GedT);
        a->setObjectName(QStringLiteral("GedT_%1").arg(i));
        if (*d.chiave) ImpostaImmaginePulsante(i, immagineIniziale(i));
    }
    // The quick-information button mirrors the tick of Albero > "Informazioni rapide".
    const bool info = Voce(QStringLiteral("mnuAlberoItem"), 56)->isChecked();
    Pulsante(26)->setChecked(info);
    ImpostaImmaginePulsante(26, info ? 32 : 41);
    Pulsante(29)->setToolTip(QStringLiteral("Dona"));
    Pulsante(29)->setVisible(
        !registry::GetSetting(AppImpostazioni, SezioneGenerale, QStringLiteral("dona")).trimmed().isEmpty());
    // Nothing active yet to report on or to edit.
    Pulsante(18)->setEnabled(false);
    Pulsante(19)->setEnabled(false);

    Timer3 = new QTimer(this);
    Timer3->setInterval(500);
    connect(Timer3, &QTimer::timeout, this, &mdiDomo::Timer3_Timer);
    Timer3->start();
    // The hover timer Timer1 belongs to the side panel, created before the toolbar.
}

void mdiDomo::TraduciBarra() {
    for (int i = 1; i < 30; ++i)
        if (kPulsanti[i].testo) Pulsante(i)->setToolTip(VocStr(kPulsanti[i].testo));
    for (int i : {4, 5, 6, 11}) {
        if (auto* m = GedT->findChild<QMenu*>(QStringLiteral("GedT_%1_menu").arg(i))) {
            m->actions().value(0)->setText(VocStr(118));
            m->actions().value(1)->setText(VocStr(90));
        }
    }
    Check3->setText(VocStr(Picture3->isVisibleTo(Picture3->parentWidget()) ? 452 : 451));
}

bool mdiDomo::PulsantePremuto(int pulsante) const {
    const QAction* a = Pulsante(pulsante);
    return a && a->isChecked();
}

void mdiDomo::AbilitaPulsante(int pulsante, bool attivo) {
    if (QAction* a = Pulsante(pulsante)) a->setEnabled(attivo);
}

void mdiDomo::GedT_ButtonClick(const QString& chiave) {
    presenter().yield();
    // A button starts a command: the list it may open waits for a pick of its own.
    ImpostaAttesa(true);
    const int i = indiceDaChiave(chiave);
    bool nessuno = false;
    try {
        if (i < 0) {
        } else if (uguale(chiave, "NUOVO")) {
            if (NuovoArchivio(QString(), false, 0)) ArchivioNuovoCorrente();
        } else if (uguale(chiave, "COMMANDER")) {
            MostraFinestraFile(this);
        } else if (suArchivio(i)) {
            nessuno = NessunArchivio();
            if (!nessuno) ApriDaPulsante(i);
        } else if (uguale(chiave, "STAMPA")) {
            mnuStampaFn(1);
        } else if (uguale(chiave, "OPZIONI")) {
            MostraConServizio(Servizi().MostraOpzioni);
        } else if (i >= 22 && i <= 24) {
            // The click's own flip was taken back: the switch reverses the button itself.
            mnuFinestraItem_Click(i - 21);
        } else if (uguale(chiave, "INFO")) {
            QAction* spunta = Voce(QStringLiteral("mnuAlberoItem"), 56);
            const bool ora = spunta->isChecked();
            Pulsante(26)->setChecked(!ora);
            ImpostaImmaginePulsante(26, ora ? 41 : 32);
            spunta->setChecked(!ora);
        } else if (uguale(chiave, "TRADUZIONE")) {
            const QString file = fileTraduzione();
            if (BuonFile(file, false, false, true)) desktop::Start(file, {});
        } else if (uguale(chiave, "DONA")) {
            const QString indirizzo = registry::GetSetting(AppImpostazioni, SezioneGenerale, QStringLiteral("dona")).trimmed();
            if (!indirizzo.isEmpty()) desktop::Start(QStringLiteral("xdg-open"), {indirizzo});
        }
    } catch (const std::exception& e) {
        // Reported once; the window is never left disabled.
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("GedT_ButtonClick"), i);
    }
    ImpostaAttesa(false);
    if (nessuno) return;
    // A chart set-up waiting to come back after the click does so now.
    RialzaImpostaStampa();
}

void mdiDomo::ApriDaPulsante(int indice) {
    const PulsanteDef& d = kPulsanti[indice];
    const QString chiave = QString::fromLatin1(d.chiave);
    if (d.tipo >= 0) {
        ImpostaSelezioneSegueLista(1);
        CambiaSelezione({.tag = QString::fromLatin1(d.tag)});
        TipoFinestraAttiva = 0;
        ApriElencoDaMenu(TipoRecord::Tipo(d.tipo), AzioneInAttesa{});
    } else if (uguale(chiave, "TAGS")) {
        TagsDaMenu = true;
        ApriElencoDaMenu(TipoRecord::Tags, AzioneInAttesa{});
    } else if (uguale(chiave, "STORIA")) {
        if (!LavoroInCorso()) ApriCronologia(this);
    } else if (uguale(chiave, "RELAZIONE")) {
        RelazioneDaPulsante();
    }
}

void mdiDomo::RelazioneDaPulsante() {
    AlberoTag* albero = AlberoAttivo();
    // The compact report works on the root of an ancestors' or descendants' tree, the
    // relation window on the tree's first node.
    const bool compatta = albero && (albero->Vista() == 2 || albero->Vista() == 3);
    const QString id = !albero ? IdCorrente : compatta ? albero->TagPrimoNodo() : albero->TestoPrimoNodo();
    if (compatta) {
        // The compact report of the tree's root, in the tree's direction.
        TipoGrafico = 4;
        const quint8 linea = LineaAlbero;
        LineaAlbero = albero->Vista() == 2 ? 0 : 1;
        if (!ChiamaServizio(Servizi().ComandoGrafico, 61, id)) Avviso(9701, 1);
        LineaAlbero = linea;
    } else {
        MostraConServizio(Servizi().ApriFinestraRelazione, 11, QString());
        ChiamaServizio(Servizi().RelazioneLegami, id);
    }
}

void mdiDomo::GedT_ButtonMenuClick(const QString& chiave, const QString& tag) {
    if (NessunArchivio()) return;
    ImpostaAttesa(true);
    struct Voce {
        const char* tag;
        int tipo;
        const char* tagRecord;
        bool intero;
    };
    static constexpr Voce kVoci[] = {
        {"Eventi", 4, "_HIST", true}, {"Gruppi", 8, "_GROUP", false}, {"Individui", 9, "INDI", false}, {"Famiglie", 10, "FAM", false}};
    try {
        for (const Voce& v : kVoci) {
            if (!uguale(tag, v.tag)) continue;
            const QString tagRecord = QString::fromLatin1(v.tagRecord);
            if (uguale(chiave, "Archivio")) {
                // The list keeps the kind's tag as its caller's context.
                CambiaSelezione({.tag = tagRecord});
                ImpostaSelezioneSegueLista(1);
                TipoFinestraAttiva = 0;
                ApriElencoDaMenu(TipoRecord::Tipo(v.tipo), AzioneInAttesa{});
            } else if (uguale(chiave, "Nuovo")) {
                ImpostaTipoSelettore(quint8(v.tipo));
                ApriFinestraRecord(TipoRecord::Tipo(v.tipo), {.modo = ModoFinestra::Nuovo, .id = IdCorrente, .tag = tagRecord, .intero = v.intero});
            }
            break;
        }
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("GedT_ButtonMenuClick"), 0);
    }
    ImpostaAttesa(false);
}

void mdiDomo::Timer3_Timer() {
    ++ContaTic;
    if (ContaTic < 100) return;
    const int ora = ImmaginePulsante(29);
    ImpostaImmaginePulsante(29, ora == 53 ? 54 : ora == 54 ? 56 : 53);
    if (++ContaCambi >= 21) ContaTic = ContaCambi = 0;
}

}  // namespace stirpo
