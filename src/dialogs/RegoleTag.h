#pragma once
// Which tag may be added under which. The chooser works out once a context level for
// the row the user adds under, then lets a dictionary row through when the rule of the
// context tag admits the candidate and the row's own parent list (Tags.TagMaster) names
// the context tag. The rules are code, one per parent tag; the parent lists are data of
// the dictionary.

#include "platform/jet/Jet.h"

#include <QString>
#include <QVariant>
#include <QVector>

namespace stirpo {

// Where a tag is to be added, as the caller of the chooser leaves it.
struct ContestoTag {
    QString TagCorrente;            // tag of the context row, or the record's own tag
    QString ChiaveCorrente;         // TagKey of the context row; empty or not a number for a whole record
    QString IdCorrente;             // the record
    bool SelezioneRecord = false;   // the caller's selection is a whole record
};

// One row of the tag dictionary, with the texts of one language.
struct VoceTag {
    QString TagId;
    QString TagNome;
    QString TagNota;
    QVariant TagMaster;             // Null when the row has no parent list
    QString TagDescr;
};

// The context level (0, 1, 2 or 5) of the row under which a tag is to be added; reads the
// archive only when the key is a number.
quint8 CalcolaLivelloContesto(jet::Database& db, const ContestoTag& contesto);

// Whether the candidate may stand under the parent tag at that level. NOTE and _MARK
// always may; a parent without a rule admits every candidate.
bool TagAmmesso(const QString& genitore, const QString& candidato, quint8 livello, const ContestoTag& contesto);

// Whether the chooser lists a dictionary row: the plain dictionary (tagsDaMenu) and the
// chooser of events (codiceAzione 2) list every row; otherwise the rule must admit the tag
// and its parent list must be ".ALL." or contain the context tag.
bool TagElencato(const VoceTag& voce, const ContestoTag& contesto, quint8 livello, bool tagsDaMenu,
                 quint8 codiceAzione);

// Every row of the dictionary, in the order the table gives them, with the texts of the
// language column `lingua` ("1", "2", ...).
QVector<VoceTag> LeggiDizionarioTag(jet::Database& db, const QString& lingua);

// The rows the chooser lists for the context, in dictionary order. The chooser of events
// further keeps only the rows whose icon is an event, attribute or change icon.
QVector<VoceTag> TagDelContesto(jet::Database& db, const ContestoTag& contesto, bool tagsDaMenu,
                                quint8 codiceAzione, const QString& lingua);

}  // namespace stirpo
