#pragma once
// The work tree: a person's ancestors or descendants gathered generation by generation,
// every occurrence of a person numbered by its path from the root, and the outputs made
// from it: the chart boxes, the tree window, the tree report, the compact and Henry
// reports and the person list of a multiple tree.

#include "charts/Ordinamenti.h"

#include <QString>
#include <QVector>
#include <optional>
#include <utility>

namespace stirpo {

// What AlberoLavoro makes of the tree.
enum ModoAlberoLavoro : quint8 {
    AlberoInFinestra = 0,      // nodes of the tag-tree window in row IndiceLavoro
    AlberoCaselle = 1,         // the chart boxes CaselleAlbero
    AlberoRelazione = 2,       // the tree report (one generation more)
    AlberoHenry = 3,           // the Henry report
    AlberoElencoPagine = 4,    // the person list of the chart set-up dialog
    AlberoCompatto = 5,        // the compact report
};

// The previous generation is queried this many rows at a time.
inline constexpr int RigheBloccoAlbero = 201;
// A code segment holds two digits: the relatives reached from one person past this are
// left out.
inline constexpr int MassimoParenti = 99;

class LavoroLungo;

// What a tree is built from.
struct RichiestaAlbero {
    QString radice;              // the root person's ID
    bool discendenti = false;    // children, else parents
    int generazioniPagina = 0;   // read by mode 4 only
    bool conSchede = false;      // a summary under each line, read by modes 3 and 5
    int riga = -1;               // mode 0: the tree window's row; -1 for IndiceLavoro
};

// What the building gave.
struct EsitoAlbero {
    std::optional<QString> nomeRadice;   // the root's name, once the archive was open
    bool annullato = false;      // stopped, refused or failed
};

// Builds the tree of the request and hands it to the output of modo, paced by the chart
// command's long job. Stopped (Interruzione), refused by the summaries or failed, it
// returns annullato; a stopped or failed chart leaves
// CaselleAlbero empty.
EsitoAlbero CostruisciAlbero(quint8 modo, const RichiestaAlbero& richiesta, LavoroLungo& lavoro);
// The same under a long job of its own, which is refused while another job runs.
EsitoAlbero CostruisciAlbero(quint8 modo, const RichiestaAlbero& richiesta);

// Builds the tree of the root radice under a job of its own and sets NomeCorrente to the
// root's name. Returns whether it was cancelled (stopped, refused or failed).
bool AlberoLavoro(const QString& radice, quint8 ModoAlbero, bool Discendenti, int GenerazioniPagina, bool ConSchede);
// The same for the root IdCorrente.
bool AlberoLavoro(quint8 ModoAlbero, bool Discendenti, int GenerazioniPagina, bool ConSchede);

// Writes the tree report from rows laid out as mode 2 keeps them (ID, name, surname key,
// generation; the root first) into the report window being written: the persons, their spouse
// families unless ConFamiglie is 0, and every record they point to, directly or through
// other records, paced by lavoro when given. False when it was stopped. A query error
// rises to the caller. The reports write it (src/reports/RelazioneAlbero.cpp): the chart
// only asks for it.
bool RelazioneAlbero(QVector<RigaAlbero>& righe, LavoroLungo* lavoro = nullptr);

// The blocks (first and last row, bounds included) in which a generation of the given
// number of rows is queried.
QVector<std::pair<int, int>> BlocchiGenerazione(int righe, int dimensione = RigheBloccoAlbero);

// The surname key of a stored name: the text after its first "/" (trimmed unless it is
// the root's) followed by the whole name; a name without "/" twice.
QString ChiaveCognome(const QString& nome, bool radice);

// The text of a repeat leaf of the tree window (text TestoAntenatoRipetuto): the person's
// name and where it stands expanded, its generation and the person it was reached from
// (the next text for the root, reached from nobody).
inline constexpr int TestoAntenatoRipetuto = 18201;
QString TestoRipetuto(const QString& modello, const QString& nome, int generazione, const QString& tramite);

// The longest parent code of the last tree built, in characters (the Henry report's
// tab stop is this times 140 twips).
int CodicePadreMassimo();

}  // namespace stirpo
