#include "ui/shell/widgets/Apritori.h"

#include "ui/dates/fmData.h"
#include "ui/dialogs/fmSposta.h"
#include "ui/dialogs/fmTesto.h"
#include "ui/dialogs/fmTags.h"
#include "ui/dialogs/fmTxtL.h"
#include "ui/editors/event/fmEvento.h"
#include "ui/editors/family/fmFam.h"
#include "ui/editors/person/fmNome.h"
#include "ui/editors/person/fmRelPrec.h"
#include "shell/MenuAlbero.h"
#include "ui/views/fmAlbero.h"
#include "windows/Apertura.h"

namespace stirpo {

// An opener creates its form on the stack and shows it modally, for example
//     a[9] = [] { fmIndi f; f.Mostra(); };
// The kinds below have no form yet: ApriFinestraRecord tells the user so.
void RegistraApritori() {
    auto& a = Apritori();
    // Kind 0, the repository editor, comes from RegistraApritoriRecord (src/editors/records).
    // Kinds 1 and 2, the source and note editors, comes from RegistraApritoriRecord (src/editors/records).
    // Kind 3, the object editor, comes from RegistraApritoriRecord (src/editors/records).
    a[4] = ApriFinestraEvento;
    // Kinds 5, 6 and 7, the header, submitter and submission editors, come from RegistraApritoriRecord.
    // Kind 8, the group editor, comes from RegistraApritoriRecord (src/editors/records).
    // Kind 9, the individual editor, comes from RegistraApritoriRecord (src/editors).
    a[10] = ApriFinestraFamiglia;
    a[11] = ApriDizionario;
    a[12] = ApriTestoLungo;
    a[13] = ApriFinestraNome;
    RegistraSceltaRelPrec();
    a[14] = ApriFinestraData;
    // The tag-tree window and its fillers go into the window core.
    RegistraFinestraAlbero();
    a[15] = ApriCatalogo;
    // The Albero menu's "Muovi" (item 90).
    Servizi().MostraSposta = MostraSposta;
}

}  // namespace stirpo
