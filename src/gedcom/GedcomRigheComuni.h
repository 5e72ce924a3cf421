#pragma once
// What the files of the GEDCOM import's rows share (GedcomRighe, GedcomValori,
// GedcomLegami, GedcomPuntatori, GedcomDate, GedcomMittenti): comparisons of tags and
// values, the text of a line value, and the IDs of persons and families by their number.
// For those files alone.

#include "gedcom/GedcomLettura.h"

#include <QString>
#include <QStringView>

#include <initializer_list>

namespace stirpo::righegedcom {

inline constexpr qint32 kPrincipale = 10000000;  // the step of a top-level key

// A tag or a value compared with one of ours, without regard to case.
inline bool uguale(QStringView a, const char* b) { return TagUguale(a, b); }

inline bool unoDi(QStringView testo, std::initializer_list<const char*> valori) {
    for (const char* v : valori)
        if (uguale(testo, v)) return true;
    return false;
}

// Blank values are stored as Null.
inline bool bianco(QStringView testo) { return testo.trimmed().isEmpty(); }

// The next "@@" of a value from position da on; -1 when none. The at signs are sought
// one at a time, as a character, which is many times quicker than a two-character text.
inline qsizetype doppiaChiocciola(QStringView valore, qsizetype da = 0) {
    for (qsizetype i = valore.indexOf(u'@', da); i >= 0 && i + 1 < valore.size(); i = valore.indexOf(u'@', i + 1))
        if (valore[i + 1] == u'@') return i;
    return -1;
}

// Appends a line value as text (every "@@" one "@") to a buffer that keeps its memory.
inline void aggiungiTestoGedcom(QString& testo, QStringView valore) {
    if (doppiaChiocciola(valore) < 0) {
        testo.append(valore);
        return;
    }
    for (qsizetype i = 0; i < valore.size(); ++i) {
        testo.append(valore[i]);
        if (valore[i] == u'@' && i + 1 < valore.size() && valore[i + 1] == u'@') ++i;
    }
}

// The characters of a text as the archive counts them: a surrogate pair is one.
inline qsizetype caratteri(QStringView t) {
    qsizetype n = t.size();
    for (qsizetype i = 1; i < t.size(); ++i)
        if (t[i].isLowSurrogate() && t[i - 1].isHighSurrogate()) --n;
    return n;
}

// The number of a record ID ("I12" -> 12).
inline quint64 numeroId(const QString& id) { return id.size() < 2 ? 0 : QStringView(id).sliced(1).toULongLong(); }
// A person's or a family's ID from its number.
inline QString idIndividuo(quint32 numero) { return QLatin1Char('I') + QString::number(numero); }
inline QString idFamiglia(quint32 numero) { return QLatin1Char('F') + QString::number(numero); }

}  // namespace stirpo::righegedcom
