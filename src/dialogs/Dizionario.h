#pragma once
// What the tag dictionary window decides without a widget: the rows it lists, its
// caption, whether it can hand a tag back, whether a closing counts as cancelled, and
// where its controls go.

#include "dialogs/RegoleTag.h"

#include <QString>
#include <QVector>

namespace stirpo {

// The rows the window lists: those the rules admit for the context (TagDelContesto);
// the chooser of events (codiceAzione 2) keeps only the event, attribute and change
// tags (pictures 22, 23, 24), whatever the context.
QVector<VoceTag> RigheDizionario(jet::Database& db, const ContestoTag& contesto, bool tagsDaMenu,
                                 quint8 codiceAzione, const QString& lingua);

// The caption: text 315 for the plain dictionary, text 316 and the record's caption for
// a chooser, text 357 for the chooser of events.
QString DidascaliaDizionario(bool tagsDaMenu, quint8 codiceAzione, const QString& nomeCorrente);

// "Seleziona" can hand a tag back: always in a chooser; the plain dictionary only for the
// search panel (tipoFinestraAttiva 4).
bool SelezioneDizionarioAbilitata(bool tagsDaMenu, quint8 tipoFinestraAttiva, quint8 codiceAzione);

// Whether a closing leaves the caller a cancelled choice. modo 0: the close box; any
// other value: closed by the program. chiusuraDaComando 1 once a tag was handed back.
// The hidden list of historical events (statoEventi 2) waits for an event: the closing
// cancels unless the current record is one (its ID begins with "E").
bool ChiusuraDizionarioAnnullata(int modo, quint8 chiusuraDaComando, quint8 statoEventi, const QString& idCorrente);

// Where the window's controls go, in twips, for its outer size. A window of 3000 twips
// or less is raised to 3000 and its list keeps the height it had.
struct MisureDizionario {
    int altezzaFinestra = 0;
    bool cambiaAltezzaLista = false;
    int listaSinistra = 0, listaAlto = 0, listaLarghezza = 0, listaAltezza = 0;
    int notaSinistra = 0, notaAlto = 0, notaLarghezza = 0, notaAltezza = 0;
};
MisureDizionario CalcolaMisureDizionario(int larghezza, int altezza, int altezzaBarra, int didascaliaPiccola);

}  // namespace stirpo
