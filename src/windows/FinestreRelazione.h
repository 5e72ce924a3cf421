#pragma once
// The report windows as the report writers see them: the seventeen report kinds with
// their titles and help pages, opening a new window that becomes the current one,
// headings appended at its end, the fitting of its text box and the record code under
// the right button.

#include "store/Finestre.h"

#include <QString>
#include <functional>

class QTextCursor;

namespace stirpo {

// The title of a report kind (1 to 17) in the current language; "" outside them.
QString TitoloRelazione(int tipo);
// The help page of a report kind; "" outside 1 to 17. Kinds 8 and 9 have pages of their
// own, by which the windows of the GEDCOM and the archive check are recognised.
QString GuidaRelazione(int tipo);
bool GuidaControlloArchivio(const QString& guida);   // the page of kind 9
bool GuidaControlloGedcom(const QString& guida);     // the page of kind 8

// The caption of a report window: its row + 1, the title and the file (the current
// archive when the file is empty), joined by " - ".
QString DidascaliaRelazione(int riga, const QString& titolo, const QString& file);

// What opening a report window needs of the windows library is in the services
// (store/Servizi.h): NuovaFinestraRelazione, TitoloFinestraChiamante and
// AvanzamentoRelazione.

// Opens a new report window of a kind, captioned for the file (or the current archive),
// makes it the current one and the one the writers write into (RelazioneInScrittura),
// and returns it as held by its writer; an empty holder when no window opened.
RelazioneTenuta ApriFinestraRelazione(int tipo, const QString& file);

// Appends a heading to the report window being written: size in points, indent in twips,
// alignment 0 centred, -1 right, -2 left. Exactly CR LF writes nothing.
void AggiungiRiga(const QString& testo, int dimensione, int rientro, int allineamento);
// The same on a report's caret: the caret goes to the end, the paragraph there takes
// the alignment and the indent, and the text goes in at that size. Tests and windows
// share it.
void ScriviIntestazione(QTextCursor& cursore, const QString& testo, int dimensione, int rientro, int allineamento);
// The paragraph at the caret: alignment code (0 centred, -1 right, -2 left) and indent.
void ImpostaParagrafo(QTextCursor& cursore, int allineamento, int rientro);
// The caret to the end of its document as QTextCursor::End takes it there (the format it
// was given gives way to the one the text ends with), without asking the document's
// layout: inside an edit block no paragraph is laid out for it.
void VaiAllaFine(QTextCursor& cursore);

// The text box of a report window fitted to its window of outer width and height W, H
// with a caption of height C (all twips).
struct MisureRelazione {
    int sinistra = 60;
    int alto = 80;
    int larghezza = 0;
    int altezza = 0;
    int margineDestro = 0;
};
MisureRelazione RelazioneDisponi(int larghezzaFinestra, int altezzaFinestra, int altezzaDidascalia);
// Whether the report window of a row is fitted now: not while another browsing window
// is being opened.
bool RelazioneDaDisporre(int riga);

// The record code in a report's selection: not one, an individual (items 1 to 4 of the
// Cerca popup) or another record (item 4 only). The word is the trimmed selection: a
// letter and digits only.
enum class EsitoCodice { Nessuno, Individuo, Record };
EsitoCodice VerificaCodice(const QString& selezione);

}  // namespace stirpo
