#pragma once
// How one step of a window's work ended: a button's command, a relation choice and its
// links, a partial save. Each step returns only the values it can end with; its caller
// tells them apart where they lead to different work.

namespace stirpo {

enum class EsitoPasso {
    Fatto,      // the step did its work
    Fermato,    // stopped with nothing more done: a check that gave its message, a question
                // the user declined, a window it opened that was cancelled, a link refused;
                // the work that ran the step goes on
    Annullato,  // cancelled for good: the work that ran the step ends with it (a family
                // editor whose load ran the step closes)
    Rifiutato,  // a save turned down by a check of the window or by a writer of the store,
                // rolled back
    Errore,     // a save the archive failed, rolled back and reported
};

}  // namespace stirpo
