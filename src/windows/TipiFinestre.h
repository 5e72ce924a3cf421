#pragma once
// The record kinds as the windows know them: the editor or dialog each kind opens, the
// name its editor has on the window stack, and its list window.

#include "files/TipiRecord.h"   // TipoRecord

#include <QString>

namespace stirpo {

// Kinds 0 to 10 are the records (0 REPO .. 8 _GROUP, 9 INDI, 10 FAM), each with its
// editor; 11 the tag dictionary, 12 the long-text editor, 13 the name dialog, 14 the
// date dialog, 15 the values catalogue.
inline constexpr int kTipiFinestra = 16;

static_assert(TipoRecord::Catalogo + 1 == kTipiFinestra);

// The form of a kind ("fmRepo" .. "fmFam", "fmTags", "fmTxtL", "fmNome", "fmData",
// "fmTesto"); "" for any other value.
QString NomeFinestraTipo(int tipo);
// The list window of a kind 0 to 10 ("fmSelRepo" .. "fmSelFam"); "" for any other value.
QString NomeElencoTipo(int tipo);
// The kind of a list window name, compared without regard to case; "fmSelEven" also
// gives 4; any other name gives 0.
quint8 TipoDaSelettore(const QString& nome);

// A Boolean as the settings store it: "True" or "False".
QString VeroFalso(bool valore);

}  // namespace stirpo
