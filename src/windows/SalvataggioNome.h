#pragma once
// The name dialog's save of a person's own name: a new person or an existing one, with
// the sex chosen in the dialog, and what the windows keep of it.

#include "store/Individui.h"
#include "store/Transazioni.h"

#include <QString>

namespace stirpo {

// Saves the name composed in the name dialog (nome, the dialog's TestoComposto): a new
// person (ModoApertura 0) takes the next individual number, with the sex chosen in the
// dialog; an existing one (ChiaveRitorno, when TestoModificato is 1) gets the new name
// and then the change of sex. Keeps the individuals and families lists in step and
// closes the dialog, except when an existing person's sex did not change. A blank name
// writes nothing: message 224 and EsitoAnnullato 1.
// parti: the part rows of an existing person's own name, written in the transaction
// that writes the name.
void SalvaNomeIndividuo(const QString& nome, const PartiNomeDaScrivere& parti = {});
// The same with the name the name dialog composed into TestoComposto.
void SalvaNomeIndividuo();

// Gives the person the sex chosen in the name dialog (InvertiSesso of the store);
// Rifiutato when nothing changed.
EsitoScrittura InvertiSesso(const QString& persona);

}  // namespace stirpo
