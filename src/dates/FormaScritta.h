#pragma once
// The written form of a date: the GEDCOM text a date was written as ("ABT 1724",
// "MAR 1460", "@#DJULIAN@ 12 MAR 1459"), kept beside the stored form (qualifier, day
// values, phrase) in the TagNota field of its DATE row. The stored form is what sorting,
// searching and the charts read; the written form is what the export writes back and
// what the display follows for the precision the date was given with. A written form
// counts only while the stored form is still what it reads to: a date changed by a path
// that does not rewrite it falls back on the stored form.

#include "platform/vb/Variante.h"

#include <QString>
#include <QVariant>

namespace stirpo {

// The stored form a GEDCOM date value reads to, as the import writes it: TagTesto ("!!"
// qualifier "/" escape "$$" phrase, not cut to the field's size), TagData1 and TagData2
// (day serials, Null when there is none).
struct DataMemorizzata {
    QString testo;
    QVariant data1, data2;
};
DataMemorizzata MemorizzaDataGedcom(const QString& valore);

// A value read from a file as it is kept: the calendar escape, the qualifier words, the
// month codes and "B.C." in capitals, everything else (blanks, those around the value
// too, a phrase in brackets, a text that is no date) word for word. When the capitals
// would read to another stored form, the value stays as it is unless it has the shape of
// a GEDCOM date ("44 b.c.", held as text, becomes "44 B.C."); a phrase whose words look
// like qualifiers ("about to leave") is never touched. The import stores the stored form
// of the value as kept.
QString NormalizzaDataScritta(const QString& valore);

// Whether a written form still says the stored date of a row: it reads to that TagTesto
// (a text cut to the field's size lunghezzaTesto, the archive's TagTesto size, compared
// in the length kept), TagData1 and TagData2. An empty written form is never valid.
bool DataScrittaValida(const QString& scritta, const Variante& testo, const Variante& data1, const Variante& data2,
                       int lunghezzaTesto);

// One date of a written form: day and month 0 when not written.
struct ParteScritta {
    int giorno = 0;
    int mese = 0;
    int anno = 0;
    QString annoTesto;           // the year as written: "1724", "40", "1750/51"
    bool avantiCristo = false;   // "44 B.C."
    // A whole day that a day serial can name: day, month and a plain year of our era.
    bool intera() const;
};

// A written form taken apart.
struct FormaScritta {
    bool letta = false;          // the text has the shape of a GEDCOM date
    int calendario = 0;          // 0 Gregorian, 1 Julian, 3 Hebrew, 4 French republican
    QString escape;              // as written, in capitals; "" for none
    QString qualificatore;       // "", ABT, CAL, EST, BEF, AFT, FROM, TO, FROMTO, BETAND, INT
    int date = 0;                // dates written: 0 (a phrase alone), 1 or 2
    ParteScritta data[2];
    QString frase;               // the phrase in brackets, as written
    // Some date is written with less than a whole day (a year, a month and year, a year
    // before our era or a dual year).
    bool parziale() const;
};

// Takes a written form apart; letta false for a text of another shape.
FormaScritta LeggiFormaScritta(const QString& scritta);

// The GEDCOM text of a form: escape, qualifier words, each date as day, month code and
// year (only the parts it has), the phrase in brackets.
QString TestoFormaScritta(const FormaScritta& forma);

}  // namespace stirpo
