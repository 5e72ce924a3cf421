#pragma once
// The folder chooser: a prompt, the folder tree, the chosen folder's path and the
// buttons "Nuova", "Seleziona" and "Chiudi". Its answer is CartellaScelta: the chosen
// folder without a final separator, or "" when the user closed it in any other way.

#include <QDialog>
#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace stirpo {

class AlberoCartelle;

class fmSelezionaCartella : public QDialog {
    Q_OBJECT
public:
    explicit fmSelezionaCartella(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    AlberoCartelle* FolderTreeview1 = nullptr;
    QFrame* Frame1 = nullptr;
    std::array<QPushButton*, 3> Command1{};

    // What ScegliCartella sets before showing it: the start folder, whether "Nuova" may
    // create folders, the caption and the prompt.
    void Prepara(const QString& cartellaIniziale, bool nuovaConsentita, const QString& titolo, const QString& richiesta);

    void Command1_Click(int Index);
    void FolderTreeview1_SceltaCartella();
    void Form_Resize();
    // The path a tree selection stands for: the desktop's and documents' folders by
    // their nodes, the computer node's text, else the folder's path; no separator added.
    QString MostraCartella() const;

    // "Chiudi", the close box and Escape: CartellaScelta is "".
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    int altezzaAlbero_ = 4008;    // the tree's height in twips, kept while the dialog is too low
};

// Shows the chooser modal over the active window and returns CartellaScelta.
QString MostraSelezionaCartella(const QString& richiesta, const QString& titolo, bool nuovaConsentita,
                                const QString& cartellaIniziale);

}  // namespace stirpo
