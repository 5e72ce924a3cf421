#pragma once
// The picture strip of the main window follows the record just chosen.

namespace stirpo {

// With the quick-information button 26 down and a chosen row, shows the pictures of the
// chosen person or note, or of the current family, in the strip; the strip starts from
// its top again when it showed another record.
void MostraImmaginiSelezione();

}  // namespace stirpo
