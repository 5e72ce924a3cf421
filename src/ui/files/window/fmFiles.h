#pragma once
// The file window: the data folders by kind (old copies, trash, texts, GEDCOM files,
// archives, SVG charts, object files), one folder or a folder with its subfolders
// listed with sizes and dates, and each kind's commands in its menu and as a popup on
// the list. It is shown modal; while it lists, only "Interrompi" can be used and the
// window does not close.

#include "store/Finestre.h"
#include "ui/windows/widgets/Ritraducibile.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class QAction;
class QFrame;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTabBar;
class QTreeWidget;

namespace stirpo {

class AlberoCartelle;
struct RigaFile;

// The columns of ListView1.
inline constexpr int ColonnaFile = 0;
inline constexpr int ColonnaCartella = 1;
inline constexpr int ColonnaBytes = 2;
inline constexpr int ColonnaCreazione = 3;
inline constexpr int ColonnaModifica = 4;
inline constexpr int ColonnaAccesso = 5;

// The layout rules in twips for an outer size H x W and the tree's width.
struct MisureFiles {
    int altezzaDirList = 0;
    int altezzaListView = 0;
    int larghezzaText1 = 0;
    int larghezzaListView = 0;
};
MisureFiles DisposizioneFiles(int H, int W, int larghezzaDirList);

class fmFiles : public QDialog, public FinestraFile, public Ritraducibile {
    Q_OBJECT
public:
    explicit fmFiles(QWidget* parent = nullptr);
    ~fmFiles() override;

    QMenuBar* Barra = nullptr;
    QLineEdit* Text1 = nullptr;
    QTabBar* TabStrip1 = nullptr;
    QTabBar* TabStrip2 = nullptr;
    QFrame* Frame1 = nullptr;
    std::array<QPushButton*, 3> Command8{};
    AlberoCartelle* DirList = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QMenu* mnuOld = nullptr;
    QMenu* mnuCestino = nullptr;
    QMenu* mnuTesti = nullptr;
    QMenu* mnuGEDCOM = nullptr;
    QMenu* mnuRdb = nullptr;
    QMenu* mnuBR = nullptr;
    QMenu* mnuIE = nullptr;
    QMenu* mnuSVG = nullptr;
    QMenu* mnuOggetti = nullptr;
    QMenu* mnuAiuto = nullptr;

    QString ModelloCorrente;      // the current kind's file pattern ("*.Old")
    QString CartellaCorrente;     // the folder listed, with a final "/"
    QString FileImpex;            // the file chosen by ChiediFileImpex ("" when cancelled)

    // An item of a menu's item array ("mnuRdbItem", 4), nullptr when there is none.
    QAction* Voce(const QString& matrice, int indice) const;
    // The kind menu of a folder-kind tab (1 to 7).
    QMenu* MenuTipo(int scheda) const;
    // The last command handed to the dispatcher: kind, command and submenu words.
    QStringList UltimoComando() const { return ultimoComando_; }
    MisureFiles Misure() const { return misure_; }
    bool Occupata() const;        // a job runs: the window cannot close

    void Form_Load();
    void Form_Resize();
    void TabStrip1_Click();
    void TabStrip2_Click();
    void DirList_SceltaCartella();
    void Command8_Click(int Index);
    void ListView1_Click();
    void ListView1_MouseDown(Qt::MouseButton pulsante, const QPoint& posizione);
    void VoceMenu_Click(const QString& matrice, int Index);
    void mnuAiutoItem_Click(int Index);
    void OutMenu1_MenuItemClick(const QString& Tipo, const QString& Voce, const QString& Sottovoce);
    void TraduciFiles();
    void Ritraduci() override { TraduciFiles(); }
    void BloccaControlli();
    void SbloccaControlli();
    void AggiornaElenco();
    // Asks the file of the transfer CodiceOperazione names into FileImpex; false when
    // the choice was cancelled (FileImpex then "").
    bool ChiediFileImpex();
    void CercaFiles();

    // FinestraFile
    int NumeroRighe() const override;
    QString CartellaRiga(int riga) const override;
    QString NomeRiga(int riga) const override;
    bool RigaSelezionata(int riga) const override;
    QString Didascalia() const override;
    void ImpostaDidascalia(const QString& testo) override;

    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct MenuVoci {
        QString matrice;
        QMenu* menu = nullptr;
        std::vector<QAction*> voci;   // by index; 0 unused
    };
    void CreaMenu();
    void CreaControlli();
    void CreaSchede(QWidget* area);
    void CreaComandi(QWidget* area);
    void CreaElenco(QWidget* area);
    void ElencaCartella(const QString& cartella);
    void AggiungiRighe(QVector<RigaFile>& righe);
    void Form_Unload();
    const MenuVoci* Matrice(const QString& matrice) const;

    std::vector<MenuVoci> menu_;
    QStringList ultimoComando_;
    MisureFiles misure_;
    bool caricata_ = false;
    RegistrazioneFile registrazione_{this};
};

// The jobs the file window's commands hand their work to: the GEDCOM import, the check
// and repair after an import, and the transfer dialog. The real ones by default,
// recording doubles in tests.
struct LavoriFinestraFile {
    std::function<void(quint8 tipo, QString& fileGed, QString& archivio, bool silenzioso, const QString& fase)>
        GedImporta;
    std::function<void(const QString& archivio)> Verifiche;
    std::function<void(QWidget* parent, quint8 codice, const QString& file)> ApriImpex;
};
LavoriFinestraFile& LavoriFiles();
// Puts the real jobs back.
void RipristinaLavoriFiles();

// Shows the file window modal over the main window.
void MostraFinestraFile(QWidget* parent);

}  // namespace stirpo
