#pragma once
// Program-wide context of the windows, grouped by what owns it: the current selection,
// the window stack and the context that travels with it, the active window, and the
// state kept per record kind. What a single window can own is a member of that window.
//
// The groups are members of one struct, CondiviseFinestre, whose start values are its
// members' initialisers, so the whole or a group goes back to them by "= {}"
// (GruppoFinestre.selezione = {}). The names the system gives these variables stay
// usable as they are: each is a reference into the one instance, GruppoFinestre.

#include "platform/vb/Variante.h"
#include "store/TipiFinestre.h"
#include "windows/SceltaInAttesa.h"   // the pending pick: TipoSelettore, AzioneSuScelta...

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace stirpo {

// A change of the current selection, made by the window or menu step where the user
// chose something (a list row, a tree node, a recent record, the record a menu item works
// on), or given back by the window stack. A field left empty keeps its value.
struct Scelta {
    std::optional<QString> id;         // IdCorrente
    std::optional<QString> tag;        // TagCorrente
    std::optional<Variante> chiave;    // ChiaveCorrente
    std::optional<qint32> nodo;        // NodoCorrente
    std::optional<quint8> fonte;       // FonteSelezione
    std::optional<bool> record;        // SelezioneRecord
    std::optional<QString> riga;       // SelezioneScelta[0], the row chosen in a list
    std::optional<QString> didascalia; // SelezioneScelta[1], its caption
    std::optional<QString> nome;       // NomeCorrente
};

// One entry per modal window on the stack (editors, list windows, the tag dictionary).
struct VocePila {
    GenereFinestra genere;                 // which window (Editor(9), Elenco(10), Editor(TipoRecord::Tags))
    bool elenco = false;                   // a list window (the tag dictionary counts as one)
    std::optional<quint8> tipoRecord;      // record kind of the nearest list window at or below
    GenereFinestra chiamante;              // the window below; FormAttiva at the bottom
    Scelta selezione;                      // the selection at the push (its tag), given back at the pop
    std::optional<quint8> tipoSelettore;   // TipoSelettore of a non-list window at its push
    bool inContesto = false;               // the link context when the next window was pushed above
    Variante chiaveCollegamento;
    QString tagCollegamento;
};

struct CondiviseFinestre {
    // ---- Current selection ------------------------------------------------------
    struct Selezione {
        QString IdCorrente;                // ID of the current record
        QString TagCorrente;               // GEDCOM tag of the context ("INDI", "FAM", "HUSB", ...)
        Variante ChiaveCorrente;           // TagKey of the current tag row, or the parent of a new one
        QString NodoAlberoGenerale;        // first node's text of the active tag tree (its record ID)
        // The current person as the name writer leaves it.
        QString NomeCorrente;
        qint32 NodoCorrente = 0;           // 0 whole record in a tag tree, -3 a tag row, -1 a list row
        bool SelezioneRecord = false;      // the selection stands for a whole record
        QString IdCollegato;               // the record the selected link points to
        quint8 FonteSelezione = 0;         // 0 list, 1 nucleus, 2/3 chart trees, 4 record tag tree, 5 archive tree
        std::array<QString, 2> SelezioneScelta{};  // the row last chosen in a list: ID and caption
        quint8 NomeNonPersona = 0;         // 1 when the selected NAME belongs to a submitter or repository
        QString ArchivioContesto;          // the archive the link-or-field check last opened
    } selezione;

    // ---- The window stack and the context it saves and gives back ------------------
    struct Pila {
        std::vector<VocePila> PilaFinestre;  // bottom entry first
        bool EditorInCorso = false;        // true exactly while PilaFinestre is not empty
        quint8 TipoRecordCorrente = 0;     // record kind of the current list or editor context
        GenereFinestra FormAttiva;         // the window that opened the current modal one
        bool InContesto = false;           // a link or sub-record of the current record is worked on
        Variante ChiaveCollegamento;       // key of the link row worked on
        QString TagCollegamento;           // tag of that link
        bool StatoChiamante = false;       // the window popped last was a list window
    } pila;

    // ---- The active window --------------------------------------------------------
    struct Attiva {
        // 0 a list window (or nothing), 1 nucleus, 2 tag tree, 3 report, 4 search panel,
        // 5 chart preview, 6 archive tree, 7 recent data.
        quint8 TipoFinestraAttiva = 0;
        quint8 FinestraInCostruzione = 0;  // kind (1, 2, 3, 5) of the browsing window being opened
        quint8 ModoDisposizione = 0;       // 0 cascade, 1 and 2 tiles, 4 free
        quint8 DisposizioneInCorso = 0;    // 1 while child windows are arranged
        quint8 FuoriMenuContesto = 1;      // 0 while a list, tree or preview prepares and runs its popup
    } attiva;

    // ---- State per record kind ----------------------------------------------------
    struct Tipi {
        std::array<bool, 12> EditorAperto{};   // an editor of that kind (11 the tag dictionary) is loaded
        std::array<quint8, 12> StatoElenchi{}; // list window by kind: 0 not loaded, 1 shown, 2 hidden
        quint8 ElencoVuoto = 0;            // 1 when the last filling of a list window found no row
    } tipi;

    // ---- Values dialogs hand back ---------------------------------------------------
    struct Risposte {
        // Left by the name dialog for the name writer.
        quint8 TestoModificato = 0;        // 1 when the dialog's text changed
        Variante ChiaveRitorno;            // the existing person's ID
        QString TagScelto;                 // the tag chosen in the tag dictionary
        quint8 EventoSalvato = 0;          // 1 after the event editor saved; the values catalogue clears it
        // The event editor's mode, read in its Load: 0 none, 1 an event, 2 an attribute taken
        // as an event, 3 and 4 an event or attribute row of an editor's list, 5 a historical
        // event or group member.
        quint8 ModoEvento = 0;
    } risposte;
};

// The one instance; the names below refer into it.
inline CondiviseFinestre GruppoFinestre;

// ---- Current selection ----------------------------------------------------------
// The selection's own names read only: CambiaSelezione changes them, the window stack
// gives them back through it, and a reset puts the group back (GruppoFinestre.selezione = {}).
inline const QString& IdCorrente = GruppoFinestre.selezione.IdCorrente;
inline const QString& TagCorrente = GruppoFinestre.selezione.TagCorrente;
inline const Variante& ChiaveCorrente = GruppoFinestre.selezione.ChiaveCorrente;
inline QString& NodoAlberoGenerale = GruppoFinestre.selezione.NodoAlberoGenerale;
inline const QString& NomeCorrente = GruppoFinestre.selezione.NomeCorrente;
inline const qint32& NodoCorrente = GruppoFinestre.selezione.NodoCorrente;
inline const bool& SelezioneRecord = GruppoFinestre.selezione.SelezioneRecord;
inline QString& IdCollegato = GruppoFinestre.selezione.IdCollegato;
inline const quint8& FonteSelezione = GruppoFinestre.selezione.FonteSelezione;
inline const std::array<QString, 2>& SelezioneScelta = GruppoFinestre.selezione.SelezioneScelta;
inline quint8& NomeNonPersona = GruppoFinestre.selezione.NomeNonPersona;
inline QString& ArchivioContesto = GruppoFinestre.selezione.ArchivioContesto;

// ---- The window stack and the context it saves and gives back ----------------------
inline std::vector<VocePila>& PilaFinestre = GruppoFinestre.pila.PilaFinestre;
inline bool& EditorInCorso = GruppoFinestre.pila.EditorInCorso;
inline quint8& TipoRecordCorrente = GruppoFinestre.pila.TipoRecordCorrente;
inline GenereFinestra& FormAttiva = GruppoFinestre.pila.FormAttiva;
inline bool& InContesto = GruppoFinestre.pila.InContesto;
inline Variante& ChiaveCollegamento = GruppoFinestre.pila.ChiaveCollegamento;
inline QString& TagCollegamento = GruppoFinestre.pila.TagCollegamento;
inline bool& StatoChiamante = GruppoFinestre.pila.StatoChiamante;

// ---- The active window ------------------------------------------------------------
inline quint8& TipoFinestraAttiva = GruppoFinestre.attiva.TipoFinestraAttiva;
inline quint8& FinestraInCostruzione = GruppoFinestre.attiva.FinestraInCostruzione;
inline quint8& ModoDisposizione = GruppoFinestre.attiva.ModoDisposizione;
inline quint8& DisposizioneInCorso = GruppoFinestre.attiva.DisposizioneInCorso;
inline quint8& FuoriMenuContesto = GruppoFinestre.attiva.FuoriMenuContesto;

// ---- State per record kind ------------------------------------------------------
inline std::array<bool, 12>& EditorAperto = GruppoFinestre.tipi.EditorAperto;
inline std::array<quint8, 12>& StatoElenchi = GruppoFinestre.tipi.StatoElenchi;
inline quint8& ElencoVuoto = GruppoFinestre.tipi.ElencoVuoto;

// ---- Values dialogs hand back ------------------------------------------------------
inline quint8& TestoModificato = GruppoFinestre.risposte.TestoModificato;
inline Variante& ChiaveRitorno = GruppoFinestre.risposte.ChiaveRitorno;
inline QString& TagScelto = GruppoFinestre.risposte.TagScelto;
inline quint8& EventoSalvato = GruppoFinestre.risposte.EventoSalvato;
inline quint8& ModoEvento = GruppoFinestre.risposte.ModoEvento;

// Makes s the current selection, in one step.
void CambiaSelezione(const Scelta& s);

// Puts every group above back to its start values, with the values catalogue's context
// (windows/CondiviseCatalogo.h), the link context (windows/CondiviseCollegamenti.h) and
// the pending pick (windows/SceltaInAttesa.h) (tests).
void AzzeraCondiviseFinestre();

}  // namespace stirpo
