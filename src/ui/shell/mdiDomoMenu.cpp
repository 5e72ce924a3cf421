// The main window's menu tree with its design state and text numbers, and the passes
// that caption menus, side panel and status bar in the interface language.

#include "dates/Condivise.h"
#include "dates/NomiDate.h"
#include "shell/Condivise.h"
#include "shell/TraduzioneQt.h"
#include "shell/Unita.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/Finestre.h"
#include "store/RiempiLingue.h"
#include "store/Testi.h"
#include "ui/lists/fmSelHORS.h"
#include "ui/shell/mdiDomo.h"
#include "ui/windows/widgets/Controlli.h"
#include "windows/Condivise.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

namespace stirpo {

namespace {

enum Stato : int {
    Nessuno = 0,
    Separatore = 1,
    Disabilitata = 2,
    Spuntata = 4,      // ticked at design
    Nascosta = 8,
    ConE = 16,         // caption "&" followed by the text
    Spuntabile = 32,   // carries a tick
};

struct MenuDef {
    const char* nome;
    const char* didascalia;
    int testo;
    int stato;
    const char* matrice;   // the control array of its entries
    bool barra;            // in the menu bar (else a popup)
};

// Top level of the menu bar and the popups.
constexpr MenuDef kMenu[] = {
    {"mnuArchivio", "&File", 41, Nessuno, "mnuArchivioItem", true},
    {"mnuAlbero", "A&lbero", 42, Disabilitata, "mnuAlberoItem", true},
    {"mnuVisualizza", "&Visualizza", 655, ConE, "mnuVisualizzaItem", true},
    {"mnuFinestra", "F&inestra", 43, Disabilitata, "mnuFinestraItem", true},
    {"mnuStampa", "&Programmi ausiliari", 44, Nessuno, "mnuStampaItem", true},
    {"mnuFuoco", "F&uoco", 46, Disabilitata, "mnuFuocoItem", true},
    {"mnuCalendario", "&Calendario", 47, ConE, "mnuCalendarioItem", true},
    {"mnuLingua", "&Internazionale", 48, Nessuno, "mnuLinguaItem", true},
    {"mnuAiuto", "&Aiuto", 49, ConE, "mnuAiutoItem", true},
    {"Cerca", "Cerca", 50, Nascosta, "mnuCerca", false},
    {"mnuSeleziona", "&Seleziona", 51, Nascosta, "mnuSelezionaItem", false},
    {"mnuPopBut", "PopBut", 0, Nascosta, "mnuPopButItem", false},
    {"mnuPopIns", "PopIns", 0, Nascosta, "mnuPopInsItem", false},
};

struct VoceDef {
    const char* matrice;
    int indice;
    const char* didascalia;
    int testo;             // 0: the design caption stays
    int stato;
    const char* sottomenu; // the control array this entry opens, or nullptr
};

constexpr int S = Separatore;
constexpr int K = Spuntabile;
constexpr int KC = Spuntabile | Spuntata;

// Every entry, in menu order; an index missing here does not exist.
constexpr VoceDef kVoci[] = {
    {"mnuArchivioItem", 1, "Apri archivio parziale", 95, 0, nullptr},
    {"mnuArchivioItem", 2, "Nuovo archivio", 96, 0, nullptr},
    {"mnuArchivioItem", 3, "Elimina archivio", 97, 0, nullptr},
    {"mnuArchivioItem", 4, "Compatta e ripara archivio", 98, 0, nullptr},
    {"mnuArchivioItem", 5, "Clona archivio", 99, 0, nullptr},
    {"mnuArchivioItem", 6, "Imposta come predefinito", 100, 0, nullptr},
    {"mnuArchivioItem", 7, "Aggiorna archivi", 112, 0, nullptr},
    {"mnuArchivioItem", 8, "Back Up", 101, 0, "mnuArchivioItemTer"},
    {"mnuArchivioItem", 9, "Recupera", 102, 0, "mnuArchivioItemBis"},
    {"mnuArchivioItem", 10, "-", 0, S, nullptr},
    {"mnuArchivioItem", 11, "Radicario (Rdb)", 0, 0, "mnuArchivioItem4"},
    {"mnuArchivioItem", 12, "GEDCOM (Ged)", 0, 0, "mnuArchivioItem5"},
    {"mnuArchivioItem", 13, "-", 0, S, nullptr},
    {"mnuArchivioItem", 14, "Nuova cartella", 106, 0, nullptr},
    {"mnuArchivioItem", 15, "Elimina cartella", 107, 0, nullptr},
    {"mnuArchivioItem", 16, "Percorso Oggetti", 825, 0, nullptr},
    {"mnuArchivioItem", 17, "-", 0, S, nullptr},
    {"mnuArchivioItem", 18, "Cronologia", 318, 0, nullptr},
    {"mnuArchivioItem", 19, "Relazione completa", 110, 0, nullptr},
    {"mnuArchivioItem", 20, "-", 0, S, nullptr},
    {"mnuArchivioItem", 23, "Chiudi Radicario", 113, 0, nullptr},
    {"mnuArchivioItemTer", 40, "Archivio", 118, 0, nullptr},
    {"mnuArchivioItemTer", 41, "Oggetti", 117, 0, nullptr},
    {"mnuArchivioItemBis", 30, "Back up", 114, 0, nullptr},
    {"mnuArchivioItemBis", 31, "Eliminato", 115, 0, nullptr},
    {"mnuArchivioItemBis", 32, "Compresso", 116, 0, nullptr},
    {"mnuArchivioItemBis", 33, "Oggetti", 117, 0, nullptr},
    {"mnuArchivioItem4", 1, "Importa", 103, 0, nullptr},
    {"mnuArchivioItem4", 2, "Esporta", 104, 0, nullptr},
    {"mnuArchivioItem4", 3, "Controlla", 105, 0, nullptr},
    {"mnuArchivioItem5", 1, "Importa", 103, 0, nullptr},
    {"mnuArchivioItem5", 2, "Esporta", 104, 0, nullptr},
    {"mnuArchivioItem5", 3, "Controlla", 105, 0, nullptr},

    {"mnuAlberoItem", 1, "Nucleo", 119, 0, nullptr},
    {"mnuAlberoItem", 2, "Ascendente", 120, 0, nullptr},
    {"mnuAlberoItem", 3, "Discendente", 121, 0, nullptr},
    {"mnuAlberoItem", 4, "Informazioni", 122, 0, nullptr},
    {"mnuAlberoItem", 5, "-", 0, S, nullptr},
    {"mnuAlberoItem", 6, "Nuovo", 123, 0, "mnuAlberoItemBis"},
    {"mnuAlberoItem", 7, "Apri/modifica", 92, 0, nullptr},
    {"mnuAlberoItem", 8, "Elimina", 125, 0, nullptr},
    {"mnuAlberoItem", 9, "Muovi", 347, 0, nullptr},
    {"mnuAlberoItem", 49, "-", 0, S, nullptr},
    {"mnuAlberoItem", 50, "Relazione", 126, 0, nullptr},
    {"mnuAlberoItem", 51, "-", 0, S, nullptr},
    {"mnuAlberoItem", 52, "Opzioni", 127, 0, nullptr},
    {"mnuAlberoItem", 53, "-", 0, S, nullptr},
    {"mnuAlberoItem", 54, "Segnalibro", 128, 0, nullptr},
    {"mnuAlberoItem", 55, "Stampa nell'albero", 622, 0, nullptr},
    {"mnuAlberoItem", 56, "Informazioni rapide", 129, KC, nullptr},
    {"mnuAlberoItem", 57, "Anteprima e stampa", 45, 0, "mnuAlberoItemQuater"},
    {"mnuAlberoItemBis", 9, "Definisci", 130, 0, nullptr},
    {"mnuAlberoItemBis", 10, "In contesto", 131, 0, nullptr},
    {"mnuAlberoItemBis", 11, "Collegamento a", 132, 0, "mnuAlberoItemTer"},
    {"mnuAlberoItemTer", 12, "Singolo genitore da figlio", 133, 0, "mnuAlberoItem4"},
    {"mnuAlberoItemTer", 13, "Figlio da singolo genitore", 134, 0, "mnuAlberoItem5"},
    {"mnuAlberoItemTer", 14, "Coniuge", 135, 0, nullptr},
    {"mnuAlberoItemTer", 15, "Famiglia genitori da figlio", 136, 0, "mnuAlberoItem6"},
    {"mnuAlberoItemTer", 16, "Figlio da famiglia genitori", 137, 0, "mnuAlberoItem7"},
    {"mnuAlberoItemTer", 17, "Individuo", 138, 0, "mnuAlberoItem8"},
    {"mnuAlberoItemTer", 18, "Nota", 139, 0, nullptr},
    {"mnuAlberoItemTer", 19, "Oggetto", 140, 0, nullptr},
    {"mnuAlberoItemTer", 20, "Sorgente/riferimento", 141, 0, nullptr},
    {"mnuAlberoItemTer", 21, "Collezione/archivio", 142, 0, nullptr},
    {"mnuAlberoItemTer", 22, "Mittente", 143, 0, nullptr},
    {"mnuAlberoItemTer", 23, "Descrizione contenuto", 144, 0, nullptr},
    {"mnuAlberoItemTer", 24, "Evento", 618, 0, nullptr},
    {"mnuAlberoItemTer", 25, "Gruppo", 738, 0, "mnuAlberoItem10"},
    {"mnuAlberoItem4", 30, "Naturale", 145, 0, nullptr},
    {"mnuAlberoItem4", 31, "Adozione", 146, 0, nullptr},
    {"mnuAlberoItem4", 32, "Affidamento", 147, 0, nullptr},
    {"mnuAlberoItem4", 33, "Sigillo LDS", 148, 0, nullptr},
    {"mnuAlberoItem5", 34, "Naturale", 145, 0, nullptr},
    {"mnuAlberoItem5", 35, "Adozione", 146, 0, nullptr},
    {"mnuAlberoItem5", 36, "Affidamento", 147, 0, nullptr},
    {"mnuAlberoItem5", 37, "Sigillo LDS", 148, 0, nullptr},
    {"mnuAlberoItem6", 38, "Naturale", 145, 0, nullptr},
    {"mnuAlberoItem6", 39, "Adozione", 146, 0, nullptr},
    {"mnuAlberoItem6", 40, "Affidamento", 147, 0, nullptr},
    {"mnuAlberoItem6", 41, "Sigillo LDS", 148, 0, nullptr},
    {"mnuAlberoItem7", 42, "Naturale", 145, 0, nullptr},
    {"mnuAlberoItem7", 43, "Adozione", 146, 0, nullptr},
    {"mnuAlberoItem7", 44, "Affidamento", 147, 0, nullptr},
    {"mnuAlberoItem7", 45, "Sigillo LDS", 148, 0, nullptr},
    {"mnuAlberoItem8", 46, "Associazione", 149, 0, nullptr},
    {"mnuAlberoItem8", 47, "Alias", 150, 0, nullptr},
    {"mnuAlberoItem8", 48, "Cercare antenati", 151, 0, nullptr},
    {"mnuAlberoItem8", 49, "Cercare discendenti", 152, 0, nullptr},
    {"mnuAlberoItem10", 94, "Inserisci in", 555, 0, nullptr},
    {"mnuAlberoItem10", 95, "Collega", 132, 0, nullptr},
    {"mnuAlberoItemQuater", 60, "Impostazioni", 166, 0, nullptr},
    {"mnuAlberoItemQuater", 62, "Stampa", 168, 0, nullptr},
    {"mnuAlberoItemQuater", 64, "-", 0, S, nullptr},
    {"mnuAlberoItemQuater", 65, "Zoom 100%", 169, 0, nullptr},
    {"mnuAlberoItemQuater", 66, "Zoom 50%", 170, 0, nullptr},
    {"mnuAlberoItemQuater", 67, "Zoom 25%", 171, 0, nullptr},

    {"mnuVisualizzaItem", 1, "Pannelli", 111, KC, nullptr},
    {"mnuVisualizzaItem", 2, "-", 0, S, nullptr},
    {"mnuVisualizzaItem", 3, "Archivi", 303, KC, nullptr},
    {"mnuVisualizzaItem", 4, "Cerca", 108, K, nullptr},
    {"mnuVisualizzaItem", 5, "Dati recenti", 450, K, nullptr},
    {"mnuVisualizzaItem", 6, "-", 0, S, nullptr},
    {"mnuVisualizzaItem", 7, "Barra dei comandi", 656, KC, nullptr},
    {"mnuVisualizzaItem", 8, "Barra di stato", 658, KC, nullptr},

    {"mnuFinestraItem", 1, "Cascata", 153, K, nullptr},
    {"mnuFinestraItem", 2, "Verticale", 154, K, nullptr},
    {"mnuFinestraItem", 3, "Orizzontale", 155, K, nullptr},
    {"mnuFinestraItem", 4, "Sistema le icone", 156, 0, nullptr},
    {"mnuFinestraItem", 5, "-", 0, S, nullptr},
    {"mnuFinestraItem", 6, "Finestre", 157, 0, nullptr},
    {"mnuFinestraItem", 7, "-", 0, S, nullptr},
    {"mnuFinestraItem", 8, "Chiudi tutte", 158, 0, nullptr},

    {"mnuStampaItem", 1, "Elabora testo attivo", 159, Disabilitata, nullptr},
    {"mnuStampaItem", 2, "-", 0, S, nullptr},
    {"mnuStampaItem", 3, "Elaboratore testo 1", 160, 0, nullptr},
    {"mnuStampaItem", 4, "Elaboratore testo 2", 161, 0, nullptr},
    {"mnuStampaItem", 5, "-", 0, S, nullptr},
    {"mnuStampaItem", 6, "Elaboratore grafico 1", 162, 0, nullptr},
    {"mnuStampaItem", 7, "Elaboratore grafico 2", 163, 0, nullptr},
    {"mnuStampaItem", 8, "-", 0, S, nullptr},
    {"mnuStampaItem", 9, "Elaboratore multimediale 1", 164, 0, nullptr},
    {"mnuStampaItem", 10, "Elaboratore multimediale 2", 165, 0, nullptr},

    {"mnuFuocoItem", 1, "Pannello", 172, 0, nullptr},
    {"mnuFuocoItem", 2, "Finestra", 173, 0, nullptr},

    {"mnuCalendarioItem", 1, "Gregoriano (Anno Domini)", 174, KC, nullptr},
    {"mnuCalendarioItem", 2, "Giuliano (Anno Domini)", 175, K, nullptr},
    {"mnuCalendarioItem", 3, "Islamico (Anno Hegirae)", 176, K, nullptr},
    {"mnuCalendarioItem", 4, "Ebraico (Anno Mundi)", 177, K, nullptr},
    {"mnuCalendarioItem", 5, "Francese rivoluzionario", 178, K, nullptr},
    {"mnuCalendarioItem", 6, "Romano Giuliano", 179, K, nullptr},
    {"mnuCalendarioItem", 7, "-", 0, S, nullptr},
    {"mnuCalendarioItem", 8, "Lingua", 488, 0, "mnuCalendarioItemBis"},
    {"mnuCalendarioItemBis", 18, "Default", 48, K, nullptr},
    {"mnuCalendarioItemBis", 19, "Seleziona", 51, 0, "mnuCalendarioItemTer"},

    {"mnuLinguaItem", 1, "1", 180, K | Nascosta, nullptr},
    {"mnuLinguaItem", 2, "2", 181, K | Nascosta, nullptr},
    {"mnuLinguaItem", 3, "3", 0, K | Nascosta, nullptr},
    {"mnuLinguaItem", 4, "4", 0, K | Nascosta, nullptr},
    {"mnuLinguaItem", 5, "5", 0, K | Nascosta, nullptr},
    {"mnuLinguaItem", 6, "6", 0, K | Nascosta, nullptr},
    {"mnuLinguaItem", 7, "7", 0, K | Nascosta, nullptr},
    {"mnuLinguaItem", 8, "8", 0, K | Nascosta, nullptr},
    {"mnuLinguaItem", 9, "9", 0, K | Nascosta, nullptr},
    {"mnuLinguaItem", 10, "10", 0, K | Nascosta, nullptr},
    {"mnuLinguaItem", 11, "-", 0, S, nullptr},
    {"mnuLinguaItem", 12, "centimetri", 182, K, nullptr},
    {"mnuLinguaItem", 13, "millimetri", 183, KC, nullptr},
    {"mnuLinguaItem", 14, "pollici", 184, K, nullptr},
    {"mnuLinguaItem", 15, "pollici/100", 185, K, nullptr},
    {"mnuLinguaItem", 16, "-", 0, S, nullptr},
    {"mnuLinguaItem", 17, "Traduci Radicario", 2778, 0, nullptr},

    {"mnuAiutoItem", 1, "Guida in linea", 186, 0, nullptr},
    {"mnuAiutoItem", 2, "Informazioni su Radicario", 187, 0, nullptr},
    {"mnuAiutoItem", 3, "-", 0, S, nullptr},
    {"mnuAiutoItem", 4, "Ultima versione", 188, 0, nullptr},
    {"mnuAiutoItem", 5, "Home page", 189, 0, nullptr},
    {"mnuAiutoItem", 6, "Scrivi a Radicario", 190, 0, nullptr},

    {"mnuCerca", 1, "Nucleo", 119, 0, nullptr},
    {"mnuCerca", 2, "Ascendente", 120, 0, nullptr},
    {"mnuCerca", 3, "Discendente", 121, 0, nullptr},
    {"mnuCerca", 4, "Informazioni", 122, 0, nullptr},
    {"mnuCerca", 6, "-", 0, S, nullptr},
    {"mnuCerca", 7, "Escludi", 191, 0, nullptr},

    {"mnuSelezionaItem", 1, "Seleziona", 192, 0, nullptr},
    {"mnuSelezionaItem", 2, "Nuovo", 193, 0, nullptr},
    {"mnuSelezionaItem", 3, "Chiudi", 194, 0, nullptr},

    {"mnuPopButItem", 1, "Nuovo", 90, 0, "mnuPopButItem2"},
    {"mnuPopButItem", 2, "Da archivio", 91, 0, nullptr},
    {"mnuPopButItem", 3, "Apri/modifica", 92, 0, nullptr},
    {"mnuPopButItem", 4, "Elimina", 93, 0, nullptr},
    {"mnuPopButItem", 5, "Annulla elimina", 94, 0, nullptr},
    {"mnuPopButItem", 6, "Stampa nell'albero", 622, Nascosta, nullptr},
    {"mnuPopButItem", 7, "Valida", 630, Nascosta, "mnuPopButItem3"},
    {"mnuPopButItem2", 10, "Inserisci", 131, 0, nullptr},
    {"mnuPopButItem2", 11, "Collega", 132, 0, nullptr},
    {"mnuPopButItem3", 12, "Si", 631, 0, nullptr},
    {"mnuPopButItem3", 13, "No", 632, 0, nullptr},
    {"mnuPopButItem3", 14, "Nessuno", 305, 0, nullptr},

    {"mnuPopInsItem", 1, "Inserisci/elimina stampa", 9781, 0, nullptr},
    {"mnuPopInsItem", 2, "Informazioni", 9782, 0, nullptr},
};

// Groups whose ticks exclude each other: array, first and last index.
struct Gruppo {
    const char* matrice;
    int da, a;
};
constexpr Gruppo kGruppi[] = {
    {"mnuCalendarioItem", 1, 6}, {"mnuVisualizzaItem", 3, 5}};

QString didascalia(int testo, bool conE) { return conE ? QStringLiteral("&") + VocStr(testo) : VocStr(testo); }

// The letters, lower case, that the menu bar's entries answer to with Alt.
QString lettereMenu(const QMenuBar* barra) {
    QString lettere;
    for (const QAction* a : barra->actions()) {
        const QString t = a->text();
        for (qsizetype i = t.indexOf(QLatin1Char('&')); i >= 0 && i + 1 < t.size(); i = t.indexOf(QLatin1Char('&'), i + 2))
            if (t[i + 1] != QLatin1Char('&')) {
                lettere += t[i + 1].toLower();
                break;
            }
    }
    return lettere;
}

// The caption with the first of its letters that no other control answers to with Alt
// (occupate, lower case, takes it); as it is when it has none free.
QString conLetteraPropria(const QString& testo, QString& occupate) {
    if (testo.contains(QLatin1Char('&'))) return testo;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i].toLower();
        if (!c.isLetter() || occupate.contains(c)) continue;
        occupate += c;
        return testo.left(i) + QLatin1Char('&') + testo.mid(i);
    }
    return testo;
}

}  // namespace

QAction* mdiDomo::Voce(const QString& matrice, int indice) const {
    const QVector<QAction*> v = voci_.value(matrice);
    return indice >= 0 && indice < v.size() ? v[indice] : nullptr;
}

void mdiDomo::CreaMenu() {
    menuBar()->setObjectName(QStringLiteral("menuBar"));
    QHash<QString, QMenu*> dellaMatrice;   // the menu that holds a control array's entries
    for (const MenuDef& d : kMenu) {
        auto* m = new QMenu(QString::fromUtf8(d.didascalia), this);
        m->setObjectName(QString::fromLatin1(d.nome));
        m->menuAction()->setObjectName(QString::fromLatin1(d.nome));
        m->setEnabled(!(d.stato & Disabilitata));
        if (d.barra) menuBar()->addMenu(m);
        menu_.insert(m->objectName(), m);
        dellaMatrice.insert(QString::fromLatin1(d.matrice), m);
    }
    CreaVoci(dellaMatrice);
    CreaLocaliCalendario();
    for (const Gruppo& g : kGruppi) {
        auto* gruppo = new QActionGroup(this);
        gruppo->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        for (int i = g.da; i <= g.a; ++i)
            if (QAction* a = Voce(QString::fromLatin1(g.matrice), i)) gruppo->addAction(a);
    }
    connect(menu_.value(QStringLiteral("mnuArchivio")), &QMenu::aboutToShow, this, &mdiDomo::mnuArchivio_Click);
    connect(menu_.value(QStringLiteral("mnuFinestra")), &QMenu::aboutToShow, this, &mdiDomo::ElencaFinestre);
    connect(menu_.value(QStringLiteral("mnuAlbero")), &QMenu::aboutToShow, this, &mdiDomo::mnuAlbero_Click);

    // The language entries of the Internazionale menu, one per column of the table.
    RegistraListaLingue(QStringLiteral("MenuMdiDomo"), [this](int indice, const QString& nome, bool corrente) {
        if (QAction* a = Voce(QStringLiteral("mnuLinguaItem"), indice)) {
            // A further language shows only when it has every text: a half-translated
            // column would leave parts of the program without captions.
            if (indice > 2 && !LinguaCompleta(CodiciLingue().value(indice - 1))) {
                a->setVisible(false);
                return;
            }
            a->setText(nome);
            a->setVisible(true);
            a->setChecked(corrente);
        }
    });
}

void mdiDomo::CreaVoci(QHash<QString, QMenu*>& dellaMatrice) {
    for (const VoceDef& v : kVoci) {
        const QString matrice = QString::fromLatin1(v.matrice);
        QMenu* contenitore = dellaMatrice.value(matrice);
        if (!contenitore) continue;
        QAction* a = nullptr;
        if (v.sottomenu) {
            auto* sotto = new QMenu(QString::fromUtf8(v.didascalia), contenitore);
            sotto->setObjectName(QString::fromLatin1(v.sottomenu));
            menu_.insert(sotto->objectName(), sotto);
            dellaMatrice.insert(sotto->objectName(), sotto);
            a = contenitore->addMenu(sotto);
            const int indice = v.indice;
            connect(sotto, &QMenu::aboutToShow, this, [this, matrice, indice] { SottomenuAperto(matrice, indice); });
        } else if (v.stato & Separatore) {
            a = contenitore->addSeparator();
        } else {
            a = contenitore->addAction(QString::fromUtf8(v.didascalia));
            const int indice = v.indice;
            // The language, unit and arrangement handlers set their ticks themselves and
            // read the tick as it was before the click.
            const bool spuntaPropria = matrice == QLatin1String("mnuLinguaItem") || matrice == QLatin1String("mnuFinestraItem");
            connect(a, &QAction::triggered, this, [this, a, matrice, indice, spuntaPropria] {
                if (spuntaPropria && a->isCheckable()) a->setChecked(!a->isChecked());
                VoceScelta(matrice, indice);
            });
        }
        a->setObjectName(QStringLiteral("%1_%2").arg(matrice).arg(v.indice));
        a->setCheckable(v.stato & Spuntabile);
        a->setChecked(v.stato & Spuntata);
        a->setEnabled(!(v.stato & Disabilitata));
        a->setVisible(!(v.stato & Nascosta));
        QVector<QAction*>& voci = voci_[matrice];
        if (voci.size() <= v.indice) voci.resize(v.indice + 1);
        voci[v.indice] = a;
    }
}

void mdiDomo::TraduciMenu() {
    // Qt's own texts (the file chooser, the standard commands) follow the language too.
    ImpostaTraduzioneQt(CodiceLingua);
    if (MenuTradotti) return;
    for (const MenuDef& d : kMenu)
        if (d.testo) menu_.value(QString::fromLatin1(d.nome))->setTitle(didascalia(d.testo, d.stato & ConE));
    for (const VoceDef& v : kVoci) {
        if (!v.testo) continue;
        QAction* a = Voce(QString::fromLatin1(v.matrice), v.indice);
        if (!a) continue;
        // Entries 3 to 10 of the language menu keep the names the language table gave.
        if (QLatin1String(v.matrice) == QLatin1String("mnuLinguaItem") && v.indice > 2 && v.indice <= 10) continue;
        a->setText(didascalia(v.testo, v.stato & ConE));
    }
    TraduciPannelli();
    TraduciStato();
    TraduciTips();
    MenuTradotti = true;
}

void mdiDomo::LettereSchede() {
    // Alt and a tab's letter turns to the tab; a letter the menu bar has (Alt+C is the
    // Calendario menu's) would turn to it when the user only meant to open the menu.
    QString occupate = lettereMenu(menuBar());
    for (int k : {0, 1}) {
        QString testo = TabStrip1->tabText(k);
        testo.remove(QLatin1Char('&'));
        TabStrip1->setTabText(k, conLetteraPropria(testo, occupate));
    }
}

void mdiDomo::TraduciPannelli() {
    List1->clear();
    for (int k = 0; k < 24; ++k) List1->addItem(VocStr(422 + k));
    List1->setCurrentRow(0);
    if (statoRicerca_) Label1->setText(statoRicerca_());
    Command2[0]->setText(QStringLiteral("&") + VocStr(667));
    Command2[2]->setText(QStringLiteral("&") + VocStr(680));
    ImpostaDidascalie({{Command2[1], 446}, {Check2[0], 447}, {Command2[3], 448}, {Check2[1], 449}});
    TabStrip1->setTabText(0, VocStr(303));
    TabStrip1->setTabText(1, VocStr(667));
    LettereSchede();
    TabStrip1->setTabText(2, VocStr(450));
    ImpostaSuggerimenti({{Command2[0], 497}, {Command2[2], 498}, {Command2[1], 499}, {Check2[0], 500},
                         {Command2[3], 501}, {Check2[1], 502}, {Text1[0], 503}, {List1, 495}, {Combo1, 496}});
}

namespace {

// Panel p gets the caption of the ticked entry among a group.
void pannelloDaSpunta(mdiDomo* w, int pannello, const QString& matrice, int da, int a) {
    for (int i = da; i <= a; ++i) {
        QAction* v = w->Voce(matrice, i);
        if (v && v->isChecked()) w->ScriviPannello(pannello, QString(v->text()).remove(QLatin1Char('&')));
    }
}

}  // namespace

void mdiDomo::PreparaBarraStato() {
    const QString calendario = QStringLiteral("mnuCalendarioItem");
    pannelloDaSpunta(this, 6, calendario, 1, voci_.value(calendario).size() - 1);
    pannelloDaSpunta(this, 5, QStringLiteral("mnuLinguaItem"), 1, 2);
    pannelloDaSpunta(this, 7, QStringLiteral("mnuLinguaItem"), 12, 15);
    // The date language as the settings gave it, by the name every later change gives it.
    ScriviPannello(8, NomeLinguaDate());
}

void mdiDomo::TraduciStato() {
    try {
        pannelloDaSpunta(this, 5, QStringLiteral("mnuLinguaItem"), 1, 2);
        pannelloDaSpunta(this, 7, QStringLiteral("mnuLinguaItem"), 12, 15);
        pannelloDaSpunta(this, 6, QStringLiteral("mnuCalendarioItem"), 1, 6);
        for (int tipo = 0; tipo <= 8; ++tipo)
            if (StatoElenchi[size_t(tipo)] != 0) ImpostaPulsantiTipo(tipo);
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("TraduciStato"), 0);
    }
}

void mdiDomo::SegnaImpostazioni() {
    // The language and unit read at start-up are applied as their menu entries apply a
    // user's choice; the calendar only gets its tick.
    const QString lingue = QStringLiteral("mnuLinguaItem");
    bool lingua = false;
    const int l = CodiceLingua->toInt(&lingua);
    if (l == 2) mnuLinguaItem_Click(2);
    else if (QAction* a = lingua ? Voce(lingue, l) : nullptr) a->setChecked(true);
    const int unita = TwipPerUnita == 567.0f ? 12 : TwipPerUnita == 1440.0f ? 14 : TwipPerUnita == 14.4f ? 15 : 13;
    for (int j = 12; j <= 15; ++j) Voce(lingue, j)->setChecked(false);
    mnuLinguaItem_Click(unita);
    // The calendar and the date language the settings keep get their ticks.
    for (int i = 1; i <= 6; ++i)
        if (QAction* a = Voce(QStringLiteral("mnuCalendarioItem"), i)) a->setChecked(i == CalendarioCorrente + 1);
    SegnaLinguaDate();
}

}  // namespace stirpo
