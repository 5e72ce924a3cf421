#pragma once
// What every list window of records shares without a widget: the names and tags of the
// kinds, the archive stamp, the state the lists leave for the record menu, the reading
// of the persons into rows, and the measures of the frame.

#include "lists/ModelloElenco.h"
#include "shell/MenuAlbero.h"    // ListaVuota
#include "store/TipiFinestre.h"
#include "store/TipiRecord.h"   // TagDaTipoRecord

#include <QString>
#include <functional>
#include <vector>

namespace stirpo {

// The columns of the individual list, from 0.
enum ColonnaIndividui : int {
    kColonnaNome = 0,        // the name up to its first "/"
    kColonnaCognome = 1,     // the rest after it
    kColonnaId = 2,
    kColonnaSesso = 3,
    kColonnaStato = 4,       // mark, new, changed
    kColonneIndividui = 5,
};

// 1 when the list window last activated or right-clicked had no rows.

// The window-stack name of the list window of TipoRecordCorrente ("fmSelRepo" ..
// "fmSelFam"); "" for 11 and any other kind.
QString NomeFormSelezione();
// The number of columns of the list of a kind.
int ColonneElenco(int tipo);

// True when a list's archive stamp names the current archive's file.
bool StampoCorrente(const QString& stampo);
// Blanks the stamp of every loaded list window stamped with the archive (the current one
// when none is given), so that its next opening reads the archive again. Lists stamped
// with another archive keep theirs.
void DimenticaArchivioElenchi();
void DimenticaArchivioElenchi(const QString& archivio);

// A person's row: the name split at its first "/", the ID, the sex.
RigaElenco RigaIndividuo(const QString& id, const QString& nome, const QString& sesso);

// Fills the individual list's rows from the open archive with one statement, in the
// order of the names, the progress bar running for a large archive; the rows end sorted
// by the list's sort column. ElencoVuoto is 1 when there was no person, 0 otherwise. A
// database error is reported once ("fmSelIndiRiempi", 0) and the rows read before it stay;
// the result is then false. Without a current archive the list stays empty.
bool RiempiIndividui(ModelloElenco& modello);
// The first rows of the individual list as the whole filling would show them, sorted by
// the list's sort column and order: at most massimo rows, read by one statement that
// stops there. completo is true when they are every person of the archive. ElencoVuoto
// and a database error as for RiempiIndividui; no progress bar.
bool RiempiIndividuiInizio(ModelloElenco& modello, int massimo, bool& completo);

// The rows a filling has queued, with the progress bar of its kind moving every step
// rows (the counter / 17) while the bar shows.
class AvanzamentoElenco {
public:
    AvanzamentoElenco(int tipo, qint32 passo);
    void riga();                      // one more row queued
    qint64 righe() const { return righe_; }

private:
    bool barra_;
    qint32 passo_;
    qint64 righe_ = 0;
};

// The frame of a filling: the list emptied, its sorting off while leggi queues the rows,
// the progress bar of the kind, ElencoVuoto 1 without rows and 0 with rows. A database
// error is reported once (procedura, 0) and the rows queued before it stay; the result is
// then false. Without a current archive the list stays empty and leggi does not run.
bool RiempiElencoTipo(ModelloElenco& modello, int tipo, const QString& procedura,
                      const std::function<void(AvanzamentoElenco&)>& leggi);

// Empties a list before it is filled again.
void SvuotaListaConBarra(ModelloElenco& modello);

// The top edges of the open editors (in FormEditor's order) that keep their cascade in the
// middle of a screen of that height, for the window stack's names; empty when nothing
// moves (fewer than two entries, or a screen lower than the cascade).
std::vector<int> PosizioniEditori(const std::vector<GenereFinestra>& pila, int editori, int altezzaSchermo);

}  // namespace stirpo
