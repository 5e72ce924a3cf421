#pragma once
// The search engine of the side panel's search page: one statement per kind of search
// (0 to 23) run on the searched archive, each result row turned into a hit; with the
// "E" option it narrows the listed hits one by one, in delete mode it deletes the tag
// rows the listed hits stand for. The page itself is reached through PaginaRicerca, so
// the engine runs without a window.

#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace stirpo {

namespace jet {
class Database;
}

// One row of the hit list.
struct Colpo {
    QString testo;      // column 1: a record ID (a length in kinds 22 and 23)
    QString colonna2;
    QString chiave;     // "ID!TagKey" for a tag row, "ID!" for a record, "" for none
    bool operator==(const Colpo&) const = default;
};

// The search page as the engine reaches it (the main window in the program).
class PaginaRicerca {
public:
    virtual ~PaginaRicerca() = default;
    virtual QString TestoRicerca() const = 0;               // the text box as typed
    virtual bool OpzioneE() const = 0;                      // "&E" ticked
    virtual bool OpzioneNon() const = 0;                    // "&Non" ticked
    virtual int NumeroColpi() const = 0;
    virtual Colpo ColpoInPosizione(int indice) const = 0;   // in the list's order
    virtual void RimuoviPrimo() = 0;
    virtual void SvuotaColpi() = 0;
    virtual void AggiungiColpi(const std::vector<Colpo>& colpi) = 0;  // at the end, in order
    // The list's own sorting by its sort column: off while hits arrive.
    virtual void OrdinamentoAutomatico(bool attivo) = 0;
    virtual void TitoloColonna(int colonna, const QString& titolo) = 0;  // 1 or 2
    virtual void Stato(const QString& testo) = 0;           // the status line
    // The status line as composed from the language texts; a page that outlives a change
    // of language composes it again in the new one.
    virtual void StatoTradotto(const std::function<QString()>& componi) { Stato(componi()); }
    virtual void AggiornaBarraStato() = 0;
};

// The kinds with their own numbers.
inline constexpr int kNessunTipo = 255;          // no kind chosen in the list
inline constexpr int kTipiRicerca = 24;

// A statement with its values, ready to run.
struct IstruzioneRicerca {
    QString sql;
    QVariantList valori;
};

// The earlier hit a narrowing pass searches within.
struct Restrizione {
    QString id;
    std::optional<qint64> chiave;   // the tag key after "!" when it is a number
};
// The hit's restriction; nullopt for a kind whose statement takes none (7 to 19, 21 to 23).
std::optional<Restrizione> RestrizioneDi(int tipo, const Colpo& colpo);
// True for the kinds that can narrow earlier hits: 0 to 6 and 20.
bool TipoRestringibile(int tipo);

// The statement of a kind for a search text (as typed) with the negation; r restricts it
// to an earlier hit. nullopt for a kind that does not exist.
std::optional<IstruzioneRicerca> IstruzioneDi(int tipo, const QString& testo, bool non,
                                              const std::optional<Restrizione>& r);
// Kind 2's statement for a pass over every row of the archive: the tags the text matches
// (or, with non, does not) found once among the archive's distinct tags and listed for
// the engine to compare, rather than the text matched against every row's tag; the same
// rows in the same order as IstruzioneDi's. IstruzioneDi's own statement for PEDI and
// when the tags are too many to list.
std::optional<IstruzioneRicerca> IstruzioneTagElencati(jet::Database& db, const QString& testo, bool non);
// The titles of the hit list's columns a kind sets: column 1 (empty: kept as it is) and
// column 2.
std::pair<QString, QString> TitoliColonne(int tipo);
// The hit of a result row of a kind (fields in the statement's order); nullopt when the
// row gives none (kind 5: a file that exists).
class RigaRisultato {
public:
    virtual ~RigaRisultato() = default;
    virtual QString testo(int campo) const = 0;   // "" for Null
    virtual bool nullo(int campo) const = 0;
};
std::optional<Colpo> ColpoDaRiga(int tipo, const QString& testo, const RigaRisultato& riga);

// The search (Elimina false) or the deletion of the listed hits (true) of the side
// panel's search page, for a kind of the list (kNessunTipo: nothing happens).
void CercaEsegui(PaginaRicerca& pagina, int Tipo, bool Elimina);

// The tags of the rows that hold a record's frame: delete mode leaves such a row listed.
bool RigaStrutturale(const QString& tag);

}  // namespace stirpo
