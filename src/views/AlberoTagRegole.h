#pragma once
// How a tag row of a record becomes a node of an information tree: its key, its parent's
// key, which rule gives its value, the cut of a long text and the node's text. Pure
// functions over plain values: the texts of the language table they need are passed in.

#include <QString>
#include <QVariant>

namespace stirpo {

// The part of a node key that separates the record's ID from the rest.
inline const QString SeparatoreChiave = QStringLiteral("!!");

// A long text shorter than this shows whole in the trees of the other records.
inline constexpr int SogliaTestoLungo = 70;
// How many characters of a longer text show before the "continues" mark.
inline constexpr int InizioTestoLungo = 50;

// The key of a row's node: the record ID, "!!" and the row's TagKey.
QString ChiaveNodo(const QString& id, qint64 chiave);
// The key of the node a row hangs under: TagProp itself for a top row (TagProp is the
// record ID, compared without regard to case), else the record ID, "!!" and TagProp.
QString ChiaveGenitoreNodo(const QString& id, const QString& prop);

// Which rule gives a row's value, by its tag (compared without regard to case).
enum class RegolaValore {
    TestoLungo,   // NOTE, SOUR, TEXT, FILE: the long text, cut, else the short one
    Persona,      // HUSB, WIFE, CHIL where the query joins the person pointed to
    Data,         // DATE: the date in words
    Evento,       // _HIST: the type of the event pointed to
    Testo,        // any other tag: the short text
};
RegolaValore RegolaDiValore(const QString& tipo, bool personeUnite);

// The value of a NOTE, SOUR, TEXT or FILE row: the long text when it is not Null, whole
// when shorter than soglia, else its first 50 characters, " ... (", segue and ")"; with
// no long text the short text, or "".
QString ValoreTestoLungo(const QVariant& nota, const QVariant& testo, int soglia, const QString& segue);
// A value that may be Null, as text ("" for Null).
QString TestoDaValore(const QVariant& v);
// The node's text: the tag's name, ": " and the value; without a name (the tag missing
// from the dictionary or nameless in this language) the raw tag, ": ", the value, " " and
// sconosciuto (text 512, which carries its own brackets: "(unknown)").
QString TestoNodo(const QString& tipo, const QVariant& nomeTag, const QString& valore, const QString& sconosciuto);

}  // namespace stirpo
