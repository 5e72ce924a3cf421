#pragma once
// The archive tree of the main window's side panel as data: folder nodes from the folder
// settings "dir0".."dir25" and the program's own folder, one node per archive file under
// its folder, and under every archive the twelve record-kind nodes. The window shows the
// nodes; lookups by archive path work on the nodes shown now, without a widget.

#include <QString>
#include <QVector>

namespace stirpo {

struct NodoAlbero {
    QString chiave;      // "K3" a folder; the archive's real path; "$5!!" a record kind
    QString genitore;    // key of the parent node, "" for a folder
    QString testo;
    QString tag;         // the file name of an archive, the record tag of a kind
    int icona = 0;
};

enum class LivelloNodo { Cartella, Archivio, Tipo };

// The level a key names: "K" and digits a folder, "$" a record kind, anything else an
// archive (its path).
LivelloNodo LivelloDaChiave(const QString& chiave);

// The folder entry that is always listed (K26): "Rdb" in the data folder, created when
// missing.
QString CartellaProgramma();

// The archive files of a folder: "*.rdb" in any letter case, names beginning with "."
// left out, ordered by name without regard to case.
QStringList ArchiviDellaCartella(const QString& cartella);

// The nodes of the tree in the order they are added: index i of the vector is the node
// that gets index i + 1 in the tree, which is what the record-kind keys "$n!!" count.
QVector<NodoAlbero> NodiAlberoArchivi();

// The nodes the tree shows now (the window sets them on each fill).
const QVector<NodoAlbero>& NodiAlberoCorrenti();
void ImpostaNodiAlberoCorrenti(const QVector<NodoAlbero>& nodi);

// Index in a node list of the archive node of a path, skipping the first node: the
// exact path first, then the same path without regard to case; -1 when absent or empty.
int CercaNodoArchivio(const QVector<NodoAlbero>& nodi, const QString& percorso);
// True when the archive path has a node in the tree shown now.
bool EsisteNodoArchivio(const QString& percorso);

// The archive path a node stands for: its own key for an archive, its parent's for a
// record kind, "" for a folder. Also gives the node's folder.
QString PercorsoDiNodo(const QVector<NodoAlbero>& nodi, int indice, QString* cartella = nullptr);

// A path without its trailing separators ("/" is kept alone).
QString SenzaSeparatoreFinale(const QString& percorso);

enum class EsitoCartella { Aggiunta, GiaElencata, Piena, Vuota };
// Stores a folder in the first empty "dir" entry, else in the first naming a missing
// folder; no other entry is touched. A folder already listed is not stored again.
EsitoCartella AggiungiCartellaArchivi(const QString& cartella);
// Deletes every "dir" entry naming the folder; true when one was deleted.
bool RimuoviCartellaArchivi(const QString& cartella);

}  // namespace stirpo
