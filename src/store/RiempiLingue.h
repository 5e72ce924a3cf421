#pragma once
// The languages of the language table, for the lists that offer them.

#include <QString>
#include <functional>

namespace stirpo {

// A list of languages: called once per language column of the table, in order, with
// its index from 1, its name (the table's first row) and whether it is CodiceLingua.
using ListaLingue = std::function<void(int indice, const QString& nome, bool corrente)>;

// Installs the list that RiempiLingue fills for a target name ("MenuMdiDomo" the main
// window's language menu, "fmOpzioni" the options dialog's list); an empty function
// removes it.
void RegistraListaLingue(const QString& destinazione, ListaLingue lista);

// Fills the list of that target (compared without regard to case) with the languages of
// the table; an unknown target or an unreadable table changes nothing.
void RiempiLingue(const QString& destinazione);

// True when the column of that language has every text of the table filled in.
bool LinguaCompleta(const QString& codice);

}  // namespace stirpo
