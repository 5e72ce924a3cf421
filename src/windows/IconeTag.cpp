#include "windows/IconeTag.h"

#include "store/Errori.h"
#include "store/Finestre.h"
#include "store/Ricerche.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "windows/Condivise.h"

#include <QStringList>
#include <vector>

namespace stirpo {

namespace {

using Tags = std::vector<const char*>;

bool tra(const QString& tag, const Tags& tags) {
    for (const char* t : tags)
        if (tag.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return true;
    return false;
}

const Tags kEventi = {
    "EVEN", "ANUL", "CENS", "DIV",  "DIVF", "ENGA", "MARR", "MARB", "MARC", "MARL", "MARS", "BIRT", "CHR",
    "DEAT", "BURI", "CREM", "ADOP", "BAPM", "BARM", "BASM", "BLES", "CHRA", "CONF", "FCOM", "ORDN", "NATU",
    "EMIG", "IMMI", "PROB", "WILL", "GRAD", "RETI", "BAPL", "CONL", "ENDL", "SLGC", "SLGS"};
const Tags kAttributi = {"CAST", "DSCR", "EDUC", "IDNO", "NATI", "NCHI", "NMR",
                                                       "OCCU", "PROP", "RELI", "RESI", "SSN",  "TITL"};

// The pictures an editor's list row shows for a historical event, an event and an
// attribute.
constexpr int kIconaStorico = 12;
constexpr int kIconaEvento = 22;
constexpr int kIconaAttributo = 23;

// An object the procedure needs is missing: the run time's error 91.
struct OggettoMancante {};

ListaVoci* esigi(ListaVoci* lista) {
    if (!lista) throw OggettoMancante{};
    return lista;
}

// The picture of the selected row of an editor's list; throws when it has none.
int iconaSelezionata(ListaVoci* lista) {
    const int voce = esigi(lista)->VoceSelezionata();
    if (voce < 0) throw OggettoMancante{};
    return lista->Icona(voce);
}

bool gruppoConSchedaMembri(const FinestraEditor* e) {
    return e->Genere() == Editor(TipoRecord::Group) && e->SchedaSelezionata() == 2;
}

void daEditor(quint8 azione) {
    if (azione == 10) {
        // A new inline record: the companion list of the active editor gives its tag.
        const GenereFinestra attiva = GenereFinestraAttiva();
        FinestraEditor* e = EditorInCima();
        // An event editor in its own Load is the newest entry: its caller holds the list.
        if (e && !e->Visibile() && FormEditor.size() >= 2) e = FormEditor[FormEditor.size() - 2];
        ListaVoci* lista = nullptr;
        if (e && e->Genere() == attiva) {
            if (attiva == Editor(TipoRecord::Group))
                lista = gruppoConSchedaMembri(e) ? e->ListView1(1) : e->ListView2(1);
            else if (attiva == Editor(TipoRecord::Fam) || attiva == Editor(TipoRecord::Indi))
                lista = e->ListView1(1);
        }
        const int icona = iconaSelezionata(lista);
        if (icona == kIconaAttributo) ModoEvento = 4;
        else if (icona == kIconaEvento) ModoEvento = 3;
        return;
    }
    if (azione == 3) {
        // An event editor in its own Load is the newest entry and not shown yet: the row
        // to judge is in its caller.
        if (FormEditor.empty()) throw OggettoMancante{};
        FinestraEditor* e = FormEditor.back();
        if (!e->Visibile()) {
            if (FormEditor.size() < 2) throw OggettoMancante{};
            e = FormEditor[FormEditor.size() - 2];
        }
        const bool gruppoAltreSchede = e->Genere() == Editor(TipoRecord::Group) &&
                                       e->SchedaSelezionata() != 2;
        const int icona = iconaSelezionata(gruppoAltreSchede ? e->ListView2(0) : e->ListView1(0));
        if (icona == kIconaAttributo) ModoEvento = 4;
        else if (icona == kIconaEvento) ModoEvento = 3;
        else if (icona == kIconaStorico) ModoEvento = 5;
        return;
    }
    ModoEvento = 5;
}

void pulsante(DizionarioTag* dizionario, bool abilitato, int immagine, bool premuto, int testo) {
    if (dizionario) dizionario->PulsanteEvento(abilitato, immagine, premuto, VocStr(testo));
}

void daTag(bool daAlbero, quint8 azione) {
    DizionarioTag* dizionario = nullptr;
    QString t;
    if (StatoElenchi[11] == 1) {
        dizionario = FinestraTags;
        if (!dizionario) throw OggettoMancante{};
        const std::optional<QString> scelto = dizionario->TagSelezionato();
        if (!scelto) throw OggettoMancante{};
        t = *scelto;
    } else if (azione == 13) {
        return;
    } else {
        t = TagCorrente;
    }

    if (tra(t, kEventi) || tra(t, {"_HIST", "CHAN"})) {
        pulsante(dizionario, false, ImmagineEventoPremuto, true, 481);
        ModoEvento = t.compare(QLatin1String("_HIST"), Qt::CaseInsensitive) == 0 ? 5 : 1;
        return;
    }
    if (tra(t, kAttributi)) {
        pulsante(dizionario, true, ImmagineEventoLibero, false, 480);
        // The dictionary opened from the main window (at most one window above it) leaves
        // the mode to its own button.
        if (EditorInCorso && PilaFinestre.size() < 3 &&
            PilaFinestre.front().genere == Editor(TipoRecord::Tags))
            return;
        if (!daAlbero) {
            ModoEvento = 0;
        } else if (SelezioneRecord) {
            ModoEvento = 2;
        } else {
            AlberoTag* albero = AlberoAttivo();
            if (!albero) throw OggettoMancante{};
            const QString genitore = albero->TagGenitore().left(4);
            // The title of a source or an object is no attribute of a person.
            ModoEvento = t.compare(QLatin1String("TITL"), Qt::CaseInsensitive) == 0 && tra(genitore, {"SOUR", "OBJE"}) ? 0 : 2;
        }
        return;
    }
    if (t.compare(QLatin1String("_GPART"), Qt::CaseInsensitive) == 0) {
        ModoEvento = 5;
        return;
    }
    pulsante(dizionario, false, ImmagineEventoSpento, false, 480);
    ModoEvento = 0;
}

}  // namespace

quint8 IconaTag(const QString& tag, const Variante& id, const QString& contesto) {
    struct Voce {
        Tags tags;
        quint8 icona;
    };
    // Compared in this order: the first match wins.
    static const Voce tabella[] = {
        {{"NAME"}, 20},
        {{"SEX"}, 21},
        {{"INDI", "ASSO", "ALIA"}, 6},
        {{"SOUR"}, 9},
        {{"NOTE"}, 10},
        {{"SUBM", "ANCI", "DESI"}, 4},
        {{"OBJE"}, 11},
        {{"HUSB", "WIFE"}, 13},
    };
    for (const Voce& v : tabella)
        if (tra(tag, v.tags)) return v.icona;
    if (tra(tag, {"CHIL"})) return contesto == QLatin1String("famgen") ? 15 : 14;
    static const Voce seguito[] = {
        {{"HEAD"}, 3},   {{"REPO"}, 8},    {{"SUBN"}, 5},   {{"DATE"}, 17},   {{"_MARK"}, 18},
        {kEventi, 22},   {{"_HIST"}, 12},  {{"_GROUP"}, 31}, {kAttributi, 23}, {{"CHAN"}, 24},
        {{"ADDR"}, 25},  {{"TIME"}, 26},   {{"PHON"}, 27},  {{"FAM", "FAMS", "FAMC"}, 7},
    };
    for (const Voce& v : seguito)
        if (tra(tag, v.tags)) return v.icona;
    if (tag.compare(QLatin1String("_GPART"), Qt::CaseInsensitive) != 0)
        return tag.compare(QLatin1String("_TPIC"), Qt::CaseInsensitive) == 0 ? 33 : 19;
    if (contesto != QLatin1String("Albero")) return 32;
    // A member takes the picture of its record; an ID of no record kind gives 19.
    return IconaTag(TagDaPrefisso(id.toString()).toString());
}

void ImponiEvento(bool daAlbero, bool daEditorLista, quint8 azione) {
    try {
        if (daEditorLista) daEditor(azione);
        else daTag(daAlbero, azione);
    } catch (const OggettoMancante&) {
        ImpostaErrore(91, QStringLiteral("Object variable or With block variable not set"));
        SegnalaErrore(QStringLiteral("ImponiEvento"), 0);
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("ImponiEvento"), 0);
    }
}

}  // namespace stirpo
