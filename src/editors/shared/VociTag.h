#pragma once
// What the tag page of the person and family editors reads, without a widget: the tags
// each catalogue tab offers, and the record's rows as the page lists them (events,
// attributes, links, inline records, the picture mark) with the cataloguing boxes and
// the change date it fills beside the list.

#include <QString>
#include <QStringList>
#include <vector>

namespace stirpo {

// The picture number a catalogue tab gives a tag (tabs 1 to 5; 5 is every tag of tabs
// 2 to 4), 0 when the tab does not offer it. Tags compare without regard to case.
int IconaCatalogoTag(bool famiglia, int scheda, const QString& tag);

// The events and the attributes of a person's or a family's tag list.
const QStringList& EventiPagina(bool famiglia);
const QStringList& AttributiPagina(bool famiglia);

// The label of an inline row as the lists number them: "(S n)" for SOUR, "(N n)" for NOTE,
// "(O n)" for OBJE, n the kind's counter counted on, with its tag picture 9, 10 or 11; any
// other tag gives "" and 0 and counts nothing. Tags compare without regard to case.
struct EtichettaInLinea {
    QString testo;
    int icona = 0;
};
EtichettaInLinea ProssimaInLinea(const QString& tag, int& fonti, int& note, int& oggetti);

// One item of the tag list, in reading order.
struct VoceTagLetta {
    QString testo;       // column 1
    QString tag;         // column 2: the stored tag, "_HIST" or "_GROUP"
    qint64 chiave = 0;   // the row's TagKey (its row code)
    int icona = 0;
    QString chiaveVoce;  // _GROUP (and the family's _HIST): value "!" item count
};

// A cataloguing box as the loader leaves it.
struct CasellaTag {
    QString testo;
    qint64 chiave = 0;
    bool letta = false;      // a row of the tag was read
    bool bloccata = false;   // a second row of the same tag: the box is disabled
};

struct TagRecordLetti {
    std::vector<VoceTagLetta> voci;
    // REFN, TYPE under it, RIN, AFN, RFN (the family has no AFN and RFN).
    CasellaTag caselle[5];
    qint64 ChiaveVariazione = 0;  // the CHAN row whose DATE is shown
    qint64 chiaveData = 0;
    double giorno = 0;            // the CHAN date's day serial
    QString testoData;            // the CHAN date composed for display
    qint64 chiaveOra = 0;
    QString ora;
    int ProgressivoSorgenti = 0, ProgressivoNote = 0, ProgressivoOggetti = 0;
    bool righe = false;           // the query returned rows
};

// Reads the record's top-level rows and its TYPE, DATE, TIME (and a person's RESN and
// _TPIC) rows at any depth, in key order, joined to the tag dictionary (rows of a tag
// the dictionary lacks are not read); names in the language CodiceLingua. The running
// numbers go on from the ones given; voci0 is the number of items the list holds
// already (for the count in a _GROUP item's key). Errors rise.
TagRecordLetti LeggiTagRecord(const QString& id, bool famiglia, int voci0 = 0, int sorgenti = 0, int note = 0,
                              int oggetti = 0);

// Deletes a person's picture mark: the _TPIC row under the row whose key is padre (as
// the parent key is stored, in decimal), inside the caller's transaction.
void EliminaSegnoImmagine(const QString& id, const QString& padre);

}  // namespace stirpo
