#pragma once
// An editor's copy of the date being composed, kept while another date of the editor is
// edited and put back when the user returns to it.

#include "dates/Condivise.h"

namespace stirpo {

// salva keeps DataTesto, DataData1, DataData2 and DataScritta in the four values;
// otherwise they are put back from them.
inline void MemoriaData(Variante& testo, Variante& data1, Variante& data2, Variante& scritta, bool salva) {
    if (salva) {
        testo = DataTesto;
        data1 = DataData1;
        data2 = DataData2;
        scritta = DataScritta;
    } else {
        DataTesto = testo;
        DataData1 = data1;
        DataData2 = data2;
        DataScritta = scritta;
    }
}

}  // namespace stirpo
