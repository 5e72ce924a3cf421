#pragma once
// The record reports: the tag rows of archive records written as readable, indented
// lines into the report window being written, every record of the chosen kinds or only the
// current record; and the relations report of the current record.

#include <QString>
#include <QTextCursor>
#include <QStringList>
#include <QVariant>
#include <array>

namespace stirpo {

class FinestraRelazione;   // store/Finestre.h

namespace jet {
class Statement;
}

// The record kinds in report order (H M C I F R S N O E G), by position 0 to 10.
inline constexpr int kPosizioneIndividui = 3;
inline constexpr int kPosizioneOggetti = 8;
QChar LetteraTipoRelazione(int posizione);

// The pointed-to record IDs that ScriviTagRecord collects when asked; emptying it is
// the caller's.
inline QStringList ElencoFileOggetti;

// One tag row as a report line reads it: the Dati columns, the tag's display name in
// the interface language (Null when the dictionary lacks the tag) and, for rows that
// can point to a person, that person's stored name.
struct RigaTag {
    QString indiId, tipo, prop;
    QVariant key, testo, data1, data2, nota;
    QVariant nomeTag;
    QVariant nome;
};

// The row of a statement whose columns are the eight Dati columns in table order, the
// tag's display name and the person's name.
RigaTag LeggiRigaTag(const jet::Statement& st);

// A cursor at the end of a report window's document: its own selection moved there
// when it lies in that document.
QTextCursor CursoreFinale(FinestraRelazione* r);

// The picture of a file at the end of the report window being written, followed by a line end.
// Only a file that decodes as a picture is shown; nothing is run or fetched.
void InserisciImmagineRelazione(const QString& percorso);

// The indent of a tag line in twips from its key: 300 for each level below the top.
int RientroTag(const QVariant& tagKey);

// Writes one tag row as one line at the end of the report window being written (nothing for a
// row without a tag type). ModoImmagini 1 shows the picture of a FILE row of an object
// record (position 8) above its line, 2 the pictures of the object an OBJE row points
// to (any other position); RaccogliCollegati adds each pointer value to
// ElencoFileOggetti.
void ScriviTagRecord(const RigaTag& riga, int ModoImmagini, int PosizioneTipo, bool RaccogliCollegati);

// Writes every record of the kinds whose flag is 1 (or, with Singolo, only IdCorrente,
// without headings). Ordine is the sort clause of the individuals that the archive
// report dialog composes from its fixed choices. A query error is reported once and
// ends the report; what was written stays. Leaves Interruzione 0. Returns false when an
// error ended it, true otherwise; either way the command that runs it ends with it.
bool RelazioneRecord(const std::array<quint8, 11>& tipi, quint8 ModoImmagini, bool Singolo, const QString& Ordine);

// The report of record id: its heading and tags, an individual's spouse and parent
// families, the persons naming it as an associate or an alias, and the group members.
// The current record is the same afterwards. The report cancels nothing: the menu item
// that runs it ends the command itself. Leaves Interruzione 0.
void RelazioneLegami(const QString& id);

}  // namespace stirpo
