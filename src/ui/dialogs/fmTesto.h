#pragma once
// The values catalogue of one tag: its meaning from the dictionary, the distinct values
// it has in this archive or in another archive file with their counts, the records that
// use a value, and one value handed back: into the focused box of the top editor, as a
// new row under the tag chooser's context, or into the current row of a tag tree.
// Opened through kind 15; always modal, not stacked.

#include "dialogs/Catalogo.h"
#include "ui/windows/widgets/EsitoChiusura.h"
#include "windows/Apertura.h"

#include <QDialog>
#include <QVector>

#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace stirpo {

// The field (Apertura::campo) the source editor's recorded events list names when it opens
// the catalogue for a new entry (azione 10) or for the entry selected (3): the value goes
// into the list. An editor's Catalogo button names the box the value goes into (its
// IndiceCatalogo), with no item: the catalogue panel then shows at once.
inline constexpr int kCampoEventiFonte = 3;

class fmTesto : public QDialog, public EsitoChiusura {
    Q_OBJECT
public:
    explicit fmTesto(QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;            // the value
    QFrame* Frame2 = nullptr;              // the command strip
    QVector<QGroupBox*> Frame1;            // 0 the catalogue panel, 1 the meaning panel
    QVector<QCheckBox*> Check1;            // 0 "Catalogo", 1 the meaning
    QComboBox* Combo1 = nullptr;           // the archive listed; its Tag keeps the working archive
    QTreeWidget* ListView1 = nullptr;      // values and counts
    QTreeWidget* ListView2 = nullptr;      // records of the selected value
    QLabel* Label2 = nullptr;              // the tag's explanation
    QPushButton* Command1 = nullptr;       // Salva
    QPushButton* Command2 = nullptr;       // Chiudi
    QPushButton* Command3 = nullptr;       // Relazione
    QPushButton* Command4 = nullptr;       // Inserisci
    QPushButton* Command5 = nullptr;       // Contesto

    QString TagDelCatalogo;
    bool CatalogoPerEditor = false;

    // What the dialog shows, as its caller gives it; set before Form_Load.
    void ImpostaApertura(const Apertura& apertura) { apertura_ = apertura; }
    void Form_Load();
    void Check1_Click(int Index);
    void Combo1_DropDown();
    void Combo1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void ListView1_DblClick();

    void TestoRiempi(bool eFile);
    void RiempiCatalogoTesto(const QString& tag, const QString& prefisso);
    void ElencoContesti(const QString& tag);
    void ElencaArchiviCatalogo();
    void ImpostaDidascalieTesto();

    // The window's height and Frame2's top as the panels set them, in twips.
    int AltezzaTwip() const { return altezza_; }
    int CimaFrame2Twip() const { return cimaFrame2_; }
    // The path whose values the list shows.
    QString ArchivioMostrato() const { return archivioMostrato_; }

    // Esc and the close box: a value typed and not saved is asked about first, as Chiudi does.
    void reject() override;

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    Apertura apertura_;
    void costruisci();
    void pannelli(int altezza, int cimaFrame2, int cimaCatalogo, int cimaSignificato);
    void metti(QWidget* w, int x, int y, int l, int a);
    int px(int twip) const;
    bool valoreAccettato(const QString& valore);
    bool salvaNellaLista();
    bool salvaValore(const QString& testo);
    // Before the user closes the window: a value typed and not saved is asked about (save,
    // drop it, or stay). True: the window may close; false: it stays, or the save ran.
    bool ConfermaChiusura();
    ValoreCatalogo valoreScelto() const;
    QString archivioCombo() const;
    bool lavoro() const;
    // Runs leggi on the archive the catalogue shows: the working one, or another opened
    // beside it and closed again.
    void leggiMostrato(const std::function<void(jet::Database&)>& leggi);

    double scala_ = 1.0;
    int altezza_ = 1600;
    int cimaFrame2_ = 500;
    int cimaCatalogo_ = 480;
    int cimaSignificato_ = 3120;
    QString tagCombo_;                     // Combo1's Tag: the working archive
    QString archivioMostrato_;
    bool scaricata_ = false;
    bool digitato_ = false;                // the user typed into Text1
    QString testoCaricato_;                // Text1 as the window showed it
};

// Shows the values catalogue modally over the active window: the opener of kind 15.
EsitoFinestra ApriCatalogo(const Apertura& apertura);

// What the next opening does to the loaded window before it shows (its caption, its
// value): set by a caller just before ApriFinestraRecord(15), used once and cleared.
using PreparaCatalogo = std::function<void(fmTesto&)>;
PreparaCatalogo& PreparazioneCatalogo();

}  // namespace stirpo
