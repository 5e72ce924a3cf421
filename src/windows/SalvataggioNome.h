#pragma once
// The name dialog's save of a person's own name: a new person or an existing one, with
// the sex chosen in the dialog, and what the windows keep of it.

#include "store/Individui.h"
#include "store/Transazioni.h"

#include <QString>

namespace stirpo {

// How a save of the name dialog ended.
enum class EsitoNome {
    Lasciato,      // written, or left as it was (an unchanged name, a rename the store refused)
    Rifiutato,     // nothing written: a blank name, or the person gone meanwhile
    SessoRimasto,  // renamed, the sex stayed: the dialog stays open
};

// Saves the name composed in the name dialog (nome, the dialog's TestoComposto): a new
// person (nuovo, the dialog opened for a new person) takes the next individual number,
// with the sex chosen in the dialog; an existing one (ChiaveRitorno, when TestoModificato
// is 1) gets the new name and then the change of sex. Keeps the individuals and families
// lists in step and closes the dialog, except when an existing person's sex did not
// change. A blank name writes nothing: message 224, Rifiutato.
// parti: the part rows of an existing person's own name, written in the transaction
// that writes the name.
EsitoNome SalvaNomeIndividuo(bool nuovo, const QString& nome, const PartiNomeDaScrivere& parti = {});

// Gives the person the sex chosen in the name dialog (InvertiSesso of the store);
// Rifiutato when nothing changed.
EsitoScrittura InvertiSesso(const QString& persona);

}  // namespace stirpo
