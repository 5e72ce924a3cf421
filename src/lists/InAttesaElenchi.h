#pragma once
// What the list windows use of subsystems still being built: the list support (sorting
// by a column, header texts, the progress bar of a filling, the mark), the record menu
// and its hand-back, the chart command, the existence check, the visit history and the
// person's summary. Each does the least the lists need until the real one replaces it.

#include "platform/vb/Variante.h"

#include <QString>

class QTreeView;

namespace stirpo {

// pending: the main window's hover timer Timer1 sets it 500 ms after a left press.
inline bool InfoRapidaPronta = false;
// Starts the main window's hover timer: InfoRapidaPronta turns true after 500 ms.
void AvviaInfoRapida();
// pending: the chart set-up reads and clears it (a chart of the selected person).
inline bool GraficoSuSelezionato = false;

// ---- List support -------------------------------------------------------------------

// Sorts a list by a column: the same column again reverses the order, another column
// sorts ascending; the header marks it.
void OrdinaColonna(QTreeView* lista, int colonna);
// Header texts and toolbar tooltips of the loaded list window of a kind.
void IntestaSelettore(int tipo, int tipo2);
// Shows (mostra true) the main window's progress bar for a filling when the kind's
// counter is above 100 and returns CLng(counter / 17); false hides it and returns 0.
qint32 BarraRiempimento(int tipo, bool mostra);
bool BarraRiempimentoVisibile();
// The filling's progress: the bar's maximum rises to righe when lower, its value is righe.
void AvanzaBarraRiempimento(qint64 righe);
// Toggles the mark of the current record and writes it into its list row.
void CambiaMarcatura();

// ---- The record (Albero) menu and the hand-back ---------------------------------------

void ArrangiaMenuAlbero();
void MostraMenuContesto(int soloAzione);
void mnuAlberoFn(int voce);
void mnuSelezionaFn(int voce);

// ---- Other subsystems ----------------------------------------------------------------

// 60 opens or raises the chart set-up, 61 produces the chart.
void ComandoGrafico(int codice);
// Checks that record id still exists; when it is gone says so and sets EsitoAnnullato 1.
void Esistenza(const QString& id, const Variante& chiave, bool& mancante);
void RegistraCronologia(const QString& id, const QString& tag);
QString SchedaIndividuo(const QString& id, bool perAlbero, const QString& nome, const QString& testo, int valore1,
                        int valore2, bool opzione1, bool opzione2);
// The options dialog, modal.
void MostraOpzioni();

}  // namespace stirpo
