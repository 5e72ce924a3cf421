#pragma once
// The lengths of the values a GEDCOM import stores in the archive's text columns,
// followed line by line as the import builds its rows: a row's value with its CONT and
// CONC lines (Dati.TagTesto), a date in its stored form, an individual's first name
// with its continuations (Individuo.Nome). Pointers and texts kept in TagNota do not
// count. The import reads a file ahead with it to widen the text columns before it
// writes; the check with it tells which values the import cannot keep whole.

#include "gedcom/GedcomLettura.h"
#include "gedcom/GedcomStruttura.h"

#include <QHash>
#include <QString>
#include <functional>

namespace stirpo {

// How many distinct date values the import remembers at most, in the read-ahead (their
// measured lengths) and in the writing (their rows); past it the memory starts afresh.
inline constexpr qsizetype kDateTenute = 16384;

// A value as the import will store it.
struct ValoreMisurato {
    enum class Campo { Testo, Data, Nome };
    Campo campo = Campo::Testo;
    qint64 riga = 0;          // line of the file it begins on
    QString tag;              // the line's tag, "NAME" for a name
    QString nome;             // a name: the whole value, continuations joined
    qsizetype lunghezza = 0;  // characters
};

class MisureGedcom {
public:
    using Fine = std::function<void(const ValoreMisurato&)>;
    // fine, when given, hears of each value when it is complete.
    explicit MisureGedcom(Fine fine = {});

    // A line with what the import does with it.
    void riga(const RigaGedcom& r, AzioneGedcom azione);
    // The end of a record (a level-0 line, the end of the file).
    void fineRecord();

    // The longest value and name met so far.
    qsizetype piuLungoTesto() const { return testo_; }
    qsizetype piuLungoNome() const { return nome_; }

private:
    void chiudi();
    void nuova(const RigaGedcom& r);

    Fine fine_;
    ValoreMisurato valore_;
    bool aperto_ = false, inNota_ = false;
    ValoreMisurato nomeInCorso_;
    bool nomeAperto_ = false;
    qsizetype testo_ = 0, nome_ = 0;
    // The stored length of each DATE value met, by the value: a file repeats its dates.
    QHash<QString, qsizetype> date_;
};

// Reads the file ahead as the import will and gives the longest value it stores in
// Dati.TagTesto (first) and in Individuo.Nome (second); {-1, -1} when the file cannot
// be read. The abort flag stops the reading as it stops the import's.
std::pair<qsizetype, qsizetype> GedLunghezzeMassime(const QString& file);

}  // namespace stirpo
