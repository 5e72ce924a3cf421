#include "ui/dialogs/widgets/SceltaDizionario.h"

#include "dates/Condivise.h"
#include "shell/ImmaginiRecord.h"
#include "shell/MenuAlbero.h"
#include "shell/NomeTag.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "store/RigheTag.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "ui/dialogs/fmTags.h"
#include "ui/windows/widgets/Collegamenti.h"
#include "windows/Apertura.h"
#include "windows/Attivazione.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCatalogo.h"
#include "windows/CondiviseCollegamenti.h"
#include "windows/ScrittureContesto.h"

namespace stirpo {

namespace {

constexpr int kMessaggioBlob = 208;
constexpr int kTestoIn = 131;

bool uguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

bool tra(const QString& t, std::initializer_list<const char*> tags) {
    for (const char* x : tags)
        if (uguale(t, x)) return true;
    return false;
}

void scaricaDizionario() {
    if (FinestraTags) FinestraTags->Scarica();
}

// Opens the dialog (12 to 15) or the editor of a kind on the selection's record in modo,
// on the row chiave the chosen tag goes under, TipoSelettore telling it what it serves. The
// context is the tag of the tree's selected row, which the choice works in. Once it has
// closed, a dictionary still loaded is again the window that hands a tag back, whether or
// not the dialog stood on the window stack that restores it. Returns the window's outcome:
// 1 left without saving, refused or failed, 0 saved.
quint8 mostra(int tipo, int selettore, ModoFinestra modo, const Variante& chiave) {
    ImpostaTipoSelettore(quint8(selettore));
    Apertura apertura = AperturaSelezione(modo, IdCorrente);
    apertura.chiave = chiave;
    const EsitoFinestra esito = ApriFinestraRecord(TipoRecord::Tipo(tipo), apertura);
    if (FinestraTags) ImpostaTipoSelettore(11);
    return esito.Annullato() ? 1 : 0;
}

// The row the tag goes under: chiave, the row the dictionary was opened on, unless the
// selected node of the active tag tree names the record, or the family, under which the
// tag goes; the selection follows.
Variante contestoAlbero(Variante chiave) {
    AlberoTag* t = AlberoAttivo();
    if (!t || !t->HaNodoSelezionato()) return chiave;
    const QString tag = t->TagSelezionato();
    if (tra(tag, {"INDI", "SOUR", "REPO", "OBJE", "_HIST", "NOTE"}) && !t->SelezionatoPrimo()) {
        CambiaSelezione({.id = t->TestoRadice()});
        chiave = Variante(IdCorrente);
        CambiaSelezione({.chiave = chiave});
    } else if (uguale(tag, "FAM")) {
        chiave = Variante(t->ChiaveSelezionata());
        CambiaSelezione({.chiave = chiave});
    }
    return chiave;
}

// An empty row of tag under genitore, written at once; 1 when the writer refused it.
quint8 rigaVuota(const QString& tag, Variante genitore) {
    const EsitoScrittura esito = SalvaTag(IdCorrente, genitore, true, QString(), tag, 0);
    AggiornaAlberoCorrente();
    return ComeFlag(esito);
}

quint8 catalogo(int selettore, ModoFinestra modo, const Variante& chiave) { return mostra(15, selettore, modo, chiave); }

// What the step a chosen tag runs decided: 1 when the choice ends here, cancelled for its
// caller, when the window it opened was left without saving or its write was refused; 0
// when that window was saved or the row written; none when the step decided nothing by
// itself (it opened no window and wrote nothing).
using EsitoPasso = std::optional<quint8>;

// Under a parent without a table of its own; 1 as well when the choice goes no further
// here (an event editor takes it: editore is set to its kind).
EsitoPasso sottoAltro(const QString& tag, ModoFinestra modo, const Variante& chiave, int& editore) {
    if (StatoElenchi[11] != 1) {
        editore = TipoRecord::Even;
        return std::nullopt;
    }
    if (tra(tag, {"HUSB", "WIFE"})) return rigaVuota(tag.toUpper(), chiave);
    if (ModoEvento > 0) {
        editore = TipoRecord::Even;
        ImpostaTipoSelettore(4);
        return 1;
    }
    DidascaliaCatalogo = NomeTag(tag) + QLatin1Char(' ') + VocStr(kTestoIn) + QLatin1Char(' ') + IdCorrente;
    EventoSalvato = 0;
    return catalogo(TipoSelettore, modo, chiave);
}

// Acts on the tag chosen, whose window opens in modo under the row chiave; its outcome
// (EsitoPasso). editore takes the kind of the editor that is to take the tag once the
// choice is done (the event or the object editor), 0 none.
EsitoPasso perTag(const QString& tag, ModoFinestra modo, const Variante& chiave, int& editore) {
    if (tra(tag, {"NOTE", "TEXT", "SOUR"})) return mostra(12, 2, modo, chiave);
    if (uguale(tag, "OBJE")) {
        ImpostaTipoSelettore(3);
        if (StatoElenchi[11] == 1) {
            editore = TipoRecord::Obje;
            return 1;
        }
        return mostra(3, 3, modo, chiave);
    }
    if (uguale(tag, "BLOB")) {
        Chiedi({.testo = kMessaggioBlob, .icona = 2});
        return 1;
    }
    if (uguale(tag, "DATE")) {
        DataQualificatore.clear();
        DataCalendario.clear();
        return mostra(14, TipoSelettore, modo, chiave);
    }
    if (uguale(tag, "NAME")) return mostra(NomeNonPersona == 0 ? 13 : 15, TipoSelettore, modo, chiave);
    if (uguale(tag, "_TPIC")) {
        CambiaImmagineAlberoDaMenu(IdCorrente, qint32(chiave.toLongLong()));
        editore = 0;
        return std::nullopt;
    }
    if (uguale(TagCorrente, "SOUR")) {
        if (uguale(tag, "DATA")) {
            return rigaVuota(QStringLiteral("DATA"), chiave);
        }
        if (uguale(tag, "CHAN")) {
            editore = TipoRecord::Even;
            return std::nullopt;
        }
        const quint8 esito = catalogo(TipoSelettore, modo, chiave);
        ModoEvento = 0;
        return esito;
    }
    if (uguale(TagCorrente, "DATA")) {
        if (uguale(tag, "EVEN")) return catalogo(TipoSelettore, modo, chiave);
        return std::nullopt;
    }
    return sottoAltro(tag, modo, chiave, editore);
}

}  // namespace

ModoFinestra ModoScelta(const QString& tag, ModoFinestra dizionario) {
    return tra(tag, {"NOTE", "TEXT", "SOUR", "OBJE"}) ? ModoFinestra::NuovaRiga : dizionario;
}

std::optional<quint8> SceltaDizionario() {
    const QString tag = TagScelto;
    if (auto* dizionario = dynamic_cast<fmTags*>(FinestraTags); dizionario && dizionario->SceltaPerEditore()) {
        // The tag chosen goes back to the editor that opened the dictionary for it, in the
        // dictionary's outcome: the editor adds it itself.
        dizionario->ConsegnaTag(tag);
        return std::nullopt;
    }
    std::optional<quint8> esito;
    if (TipoFinestraAttiva == 4) {
        if (FinestraDomo) FinestraDomo->ImpostaTagCerca(tag);
        scaricaDizionario();
    } else {
        CambiaSelezione({.nome = NomeTag(tag) + QStringLiteral(": ")});
        const Variante chiave = contestoAlbero(FinestraTags ? FinestraTags->ChiaveScelta() : Variante());
        if (FinestraTags) FinestraTags->ImpostaChiaveScelta(chiave);
        const ModoFinestra modo = ModoScelta(tag, FinestraTags ? FinestraTags->ModoApertura() : ModoFinestra::Record);
        int editore = 0;
        // A step that decided nothing by itself ends done.
        bool annullato = perTag(tag, modo, chiave, editore).value_or(0) == 1;
        // The dictionary opens the editor the choice asked for once it is done.
        auto* dizionario = dynamic_cast<fmTags*>(FinestraTags);
        if (dizionario) dizionario->ChiediEditore(editore);
        // Unless an event editor is to take the tag, the dictionary closes; and unless the
        // tag is edited where it stands, as a new row, nothing follows. The dictionary
        // hands the choice's outcome on as it closes.
        if (editore != TipoRecord::Even && !annullato) {
            annullato = modo != ModoFinestra::NuovaRiga;
            if (dizionario) dizionario->DecidiEsitoScelta(annullato ? 1 : 0);
            scaricaDizionario();
        } else if (annullato && dizionario) {
            dizionario->DecidiEsitoScelta(1);
        }
        if (annullato) esito = 1;
    }
    return esito;
}

void CollegaDizionario() {
    ServiziProgramma& s = Servizi();
    s.SceltaDizionario = SceltaDizionario;
    s.ChiudiDizionario = scaricaDizionario;
}

}  // namespace stirpo
