#include "ui/lists/widgets/ElencoSenzaScheda.h"

#include "dialogs/Opzioni.h"
#include "lists/ModelloElenco.h"
#include "lists/RiempimentoElenchi.h"
#include "shell/CondivisePrincipale.h"
#include "shell/MenuAlbero.h"
#include "shell/Unita.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Messaggi.h"
#include "store/TipiRecord.h"
#include "ui/windows/widgets/SupportoElenchi.h"
#include "windows/Condivise.h"
#include "windows/Selezione.h"

#include <QAction>
#include <QTextEdit>
#include <QTreeView>
#include <cmath>

namespace stirpo {

namespace {

constexpr int kMessaggioGiaMostrata = 33;

struct Pulsante {
    const char* chiave;       // nullptr for a separator
    int testo;
    int immagine;             // of the toolbar pictures; 0 for none
};
constexpr Pulsante kPulsanti[] = {
    {"INFORMAZIONI", 477, 23}, {nullptr, 0, 0},     {"NUOVO", 90, 0},        {"APRI", 92, 31},    {"SELEZIONA", 192, 26},
    {"ELIMINA", 125, 27},      {"RELAZIONE", 126, 17}, {nullptr, 0, 0},       {"OPZIONI", 127, 52},
};

}  // namespace

MisureElenco MisureSenzaScheda(int larghezza, int altezza, int altezzaToolbar, int didascaliaPiccola) {
    return CalcolaMisureElenco(larghezza, altezza, altezzaToolbar, didascaliaPiccola,
                               {.altezzaMinima = 2000, .listaMinima = 1100, .sottoLista = 660, .scheda = false});
}

ElencoSenzaScheda::ElencoSenzaScheda(int tipo, QWidget* parent) : FinestraElenco(tipo, parent) { Text1->hide(); }

void ElencoSenzaScheda::CreaPulsanti() {
    for (const Pulsante& p : kPulsanti) {
        if (!p.chiave) {
            AggiungiSeparatore();
            continue;
        }
        QAction* a = AggiungiPulsante(QString::fromLatin1(p.chiave), p.testo);
        if (p.immagine) a->setIcon(ImmagineBarra(p.immagine));
    }
}

void ElencoSenzaScheda::Dimensiona(std::initializer_list<int> larghezze, int larghezzaFinestra) {
    const float tpp = TwipPerPixelSchermo();
    int c = 0;
    for (int l : larghezze) ListView1->setColumnWidth(c++, int(std::lround(l / tpp)));
    const int larghezza = int(std::lround(larghezzaFinestra / tpp));
    if (auto* principale = dynamic_cast<QWidget*>(FinestraDomo))
        resize(larghezza, int(principale->height() / 1.3));
    else
        resize(larghezza, int(std::lround(6000 / tpp)));
}

MisureElenco ElencoSenzaScheda::Misure(int larghezza, int altezza, int altezzaToolbar, int didascaliaPiccola) const {
    return MisureSenzaScheda(larghezza, altezza, altezzaToolbar, didascaliaPiccola);
}

QString ElencoSenzaScheda::IdRiga(int riga) const { return Testo(riga, ColonnaId(Tipo())); }

void ElencoSenzaScheda::ListView1_KeyDown(int tasto) {
    // F7 has nothing to show here.
    if (tasto != Qt::Key_F7) FinestraElenco::ListView1_KeyDown(tasto);
}

void ElencoSenzaScheda::ListView1_MouseUp(Qt::MouseButton pulsante) {
    FormAttiva = Elenco(Tipo());
    ImpostaAzioneSuScelta(true);
    if (pulsante != Qt::RightButton) return;
    const bool scelta = PulsanteAbilitato(IndicePulsante(QStringLiteral("SELEZIONA")));
    // The popup's items act on the highlighted row; browsing, with rows and none
    // highlighted, there is nothing for them to act on. Browsing, the row is the
    // current record.
    const bool riga = PrendiRigaEvidenziata(!scelta);
    if (!scelta && !riga && NumeroRighe() > 0) return;
    SoloSottomenu = 1;
    CambiaSelezione({.fonte = 0});
    // The follow-up below asks whether the item chosen failed, not an earlier action.
    auto azione = IniziaAzione();
    ListaVuota = NumeroRighe() == 0 ? 1 : 0;
    if (scelta) {
        ContestoMenu = 13;
        if (MenuPrincipale) {
            MenuPrincipale->AbilitaVoce(QStringLiteral("mnuSelezionaItem"), 1, riga);
            MenuPrincipale->AbilitaVoce(QStringLiteral("mnuSelezionaItem"), 2, true);
        }
        LeggiSelezione();
    } else {
        ArrangiaMenuAlbero();
    }
    // The popup runs above the list: the main window is not put into its busy state.
    FuoriMenuContesto = 0;
    const EsitoMenu voce = MenuContestoDellaLista();
    azione.Concludi(voce.annullato);
    // A popup closed without a choice leaves the pending item of an earlier one alone.
    if (SoloSottomenu == 1) {
        SoloSottomenu = 0;
    } else if ((VoceAzioneSuScelta == 7 || VoceAzioneSuScelta == 9) && AzioneSuScelta && !voce.annullato) {
        ImpostaAzioneSuScelta(false);
        if (VoceAzioneSuScelta == 7) ImpostaSelezioneSegueLista(1);
        azione.Concludi(ApriFinestraPreparata(TipoRecord::Tipo(TipoEditor()), *voce.azione).Annullato());
    }
    FuoriMenuContesto = 1;
}

void ElencoSenzaScheda::Opzioni() {
    if (OpzioniMostrate()) {
        // A dialog already on show cannot be shown modally a second time.
        Chiedi({.testo = kMessaggioGiaMostrata});
        return;
    }
    MostraOpzioni();
}

bool ElencoSenzaScheda::ComandoComune(const QString& chiave, const QString& tag) {
    if (chiave == QLatin1String("ELIMINA")) {
        CambiaSelezione({.tag = tag});
        return mnuAlberoFn(8).annullato;
    }
    if (chiave == QLatin1String("RELAZIONE")) {
        CambiaSelezione({.fonte = 0});
        const bool annullato = mnuAlberoFn(50).annullato;
        // Written from the list's rows, the report is then in reach: the list steps aside.
        Disattiva();
        return annullato;
    }
    if (chiave == QLatin1String("OPZIONI")) {
        Opzioni();
        // The options change no record: nothing follows them.
        return true;
    }
    return false;
}

}  // namespace stirpo
