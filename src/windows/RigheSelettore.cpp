#include "windows/RigheSelettore.h"

#include "platform/presenter/Presenter.h"
#include "platform/vb/Vb.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/Finestre.h"
#include "store/NomiTag.h"
#include "store/Testi.h"
#include "store/Transazioni.h"
#include "windows/Condivise.h"
#include "windows/Finestre.h"

#include <QStringList>
#include <vector>

namespace stirpo {

namespace {

constexpr int kTestoId = 493;
constexpr int kTestoStato = 494;

// A toolbar: the tooltip text of each button by position (0 for a separator).
const std::vector<int> kPulsantiAltri = {477, 0, 90, 92, 192, 125, 126, 0, 127};
const std::vector<int> kPulsantiIndividui = {478, 479, 477, 119, 0, 90, 92, 192, 125, 0, 126, 482, 483, 0, 127};
const std::vector<int> kPulsantiTag = {90, 92, 192, 125, 480, 0, 127};

// A header cell: a tag's display name, two names joined by a blank, or a text number.
struct Intestazione {
    const char* tag = nullptr;
    const char* secondo = nullptr;
    int testo = 0;
    QString testoCella() const {
        if (!tag) return VocStr(testo);
        return secondo ? NomeTag(QString::fromLatin1(tag)) + QLatin1Char(' ') + NomeTag(QString::fromLatin1(secondo))
                       : NomeTag(QString::fromLatin1(tag));
    }
};

std::vector<Intestazione> intestazioni(int tipo) {
    const Intestazione id{nullptr, nullptr, kTestoId};
    const Intestazione stato{nullptr, nullptr, kTestoStato};
    switch (tipo) {
    case 0:
    case 6:
    case 8: return {{"NAME"}, id, stato};
    case 1:
    case 3: return {{"TITL"}, id, stato};
    case 2: return {{"TEXT"}, id, stato};
    case 4: return {{"TYPE"}, {"DATE"}, id, stato};
    case 5: return {{"FILE"}, id, stato};
    case 7: return {{"FAMF"}, id, stato};
    case 9: return {{"NAME"}, {"SURN"}, id, {"SEX"}, stato};
    case 10: return {{"NAME", "HUSB"}, {"SURN", "HUSB"}, {"NAME", "WIFE"}, {"SURN", "WIFE"}, id, stato};
    case 11: return {{nullptr, nullptr, 474}, {nullptr, nullptr, 475}, {"TYPE"}};
    default: return {};
    }
}

template <typename Finestra>
void intesta(Finestra* f, const std::vector<int>& pulsanti, const std::vector<Intestazione>& colonne) {
    for (size_t i = 0; i < pulsanti.size(); ++i)
        if (pulsanti[i]) f->ImpostaSuggerimento(int(i) + 1, VocStr(pulsanti[i]));
    for (size_t c = 0; c < colonne.size(); ++c) f->ImpostaIntestazione(int(c), colonne[c].testoCella());
}

QString titoloOIndefinito(const QString& titolo) {
    return titolo.isEmpty() ? VocStr(236) : titolo;
}

// The counter columns of Principale by kind 0 to 10.
const char* const kContatori[] = {"NumCollezioni", "NumSorgenti", "NumNote",     "NumOggetti",
                                  "NumAvvenimenti", "NumIntestazioni", "NumMittenti", "NumContenuti",
                                  "NumGruppi",      "NumIndividui",  "NumFamiglie"};

}  // namespace

int ColonnaStato(int tipo) {
    switch (tipo) {
    case 9: return colonne::kIndiStato;
    case 10: return colonne::kFamStato;
    case 4: return colonne::kEventoStato;
    default: return colonne::kAltroStato;
    }
}

int ColonnaId(int tipo) {
    switch (tipo) {
    case 9: return colonne::kIndiId;
    case 10: return colonne::kFamId;
    case 4: return colonne::kEventoId;
    default: return colonne::kAltroId;
    }
}

void IntestaSelettore(int tipo) {
    if (tipo < 0 || tipo > 11 || StatoElenchi[size_t(tipo)] == 0) return;
    if (tipo == 11) {
        if (FinestraTags) intesta(FinestraTags, kPulsantiTag, intestazioni(11));
        return;
    }
    ElencoRecord* e = ElencoCaricato(tipo);
    if (!e) return;
    intesta(e, tipo == 9 ? kPulsantiIndividui : kPulsantiAltri, intestazioni(tipo));
    if (tipo == 9) e->ImpostaTesto1(VocStr(34));
}

void AggiornaPulsantiSelettore(int tipo) {
    presenter().yield();
    ElencoRecord* e = tipo >= 0 && tipo <= 8 ? ElencoCaricato(tipo) : nullptr;
    if (!e) return;
    if (e->Archivio().compare(ArchivioCorrente, Qt::CaseInsensitive) == 0 &&
        !e->PulsanteAbilitato(pulsanti::kAltroApri) && !e->PulsanteAbilitato(pulsanti::kAltroSeleziona)) {
        // The list's toolbar turns an empty list's browsing into its empty mode itself.
        e->Pulsanti(0);
    }
    if (StatoElenchi[size_t(tipo)] == 2) ArchivioModificato = 1;
}

void AggiornaRigaSelettore(int tipo, const QString& id, const QString& titolo, int colonnaStato) {
    ElencoRecord* e = ElencoDellArchivio(tipo);
    if (!e) return;
    const int r = e->RigaDaChiave(id);
    if (r < 0) return;
    e->SelezionaRiga(r);
    e->ImpostaTesto(r, 0, titoloOIndefinito(titolo));
    e->ImpostaTesto(r, colonnaStato, VocStr(TestoStatoModificato));
}

int AggiungiRigaSelettore(int tipo, const QString& titolo, const QString& id, std::optional<double> data) {
    ElencoRecord* e = tipo >= 0 && tipo <= 8 ? ElencoDellArchivio(tipo) : nullptr;
    if (!e) return -1;
    // A record saved twice before the list was read again keeps its one row.
    int r = e->RigaDaChiave(id);
    if (r < 0) r = e->AggiungiRiga(id);
    e->ImpostaTesto(r, 0, titoloOIndefinito(titolo));
    if (tipo == 4) e->ImpostaData(r, colonne::kEventoData, data);
    e->ImpostaTesto(r, ColonnaId(tipo), id);
    e->ImpostaTesto(r, ColonnaStato(tipo), VocStr(TestoStatoNuovo));
    // The new record's row is the one the list highlights, so its commands act on it.
    e->SelezionaRiga(r);
    return r;
}

QString ColonnaContatore(int tipo) {
    return tipo >= 0 && tipo <= 10 ? QString::fromLatin1(kContatori[tipo]) : QString();
}

qint32 BarraRiempimento(int tipo, bool avvia) {
    FinestraPrincipale* domo = FinestraDomo;
    if (!avvia) {
        if (domo) domo->ValoreAvanzamento(0.0001);
        DisposizioneInCorso = 1;
        if (domo) {
            if (domo->BarraStatoScelta()) domo->MostraBarraStato(true);
            domo->MostraAvanzamento(false);
        }
        DisposizioneInCorso = 0;
        presenter().yield();
        return 0;
    }
    try {
        if (tipo < 0 || tipo > 10) vb::Solleva(vb::Err::InvalidCall);
        const QVariant v = ArchivioAperto().Scalar(
            QStringLiteral("SELECT %1 FROM Principale").arg(QLatin1String(kContatori[tipo])));
        if (!v.isValid() || v.isNull()) vb::Solleva(vb::Err::InvalidUseOfNull);
        bool ok = false;
        const double n = v.toDouble(&ok);
        if (!ok) vb::Solleva(vb::Err::TypeMismatch);
        const qint32 contatore = vb::CLng(n);
        if (contatore > 100 && domo) {
            DisposizioneInCorso = 1;
            if (domo->BarraStatoScelta()) domo->MostraBarraStato(false);
            domo->MostraAvanzamento(true);
            DisposizioneInCorso = 0;
            presenter().yield();
            domo->MassimoAvanzamento(contatore);
        }
        return vb::CLng(contatore / 17.0);
    } catch (const std::exception& e) {
        DisposizioneInCorso = 0;
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("BarraRiempimento"), 0);
        return 0;
    }
}

}  // namespace stirpo
