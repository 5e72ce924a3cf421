#pragma once
// Delete mode of the search page: the tag rows that the listed hits stand for are
// deleted, oldest hit first, in one transaction for the whole run.

namespace stirpo {

class PaginaRicerca;

// Deletes, through InformazioniElimina, the row of every listed hit that carries a tag
// key and is not a structural row (HUSB, WIFE, CHIL, FAMS, FAMC); those stay listed, the
// others leave the list. An abort or an error rolls the whole run back and lists the
// hits as before. Shows its progress in the progress window; closing it is the caller's.
void EliminaColpi(PaginaRicerca& pagina);

}  // namespace stirpo
