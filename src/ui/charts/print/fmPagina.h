#pragma once
// The sheet dialog: one numbered box per printer sheet the active preview's chart covers,
// laid out as the sheets lie over the chart; the ticked sheets print, of the active
// preview or of every preview of its multiple-tree run. Modal, loaded afresh each time.

#include "charts/print/StampaFogli.h"

#include <QDialog>
#include <functional>
#include <vector>

class QPushButton;
class QScrollBar;
class QToolButton;

namespace stirpo {

// The open previews as the sheet dialog needs them, and the slot of the active one.
struct AnteprimeStampa {
    std::vector<GraficoStampa> Anteprime;
    int Attiva = -1;
};
// Where the sheet dialog takes the open previews from.
using FonteAnteprime = std::function<AnteprimeStampa()>;
FonteAnteprime& FonteAnteprimeStampa();

class fmPagina : public QDialog {
public:
    fmPagina(AnteprimeStampa anteprime, QWidget* parent = nullptr);
    ~fmPagina() override;

    // The sheet's tick; a sheet number beyond this grid (a larger chart of the same run)
    // counts as ticked.
    bool Spuntato(qint64 foglio) const;
    // Whether the user clicked the sheet's box.
    bool Toccato(qint64 foglio) const;
    // The sheets of a chart to print: those the user ticked or unticked as the user left
    // them; the others, which start ticked when a box or a connector falls on them in the
    // active chart, by whether one of this chart falls on them (another chart of the run
    // may cover sheets the active one leaves blank, and the other way round).
    std::function<bool(qint64)> FogliDaStampare(const GraficoStampa& grafico) const;
    const GrigliaFogli& Griglia() const { return griglia_; }

    void Form_Load();
    void Page_Click(int Index);
    void Page_MouseMove(int Index);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Orr_Change();
    void Ver_Change();

    QWidget* PicCom = nullptr;
    QWidget* PicPagCon = nullptr;
    QWidget* PicPag = nullptr;
    std::vector<QToolButton*> Page;   // Page[0] is the template, never shown
    QPushButton* Command1 = nullptr;  // "&Stampa"
    QPushButton* Command2 = nullptr;  // "C&hiudi"
    QPushButton* Command3 = nullptr;  // "&Info"
    QScrollBar* Orr = nullptr;
    QScrollBar* Ver = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void CreaCaselle();
    void AdattaAlloSchermo();
    void creaSoglia(QToolButton* b, qint64 k, bool spuntata);
    int pixel(double twip) const;
    QString unita() const;

    AnteprimeStampa anteprime_;
    GrigliaFogli griglia_;
    bool grigliaPronta_ = false;
    std::vector<bool> toccate_;   // by sheet number: clicked by the user
};

// Code 62 of the chart command: the sheet dialog of the active preview, when there is one.
void MostraFogliStampa();
// Puts the dialog behind code 62 of the chart command.
void CollegaFogliStampa();

}  // namespace stirpo
