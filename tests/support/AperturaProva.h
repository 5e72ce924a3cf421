#pragma once
// For form tests: a window opened as its opener opens it. Every value a test opens a
// window with is made here, whole, from plain arguments (the mode, the record, the tag,
// the caller), so that the tests name what they open and never build the value themselves.
//
// The opener hands the value to the window and writes none of it anywhere: the window
// reads what it shows from the value alone. What the user chose before the window opened
// (a list's row, a tree's node) is the selection, moved here as the user's pick moves it.

#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Servizi.h"
#include "store/TipiRecord.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"

#include <QDateTime>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace stirpo::test {

// How a window opens: a new record, a new tag row of the record in context, the record
// given, a field of the record in context.
using Modo = ModoFinestra;

// The value an opener passes: how the window opens, the record, the tag of the context
// and the kind of the editor or dialog that opens it (-1 a list window, a view or the
// menus).
inline Apertura AperturaProva(Modo modo, const QString& id = {}, const QString& tag = {}, int chiamante = -1) {
    return Apertura{.modo = modo, .id = id, .tag = tag, .chiamante = chiamante};
}
// The same on the row chiave of record id: the row opened in context, or the row a new
// one goes under.
inline Apertura AperturaRiga(Modo modo, const QString& id, const QString& tag, const Variante& chiave,
                             int chiamante = -1) {
    return Apertura{.modo = modo, .id = id, .tag = tag, .chiave = chiave, .chiamante = chiamante};
}
// A new record made whole for the record id its caller works on: a historical event of
// its own, a family for the person id.
inline Apertura AperturaNuovoPer(const QString& id, int chiamante = -1) {
    return Apertura{.modo = Modo::Nuovo, .id = id, .chiamante = chiamante, .intero = true};
}

// The user's selection moved to the record id, as a list's pick, a tree's node or a
// window shown meanwhile leaves it: what a view or a menu command then works on, and what
// a window already open must not take for its own record.
inline void Seleziona(const QString& id) { CambiaSelezione({.id = id}); }
// The tag of the selection changed, the record staying.
inline void SelezionaTag(const QString& tag) { CambiaSelezione({.id = IdCorrente, .tag = tag}); }
// The selection the user's pick leaves before a window opens on it (a tree's node, a list's
// row): the record the value names and, when it names them, its tag and its row.
inline void SelezionaPer(const Apertura& apertura) {
    CambiaSelezione({.id = apertura.id,
                     .tag = apertura.tag.isEmpty() ? std::nullopt : std::optional<QString>(apertura.tag),
                     .chiave = apertura.chiave.isEmpty() ? std::nullopt : std::optional<Variante>(apertura.chiave)});
}

// A window F made with argomenti, given the value at its making when it takes it so.
template <class F, class... Argomenti>
std::unique_ptr<F> CreaFinestra(const Apertura& apertura, Argomenti&&... argomenti) {
    if constexpr (std::is_constructible_v<F, const Apertura&, Argomenti...>)
        return std::make_unique<F>(apertura, std::forward<Argomenti>(argomenti)...);
    else
        return std::make_unique<F>(std::forward<Argomenti>(argomenti)...);
}

// The outcome the last window a test made handed its opener, as the opener took it
// (RiportaEsito): what the window told its caller; none until one has closed.
inline EsitoFinestra& EsitoRiportato() {
    static EsitoFinestra esito;
    return esito;
}
// The opener's step at a window's close when the test is the opener: RiportaEsito, with
// what it returns kept for the test (EsitoRiportato).
inline void RiportaEsitoProva(const EsitoFinestra& esito) { EsitoRiportato() = RiportaEsito(esito); }

// A record editor f the test has made, given the value as its opener gives it before its
// load, its outcome going to the shared flags as the opener's would (the test is the
// opener), with a fixed clock for its change stamp when ora is given.
template <class F>
void ImpostaEditore(F& f, const Apertura& apertura, const QDateTime& ora = {}) {
    f.ImpostaApertura(apertura);
    EsitoRiportato() = {};
    f.AllaChiusura = RiportaEsitoProva;
    if (ora.isValid()) f.Orologio = [ora] { return ora; };
}

// The same for a record editor F made here with argomenti; not loaded yet.
template <class F, class... Argomenti>
std::unique_ptr<F> CreaEditore(const Apertura& apertura, const QDateTime& ora = {}, Argomenti&&... argomenti) {
    auto f = CreaFinestra<F>(apertura, std::forward<Argomenti>(argomenti)...);
    ImpostaEditore(*f, apertura, ora);
    return f;
}

// The same editor loaded, as the opener loads it before it shows.
template <class F>
std::unique_ptr<F> ApriEditore(const Apertura& apertura, const QDateTime& ora = {}) {
    auto f = CreaEditore<F>(apertura, ora);
    EXPECT_TRUE(f->Carica());
    return f;
}

// An editor for a new record.
template <class F>
std::unique_ptr<F> ApriNuovo(const QDateTime& ora = {}) {
    return ApriEditore<F>(AperturaProva(Modo::Nuovo), ora);
}
// An editor for the record id opened whole from its list (the list's row is the
// selection, the activation state 3 and the whole record to edit), or for a new record
// (the list's Nuovo) when id is empty.
template <class F>
std::unique_ptr<F> ApriRecord(const QString& id, const QDateTime& ora = {}) {
    if (id.isEmpty()) return ApriNuovo<F>(ora);
    Seleziona(id);
    return ApriEditore<F>(AperturaProva(Modo::Record, id), ora);
}
// An editor or dialog for the field tag of record id, opened from the window showing it.
template <class F>
std::unique_ptr<F> ApriCampo(const QString& id, const QString& tag, const QDateTime& ora = {}) {
    return ApriEditore<F>(AperturaProva(Modo::Campo, id, tag), ora);
}

// A dialog an editor opens (the long text, the name, the date, the catalogue, the tag
// dictionary) the test has made, given the value as its opener gives it before its load,
// its outcome going to the shared flags as the opener's would.
template <class F>
void ImpostaDialogo(F& f, const Apertura& apertura) {
    if constexpr (requires { f.ImpostaApertura(apertura); }) f.ImpostaApertura(apertura);
    EsitoRiportato() = {};
    f.AllaChiusura = RiportaEsitoProva;
}

// The same for a dialog F made here with argomenti; the test then loads it as its opener
// does.
template <class F, class... Argomenti>
std::unique_ptr<F> CreaDialogo(const Apertura& apertura, Argomenti&&... argomenti) {
    auto f = CreaFinestra<F>(apertura, std::forward<Argomenti>(argomenti)...);
    ImpostaDialogo(*f, apertura);
    return f;
}

// The window of kind tipo opened through the core's opener, modally, with the value: its
// outcome when it has closed.
inline EsitoFinestra ApriPerTipo(int tipo, Modo modo, const QString& id = {}, const QString& tag = {},
                                 int chiamante = -1) {
    return ApriFinestraRecord(TipoRecord::Tipo(tipo), AperturaProva(modo, id, tag, chiamante));
}

// A tree view opened as the menus open it: the selection moved to the record id, chosen
// from a source of kind fonte (2 a list, 3 a chart, 4 a tag tree), then the view opened on
// it with the caption's name. The view makes id the current record itself.
inline void ApriVistaAlbero(quint8 fonte, const QString& id, const QString& nome) {
    CambiaSelezione({.id = id, .fonte = fonte});
    Servizi().ApriFinestraAlbero(id, nome);
}

}  // namespace stirpo::test
