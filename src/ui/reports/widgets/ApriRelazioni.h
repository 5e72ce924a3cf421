#pragma once
// Puts the report windows and the report writers in place of the stand-ins of the
// record menu, the GEDCOM check and the report opener.

namespace stirpo {

void CollegaRelazioni();

}  // namespace stirpo
