#pragma once
// The folder tree of the file window and of the folder chooser: the desktop and
// documents folders, and the computer with the root folder and every mounted volume
// below it. Folders fill in when their node opens, hidden folders and links to folders
// are left out, and the computer node is no folder of its own.

#include <QTreeWidget>

namespace stirpo {

class AlberoCartelle : public QTreeWidget {
    Q_OBJECT
public:
    explicit AlberoCartelle(QWidget* parent = nullptr);

    // The selected folder's full path (no final "/" but for the root), or the text of the
    // computer node when that is selected; "" when nothing is selected.
    QString CartellaSelezionata() const;
    // Selects a folder by its path (with or without a final separator) and raises
    // SceltaCartella as a user's choice does, also when it was selected already. A
    // folder that does not exist stays the selected text with no node selected; the
    // computer node's text selects that node.
    void SelezionaCartella(const QString& percorso);
    // A special folder by its number: 5 documents, 16 desktop (their paths), 17 the text
    // of the computer node; "" for any other number.
    QString PercorsoSpeciale(int csidl) const;
    // Reads the selected folder's subfolders again (after a folder was created).
    void Aggiorna();

    // The computer node's text in the interface language.
    static QString TestoComputer();

signals:
    // The selected folder changed, by the user or by SelezionaCartella.
    void SceltaCartella();

private:
    // A folder node under genitore (at posizione, or last), or a top node without one.
    QTreeWidgetItem* NuovoNodo(QTreeWidgetItem* genitore, const QString& testo, const QString& percorso,
                               int posizione = -1);
    void Riempi(QTreeWidgetItem* nodo, bool ancora = false);
    QTreeWidgetItem* NodoDaPercorso(const QString& percorso);
    void CambioCorrente(QTreeWidgetItem* nodo);

    QTreeWidgetItem* computer_ = nullptr;
    QString selezionata_;
    bool silenzio_ = false;
};

}  // namespace stirpo
