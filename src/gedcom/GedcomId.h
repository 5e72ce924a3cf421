#pragma once
// Cross-reference mapping of a GEDCOM import: every record of the file gets an archive
// ID that continues the archive's own numbering (the counters of Principale), and every
// pointer the ID of the record it names, whether it comes before or after that record.
// Xrefs compare without regard to letter case. The tables live for one import.

#include "platform/jet/Jet.h"

#include <QString>
#include <QStringView>

namespace stirpo {

// The record kinds and the letters of their IDs.
enum class TipoGedcom : int {
    Intestazione,  // H, header: numbered in file order, no xref table
    Individuo,     // I
    Famiglia,      // F
    Nota,          // N
    Oggetto,       // O
    Mittente,      // M
    Contenuto,     // C
    Sorgente,      // S
    Collezione,    // R
    Avvenimento,   // E
    Gruppo,        // G
};
inline constexpr int NumeroTipiGedcom = 11;

QChar LetteraTipo(TipoGedcom tipo);
// The kind of an ID letter ("I", "f", ...); false when the letter names none.
bool TipoDaLettera(QChar lettera, TipoGedcom* tipo);

// Reads the eleven counters of the archive's Principale row: they become the running
// counters and the start values (NumeroIntestazioni .. NumeroGruppi). Erases the tables.
void GedLeggiContatori(jet::Database& db);
// Writes the running counters back into Principale.
void GedScriviContatori(jet::Database& db);
// The running counter of a kind: the number the next new record of it gets.
qint32 GedContatore(TipoGedcom tipo);
// The counter as read at the start.
qint32 GedValoreIniziale(TipoGedcom tipo);
// True when the counters read at the start say the archive holds only its own header
// H0, submitter M0 and submission C0.
bool GedArchivioVuoto();
// Sizes the tables ahead for a file of this many bytes.
void GedRiservaTabelle(qint64 byteFile);

// The ID of the record a pointer names: the ID its xref got before, else the next one.
QString GedIdPuntatore(TipoGedcom tipo, QStringView xref);
// The same, and for the import's report: whether the record was read by now with lines
// (*conRighe), and the xref's entry in the table of its kind (*indice, for GedStatoXref).
QString GedIdPuntatore(TipoGedcom tipo, QStringView xref, bool* conRighe, quint32* indice);
// Marks the record just read under this xref and ID as one without lines.
void GedRecordSenzaRighe(TipoGedcom tipo, QStringView xref, const QString& idRecord);
// What became of the xref of an entry: whether a record of the file carried it, and
// whether that record had no lines.
struct StatoXref {
    bool record = false, senzaRighe = false;
};
StatoXref GedStatoXref(TipoGedcom tipo, quint32 indice);
// The entry's ID, and its xref as first read.
QString GedIdVoce(TipoGedcom tipo, quint32 indice);
QString GedXrefVoce(TipoGedcom tipo, quint32 indice);
// The ID of a record's own level-0 line. A record already pointed to keeps the ID of the
// pointer. A second record with an xref that a record already used, and a record without
// xref, get a fresh ID that no pointer reaches; *duplicato tells the first case.
QString GedIdRecord(TipoGedcom tipo, QStringView xref, bool* duplicato = nullptr);
// The next header ID ("H" and the header counter, which advances).
QString GedNuovoIdIntestazione();

// The pointer lookups by kind, as the import's tag handling calls them.
QString GedIdIndividuo(QStringView xref);
QString GedIdFamiglia(QStringView xref);
QString GedIdNota(QStringView xref);
QString GedIdOggetto(QStringView xref);
QString GedIdMittente(QStringView xref);
QString GedIdContenuto(QStringView xref);
QString GedIdSorgente(QStringView xref);
QString GedIdCollezione(QStringView xref);
QString GedIdAvvenimento(QStringView xref);
QString GedIdGruppo(QStringView xref);
// An individual's own record.
QString GedNuovoIdIndividuo(QStringView xref, bool* duplicato = nullptr);

// The ID of the record of this kind that carries the xref, once its record was read
// (a pointer alone does not count); false when none does. Gives no ID.
bool GedIdDelRecord(TipoGedcom tipo, QStringView xref, QString* id);

// The xrefs that pointers named but no record of the file had (after the reading: a
// pointer to a record that is not in the file), in the order first met.
QStringList GedXrefSenzaRecord(TipoGedcom tipo);

// Erases every table; the counters and start values stay.
void GedAzzeraTabelleId();

}  // namespace stirpo
