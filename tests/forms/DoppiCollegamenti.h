#pragma once
// Doubles and the fixture of the link tests: a record editor whose link lists are real
// link-list widgets, list windows that go on the stack when shown, and an archive with
// the repository R1.

#include "shell/CondivisePrincipale.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "store/RigheTag.h"
#include "store/TipiFinestre.h"
#include "support/FinestreFinte.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/windows/widgets/Collegamenti.h"
#include "ui/windows/widgets/FinestraElenco.h"
#include "ui/windows/widgets/ListaCollegamenti.h"
#include "ui/windows/widgets/ServiziFinestre.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCollegamenti.h"
#include "windows/Finestre.h"
#include "windows/Pila.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

namespace stirpo::test {

// A record editor as the hand-back reaches it: its link lists are real link-list
// widgets, its tag lists recording doubles; the public procedures it is called by name
// go into diario.
class EditorDoppio : public FinestraEditor {
public:
    explicit EditorDoppio(int tipo) : tipo_(tipo), registrazione_(tipo, this) {}
    // The editor's Load: on the window stack above whatever is there.
    void Carica() { pila_.Entra(Editor(tipo_), false); }

    QString controllo;
    int indice = -1;
    QString label5;
    int scheda = 0;
    QMap<int, QString> label3;
    std::map<int, ListaVociFinta> lv1, lv2;
    QStringList diario;

    GenereFinestra Genere() const override { return Editor(tipo_); }
    QString ControlloAttivo() const override { return controllo; }
    int IndiceControlloAttivo() const override { return indice; }
    QListWidget* List1(int i) override {
        auto& l = liste_[i];
        if (!l) l = std::make_unique<ListaCollegamenti>();
        return l.get();
    }
    ListaVoci* ListView1(int i) override { return &lv1[i]; }
    ListaVoci* ListView2(int i) override { return &lv2[i]; }
    QString Label3(int i) const override { return label3.value(i); }
    void ImpostaLabel3(int i, const QString& t) override { label3[i] = t; }
    QString Label5() const override { return label5; }
    int SchedaSelezionata() const override { return scheda; }
    void CambiaMemoriaLista(int i) override { diario << QStringLiteral("memoria %1").arg(i); }
    void InformaCambioUso(int i) override { diario << QStringLiteral("uso %1").arg(i); }
    void InformaCambioEventi() override { diario << QStringLiteral("eventi"); }
    void InformaCambioAsso(int i) override { diario << QStringLiteral("asso %1").arg(i); }
    void AbilitaFrame3() override { diario << QStringLiteral("frame3"); }

private:
    int tipo_;
    RegistrazioneEditor registrazione_;
    PresenzaPila pila_;
    std::map<int, std::unique_ptr<ListaCollegamenti>> liste_;
};

// A list window of a kind: shown, it goes on the stack; Disattiva hides it and pops it.
class ElencoDoppio : public ElencoFinto {
public:
    explicit ElencoDoppio(int tipo) : tipo_(tipo), registrazione_(tipo, this) { visibile = false; }
    void Mostra(int riga = -1) {
        visibile = true;
        // The activation of a list window that was shown.
        ElencoInVista(tipo_);
        pila_.Entra(Elenco(tipo_), true);
        selezionata = riga;
    }
    // The pending link a pick in this list completes: the list returns records of its
    // kind, for the link item of code codice (0: a plain pick) with record collegato.
    LegameInAttesa Legame(quint8 codice = 0, const QString& collegato = {}) const {
        return {.codice = codice, .selettore = quint8(tipo_), .elenco = quint8(tipo_), .collegato = collegato};
    }
    void Disattiva() override {
        ElencoFinto::Disattiva();
        visibile = false;
        StatoElenchi[size_t(tipo_)] = 2;
        pila_.Esci();
    }

private:
    int tipo_;
    RegistrazioneElenco registrazione_;
    PresenzaPila pila_;
};

// The list-window base with no rows, for what the base itself does.
class ElencoBase : public FinestraElenco {
public:
    explicit ElencoBase(int tipo) : FinestraElenco(tipo) {}
    QString Archivio() const override { return ArchivioCorrente; }
    int NumeroRighe() const override { return 0; }
    int RigaSelezionata() const override { return -1; }
    int RigaDaChiave(const QString&) const override { return -1; }
    QString Testo(int, int) const override { return {}; }
    void ImpostaTesto(int, int, const QString&) override {}
    int AggiungiRiga(const QString&) override { return -1; }
    void RimuoviRiga(int) override {}
    void SelezionaRiga(int) override {}
    bool PulsanteAbilitato(int) const override { return false; }
    void Pulsanti(int) override {}
};

// The list window a pick opens, as the link popup's "Da archivio" has it opened: shown
// with row riga chosen, the list's command voce (1 Seleziona, 3 Chiudi) run on the
// pick the editor opened it for, and the row handed back in the outcome as a real list
// hands it (its ID, and for a person her name as the list shows it) when it went
// through. A tipoAtteso of 0 or more is the kind of list the pick must ask for.
inline std::function<EsitoFinestra(TipoRecord::Tipo, const Apertura&)> SceltaInElenco(ElencoDoppio& elenco, int riga,
                                                                              int voce = 1, int tipoAtteso = -1) {
    return [&elenco, riga, voce, tipoAtteso](TipoRecord::Tipo tipo, const Apertura& a) {
        if (tipoAtteso >= 0) EXPECT_EQ(tipo, tipoAtteso);
        EsitoAnnullato = 0;
        elenco.Mostra(riga);
        const std::optional<quint8> annullato = mnuSelezionaFn(voce, a.scelta.value_or(LegameInAttesa{}));
        if (voce != 1 || annullato.value_or(0) == 1) return EsitoFinestra{.annullato = 1};
        const int colonna = tipo == TipoRecord::Indi || tipo == TipoRecord::Even ? 2 : 1;
        const QString id = elenco.Testo(riga, colonna);
        const QString nome = tipo == TipoRecord::Indi ? elenco.Testo(riga, 0) + QLatin1Char('/') + elenco.Testo(riga, 1) : QString();
        return EsitoFinestra{.annullato = 0, .id = id, .scelta = a.scelta, .scelto = id, .nome = nome};
    };
}

inline QStringList testi(QListWidget* l) {
    QStringList t;
    for (int i = 0; i < l->count(); ++i) t << l->item(i)->text();
    return t;
}

class Collegamenti : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        Riga("R1", "NAME", 10000000, {}, "Archivio di Stato");
        // The notes the list doubles offer are records of the archive, as a list window's
        // rows are: a link to one is saved (a link to a record not there is refused).
        for (int n = 1; n <= 5; ++n) Riga(QStringLiteral("N%1").arg(n), "NOTE", 10000000, {}, QVariant(), QStringLiteral("nota %1").arg(n));
        for (int i = 0; i < 16; ++i) apritoriPrima_[size_t(i)] = Apritori()[size_t(i)];
    }
    void TearDown() override {
        Apritori() = apritoriPrima_;
        StoreFixture::TearDown();
    }
    qint64 righeDati() { return Conta("SELECT COUNT(*) FROM Dati"); }
    std::array<Apritore, 16> apritoriPrima_;
};

}  // namespace stirpo::test
