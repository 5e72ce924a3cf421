#pragma once
// The descriptions that editors and trees show which read dates or fill a tree window: the
// text of a DATE row, the description of an editor list's selected item, the groups of a
// member in the tag tree being filled. They read the open archive and let database errors
// rise to the caller.

#include <QString>
#include <functional>

namespace stirpo {

class ListaVoci;

// The display text of the DATE row under a key, or "".
QString DataSottoTag(const QString& idRecord, qint32 chiave);
// The description of the selected item of an editor's tag list: the text kept in its
// fifth column, or one computed from its icon, text and key (a row of idRecord, the
// record the editor shows, for a date, or an embedded note or object).
QString DescriviVoce(const ListaVoci& lista, const QString& idRecord);
// Adds to the tag tree being filled (the tree window in row riga of FinestreAlbero) the
// groups that hold the record membro as a member (the _GPART rows whose value is its
// ID). After each member dopoMembro, when given, shows the tree and yields (false stops
// the block: the filling is no longer wanted); without it the newest node is shown and
// the window system yields each time, and the block stops when the tree's window has
// gone meanwhile.
void AlberoGruppoRiempi(const QString& membro, int riga, const std::function<bool()>& dopoMembro = {});

}  // namespace stirpo
