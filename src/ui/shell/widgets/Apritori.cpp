#include "ui/shell/widgets/Apritori.h"

#include "store/Apertura.h"
#include "store/TipiFinestre.h"
#include "ui/dates/fmData.h"
#include "ui/dialogs/fmTags.h"
#include "ui/dialogs/fmTesto.h"
#include "ui/dialogs/fmTxtL.h"
#include "ui/editors/event/fmEvento.h"
#include "ui/editors/family/fmFam.h"
#include "ui/editors/group/fmGroup.h"
#include "ui/editors/person/fmIndi.h"
#include "ui/editors/person/fmNome.h"
#include "ui/editors/records/fmHead.h"
#include "ui/editors/records/fmNota.h"
#include "ui/editors/records/fmObje.h"
#include "ui/editors/records/fmRepo.h"
#include "ui/editors/records/fmSour.h"
#include "ui/editors/records/fmSubm.h"
#include "ui/editors/records/fmSubn.h"
#include "windows/Apertura.h"

namespace stirpo {

// An opener creates its form on the stack, shows it modally and returns its outcome, for
// example
//     a[TipoRecord::Indi] = [] { fmIndi f; f.Mostra(); return f.Esito(); };
void RegistraApritori() {
    auto& a = Apritori();
    a[TipoRecord::Repo] = ApriFinestraRepo;
    a[TipoRecord::Sour] = ApriFinestraFonte;
    a[TipoRecord::Note] = ApriFinestraNota;
    a[TipoRecord::Obje] = ApriFinestraOggetto;
    a[TipoRecord::Even] = ApriFinestraEvento;
    a[TipoRecord::Head] = ApriFinestraIntestazione;
    a[TipoRecord::Subm] = ApriFinestraMittente;
    a[TipoRecord::Subn] = ApriFinestraContenuto;
    a[TipoRecord::Group] = ApriFinestraGruppo;
    a[TipoRecord::Indi] = ApriFinestraIndividuo;
    a[TipoRecord::Fam] = ApriFinestraFamiglia;
    a[TipoRecord::Tags] = ApriDizionario;
    a[TipoRecord::TxtL] = ApriTestoLungo;
    a[TipoRecord::Nome] = ApriFinestraNome;
    a[TipoRecord::Data] = ApriFinestraData;
    a[TipoRecord::Catalogo] = ApriCatalogo;
}

}  // namespace stirpo
