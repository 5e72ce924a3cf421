#pragma once
// What the program says about a person: the summary of chart boxes, of the details
// under the tree reports, of the set-up dialog's sample, of the quick-information
// popup and of the information panes of lists and editors. Each part (title and
// occupation, birth, death, cause, spouses with marriage and children, parents) is
// switched by the chart settings. For a chart box the text is measured and stored in
// the box with the person's picture.

#include "platform/NonCopiabile.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace stirpo {

// The summary of IdIndividuo in the open archive (DbArchivio), named Nome as the caller
// shows it. PerAlbero: a chart box: the measuring font is set first (a chart that can
// no longer be fitted stops with message 197, *Fermato true and the person's tick
// removed in the chart set-up), then box IndiceCasella of CaselleAlbero is filled with
// the text, its size, IdTramite, Generazione and the picture, and the result is "".
// ConParenti: the children of each spouse family and the parents are added. SenzaNome:
// no name line. Outside charts ImmagineScheda is set to the person's picture (unless
// ConParenti); it is emptied for chart boxes. A database error ends the summary with an
// empty text, reported once per series.
QString SchedaIndividuo(const QString& IdIndividuo, bool PerAlbero, const QString& Nome, const QString& IdTramite,
                        int Generazione, int IndiceCasella, bool ConParenti, bool SenzaNome,
                        bool* Fermato = nullptr);

// The parents part of the summary: CR LF, the family ID and a blank with ConCodice, the
// parents label and each parent's name followed by ", ", per family in which the person
// is a child; CR LF and text 238 when there is none.
QString NomiGenitori(const QString& IdIndividuo);

// One run of summaries, such as a chart command with its fitting passes: while one
// lives, the summaries' queries are prepared once on the open archive, and a missing or
// unreadable picture file and a database error are reported once. A summary made
// outside a series is a series of its own. Series nest: the outermost one counts.
class SerieSchede : NonCopiabile {
public:
    SerieSchede();
    ~SerieSchede();

    struct Stato;

private:
    std::unique_ptr<Stato> stato_;
};

// The persons whose rows one statement reads ahead.
inline constexpr int SchedeInBlocco = 500;

// Inside a series, the rows the chart-box summaries of ids will ask for (their own rows
// and, when the boxes show spouses without marriages, their spouses) are read ahead in a
// few statements; the summaries of these persons that follow in the series read them
// instead of querying one person at a time, with the same text. What was read ahead
// before is forgotten; an empty list only forgets it. A read that fails leaves each
// summary to query on its own. Outside a series nothing is read.
void LeggiSchedeAvanti(const QStringList& ids);

// Forgets the labels built on the first call (tests; a new run builds them again).
void DimenticaEtichetteSchede();
// A value of a summary line without its empty comma-separated parts and outer blanks
// ("Roma, , Italia," gives "Roma, Italia").
QString SenzaPartiVuote(const QString& valore);

}  // namespace stirpo
