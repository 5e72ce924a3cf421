#pragma once
// For form tests: a window opened as its opener opens it. Every value a test opens a
// window with is made here, from plain arguments (the mode, the record, the tag), so that
// the tests name what they open and never build the value themselves.
//
// The core's opener (ApriFinestraRecord) hands the value to the window and still writes
// its record, mode and tag into the shared selection, which the store and the dialogs an
// editor opens read; the helpers here do the same, and are the one place a test does.

#include "store/Condivise.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/Servizi.h"

#include <QDateTime>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace stirpo::test {

// How a window opens: a new record, a new tag row of the record in context, the record
// given, a field of the record in context.
enum class Modo : quint8 { Nuovo = 0, NuovaRiga = 2, Record = 3, Campo = 4 };

// The caller a value names when the test gives none: the window on top of the stack, as
// the program's openers name it (a list window, a view or the menus when none is).
inline constexpr int kDallaPila = -2;

// The value an opener passes: how the window opens, the record, the tag of the context
// and the kind of the editor or dialog that opens it (-1 a list window, a view or the
// menus).
inline Apertura AperturaProva(Modo modo, const QString& id = {}, const QString& tag = {}, int chiamante = kDallaPila) {
    Apertura a{.id = id, .modo = quint8(modo), .tag = tag};
    if (chiamante != kDallaPila) a.chiamante = chiamante;
    return a;
}

// What the opener does with the value before the window is made: the record, mode and tag
// go into the shared selection.
inline void ConsegnaApertura(const Apertura& apertura) {
    const Apertura a = CompletaApertura(apertura);
    IdCorrente = a.Id();
    ModoApertura = a.Modo();
    TagCorrente = a.Tag();
}

// The user's selection moved to the record id, as a list's pick, a tree's node or a
// window shown meanwhile leaves it: what a view or a menu command then works on, and what
// a window already open must not take for its own record.
inline void Seleziona(const QString& id) { CambiaSelezione({.id = id}); }
// The tag of the selection changed, the record staying.
inline void SelezionaTag(const QString& tag) { CambiaSelezione({.id = IdCorrente, .tag = tag}); }

// A record editor f the test has made, given the value as its opener gives it before its
// load, its outcome going to the shared flags as the opener's would (the test is the
// opener), with a fixed clock for its change stamp when ora is given.
template <class F>
void ImpostaEditore(F& f, const Apertura& apertura, const QDateTime& ora = {}) {
    ConsegnaApertura(apertura);
    f.ImpostaApertura(apertura);
    f.AllaChiusura = RiportaEsito;
    if (ora.isValid()) f.Orologio = [ora] { return ora; };
}

// The same for a record editor F made here with argomenti; not loaded yet.
template <class F, class... Argomenti>
std::unique_ptr<F> CreaEditore(const Apertura& apertura, const QDateTime& ora = {}, Argomenti&&... argomenti) {
    ConsegnaApertura(apertura);
    auto f = std::make_unique<F>(std::forward<Argomenti>(argomenti)...);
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
// An editor for the record id opened whole from its list (the list leaves the activation
// state 3 and the whole record to edit), or for a new record (the list's Nuovo) when id is
// empty.
template <class F>
std::unique_ptr<F> ApriRecord(const QString& id, const QDateTime& ora = {}) {
    if (id.isEmpty()) return ApriNuovo<F>(ora);
    StatoAttivazione = 3;
    ModificaRecordIntero = true;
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
    ConsegnaApertura(apertura);
    if constexpr (requires { f.ImpostaApertura(apertura); }) f.ImpostaApertura(apertura);
    f.AllaChiusura = RiportaEsito;
}

// The same for a dialog F made here with argomenti; the test then loads it as its opener
// does.
template <class F, class... Argomenti>
std::unique_ptr<F> CreaDialogo(const Apertura& apertura, Argomenti&&... argomenti) {
    ConsegnaApertura(apertura);
    auto f = std::make_unique<F>(std::forward<Argomenti>(argomenti)...);
    ImpostaDialogo(*f, apertura);
    return f;
}

// The window of kind tipo opened through the core's opener, modally, with the value: its
// outcome when it has closed.
inline EsitoFinestra ApriPerTipo(int tipo, Modo modo, const QString& id = {}, const QString& tag = {},
                                 int chiamante = kDallaPila) {
    return ApriFinestraRecord(tipo, AperturaProva(modo, id, tag, chiamante));
}

// A tree view opened as the menus open it: the selection moved to the record id, chosen
// from a source of kind fonte (2 a list, 3 a chart, 4 a tag tree), then the view opened on
// it with the caption's name. The view makes id the current record itself.
inline void ApriVistaAlbero(quint8 fonte, const QString& id, const QString& nome) {
    CambiaSelezione({.id = id, .fonte = fonte});
    Servizi().ApriFinestraAlbero(id, nome);
}

// The opener's value handed on without a window made here: for a window a program path
// makes itself (a view, a window opened from another), the value it finds.
inline void PreparaApertura(Modo modo, const QString& id = {}, const QString& tag = {}) {
    ConsegnaApertura(AperturaProva(modo, id, tag));
}

}  // namespace stirpo::test
