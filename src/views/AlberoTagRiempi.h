#pragma once
// The filling of an information tree: the node of each tag row (shared by the fillers of
// persons, families and the other records, which differ only in the ways ModoRiempimento
// names) and the filler of the other records, AlberoSRNRiempi.

#include "platform/NonCopiabile.h"
#include "platform/tempo/Orologio.h"
#include "views/AlberoTagRegole.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace stirpo {

namespace jet {
class Statement;
}
class AlberoTag;

// One row of Dati as the fillers read it, with its tag's name in the interface language.
struct RigaNodo {
    QString id;               // TagIndiId: the record that holds the row
    QString tipo;             // TagTipo
    QString prop;             // TagProp
    qint64 chiave = 0;        // TagKey
    QVariant testo, data1, data2, nota;
    QVariant nomeTag;         // Tags.TagNome of the language, Null when the dictionary lacks it
    QVariant nomePersona;     // the person a HUSB, WIFE or CHIL row points to, where joined
};

// Where the fillers differ.
struct ModoRiempimento {
    QString procedura;                     // the name errors are reported under
    int sogliaTestoLungo = SogliaTestoLungo;
    bool personeUnite = false;             // HUSB, WIFE, CHIL show the joined person's name
    bool iconaConValore = true;            // a row's icon also looks at its TagTesto
    QString contestoIcona = QStringLiteral("Albero");
    int passo = 0;                         // the step number errors are reported with
    // A value of the filler's own for some rows: true when it gave one in valore.
    std::function<bool(const RigaNodo&, QString& valore)> valoreProprio;
};

// The clock that paces the yields of the fillers; tests put their own (an empty one is
// the system's clock).
inline Orologio OrologioAlbero;
// At most one yield (and scroll to the newest node) per this many ms of filling.
inline constexpr qint64 IntervalloAlbero = 50;

// One filling of one tree. It holds the tree's row and the generation it started on: once
// the window has closed, or its tree was emptied, while the filling yielded, valida() is
// false and nothing more is added. While it lives the tree counts as being filled.
class RiempimentoAlbero : NonCopiabile {
public:
    RiempimentoAlbero(int riga, ModoRiempimento modo);
    ~RiempimentoAlbero();

    // False when there was no window in the row, or it was being filled already.
    bool avviato() const { return avviato_; }
    bool valida() const;
    AlberoTag* albero() const { return valida() ? albero_ : nullptr; }
    int riga() const { return riga_; }
    // How the rows still to come are shown: a filler whose sections differ changes it
    // between them.
    ModoRiempimento& modo() { return modo_; }

    // Adds a node unless its key exists already or its parent does not: those are
    // reported under the filler's name (with modo().passo), the first clash of a filling followed by
    // message 16. True when the node was added.
    bool Aggiungi(const QString& genitore, const QString& chiave, const QString& testo, const QString& tag, int icona);
    // The node of a tag row (its value, text, Tag and icon), then a turn for the window
    // system. False when the filling is to stop.
    bool AggiungiRiga(const RigaNodo& r);
    // The value a row shows; a value that cannot be worked out is reported and shows "".
    QString Valore(const RigaNodo& r);
    // Shows the newest node and lets the window system run, at most once per
    // IntervalloAlbero; false when the filling is to stop.
    bool Cedi();
    // Shows the newest node whatever the time: the end of a filling.
    void Concludi();

private:
    void segnala(int numero, const QString& descrizione);
    qint64 adesso() const;

    int riga_;
    ModoRiempimento modo_;
    AlberoTag* albero_ = nullptr;
    quint64 generazione_ = 0;
    bool avviato_ = false;
    bool chiaveDoppiaAvvisata_ = false;
    Cadenza cadenza_;
    QString segue_, sconosciuto_;     // texts 513 and 512
};

// The node row of a statement whose first nine columns are TagIndiId, TagTipo, TagProp,
// TagKey, TagTesto, TagData1, TagData2, TagNota and the tag's name, in that order.
RigaNodo LeggiRigaNodo(jet::Statement& st);

// The rows of a record, in TagKey order, with the tag names of the interface language.
std::vector<RigaNodo> LeggiRigheAlbero(const QString& id);

// The texts of date nodes as a filling would write them now, in the display calendar and
// the date language: for each node key ("ID!!key") that names a DATE row, its new text.
// One reading per record the keys name; keys of rows gone or not dates are left out.
QHash<QString, QString> TestiNodiData(const QStringList& chiavi);

// Fills the tree of the window in row IndiceLavoro with the record radice (a source,
// repository, note, object, event, group, header, submitter or submission): its root, a
// node per row, the groups that hold it; the root ends selected. The tree must be empty.
void AlberoSRNRiempi(const QString& radice);
// The same for the emptied tree of row riga and record id, to show a change: no visit is
// recorded and the program's selection is left as it is.
void AlberoSRNRinnova(int riga, const QString& id);

}  // namespace stirpo
