#pragma once
// The chart set-up dialog: what chart is made (kind), of whom (the root), where it goes
// (paper, PowerPoint, SVG), what each box shows, how the generations are arranged and,
// for a multiple tree, the persons whose trees are drawn. Non-modal, one instance; every
// click stores its value at once in the chart variables, "Salva" writes the settings.

#include "store/Finestre.h"
#include "ui/windows/widgets/Ritraducibile.h"
#include "ui/windows/widgets/ServiziFinestre.h"

#include <QDialog>
#include <QFont>
#include <functional>
#include <QRect>
#include <array>
#include <map>
#include <optional>
#include <QSize>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QStackedWidget;
class QTabBar;
class QToolButton;
class QTreeWidget;

namespace stirpo {

class fmSetPrint : public QDialog, public FinestraAusiliaria, public DialogoImpostaStampa, public Ritraducibile {
public:
    // The columns of the person list.
    static constexpr int ColonnaNome = 0;
    static constexpr int ColonnaId = 1;

    explicit fmSetPrint(QWidget* parent = nullptr);
    ~fmSetPrint() override;

    // The one dialog while it is loaded, else nullptr.
    static fmSetPrint* Caricato();
    // Code 60 of the chart command: shows the dialog beside the main window, or raises
    // the loaded one (with the person chosen when GraficoSuSelezionato asks for it).
    static void MostraOppureRialza();

    // ---- FinestraAusiliaria / DialogoImpostaStampa ---------------------------------
    void Abilita(bool attiva) override;
    void Rialza() override;
    void TogliSpuntaPersona() override;
    bool Check9() const override;
    bool Option9(int indice) const override;
    bool Check5() const override;
    int Persone() const override;
    QString NomePersona(int riga) const override;
    QString IdPersona(int riga) const override;
    bool PersonaSpuntata(int riga) const override;
    void SelezionaPersona(int riga) override;
    void AggiungiPersona(const QString& nome, const QString& id) override;
    void RinominaPersona(int riga, const QString& nome) override;
    void RimuoviPersona(int riga) override;
    void TogliSpunta(int riga) override;

    // ---- Handlers (also called by the dialog's own code and by tests) ---------------
    void Form_Load();
    void Form_Activate();
    void Check6_Click();
    void Label10_Change(int Index);
    void Command1_Click();
    void Command6_Click(int Index);
    void Option1_Click(int Index);
    void Option3_Click(int Index);
    void Option4_Click(int Index);
    void Option5_Click(int Index);
    void Option6_Click(int Index);
    void Option7_Click(int Index);
    void Option8_Click(int Index);
    void Check1_Click(int Index);
    void Check4_Click();
    void Check5_Click();
    void mostraLineaHenry(bool henry);
    void Check7_Click();
    void Check8_Click(int Index);
    void Slider1_Scroll();
    void Slider2_Scroll();
    void Slider3_Scroll();
    void Slider4_Scroll();
    void TabStrip1_Click();
    void Text1_Change(int Index);
    // The page boxes of tab 5 (with Riempi) and the sketch of the PowerPoint or SVG page.
    void VerificaPaginaPowerPoint(bool Riempi);
    void VerificaPaginaSvg(bool Riempi);
    // The sketch in twips: the page, and the usable area inside it.
    QRect SchizzoPagina;
    QRect SchizzoUtile;
    void mnuImpostazioniItemFn(int Item);
    void TraduciSetPrint();
    // The captions in the language chosen; a dialog that grows with them stays whole on the
    // screen.
    void Ritraduci() override;
    void MostraCaratteri();
    // The printer's sheet, printable area and margins in the user's unit, and its sketch.
    void MostraPagina();
    // The printer dialog; its choice stays in NomeStampante.
    void LeggiStampante();
    int SchizzoScala = 0;                     // the sketch's scale of the last MostraPagina
    // Sets a root label; a change runs Label10_Change.
    void ImpostaRadice(int Index, const QString& testo);
    bool ListaComposta() const { return listaComposta_; }

    // ---- Controls, under the names the dialog gives them ----------------------------
    QTabBar* TabStrip1 = nullptr;
    QStackedWidget* Pagine = nullptr;
    std::array<QWidget*, 6> Frame100{};
    // Tab 1.
    std::array<QLabel*, 3> Label10{};
    QToolButton* Check6 = nullptr;
    QGroupBox* Frame8 = nullptr;
    QGroupBox* Frame14 = nullptr;
    QGroupBox* Frame12 = nullptr;
    QGroupBox* Frame10 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QGroupBox* Frame4 = nullptr;
    std::array<QRadioButton*, 5> Option6{};
    QCheckBox* Check7 = nullptr;              // "Con codice"
    QCheckBox* Check4 = nullptr;              // "Con famiglie"
    QCheckBox* Check9Box = nullptr;           // Check9 "Generazione"
    std::array<QRadioButton*, 2> Option9Box{};
    std::array<QRadioButton*, 3> Option8{};
    std::array<QRadioButton*, 5> Option7{};   // 1 to 4; there is no index 0
    QCheckBox* Check5Box = nullptr;           // Check5 "Adatta alla pagina"
    std::array<QRadioButton*, 2> Option3{};
    QSlider* Slider2 = nullptr;
    QLabel* Label2 = nullptr;
    // Tab 2.
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame6 = nullptr;
    QGroupBox* Frame7 = nullptr;
    std::array<QRadioButton*, 3> Option1{};
    std::array<QCheckBox*, 10> Check1{};
    std::array<QLabel*, 4> Label1{};          // 0 to 2 the event rows, 3 the colour swatch
    std::array<QRadioButton*, 4> Option2{};
    QSlider* Slider1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label3 = nullptr;
    std::array<QRadioButton*, 3> Option4{};
    std::array<QRadioButton*, 5> Option5{};
    QLabel* Shape1 = nullptr;
    std::array<QLabel*, 3> Shape2{};
    // Tab 3.
    QTreeWidget* ListView1 = nullptr;
    std::array<QPushButton*, 4> Command6{};   // 3 is the colour button of tab 5
    // Tab 4.
    std::array<QLabel*, 2> Label7{};
    QLabel* Label6 = nullptr;                 // Label6(1) "Pt"
    std::array<QCheckBox*, 2> Check3{};
    std::array<QPushButton*, 2> Command3{};
    std::map<int, QLabel*> Label8;            // 1 to 9 the printer, 12 to 15 the page of tab 5
    std::array<QLabel*, 10> Label9{};         // 0 the printer, 1 to 8 the sheet's sizes, 9 its paper
    std::array<QLabel*, 4> Picture2{};       // 0, 1 the printer's sheet, 2, 3 the page of tab 5
    QGroupBox* FrameCaratteri = nullptr;
    QGroupBox* FrameStampante = nullptr;
    // Tab 5.
    std::array<QGroupBox*, 2> Frame13{};
    std::array<QLineEdit*, 4> Text1{};
    std::array<QCheckBox*, 3> Check8{};
    // Tab 5 with paper output: the page that says what the tab is for.
    QWidget* PaginaCarta = nullptr;
    QLabel* LabelCarta = nullptr;
    // Tab 6.
    QWidget* Riquadro1 = nullptr;             // the frame the sample slides in
    QLabel* Picture1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label4 = nullptr;
    QSlider* Slider3 = nullptr;
    QSlider* Slider4 = nullptr;
    QPushButton* Command4 = nullptr;
    // Below the tabs.
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command5 = nullptr;

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void verificaPagina(bool ppt, bool Riempi);
    // Writes a length in the user's unit into a page box, when it reads otherwise.
    void scriviCasellaPagina(int Index, double valore);
    // The commands of the pages list: compose it, tick all or none, write it as a report.
    bool ComponiElencoPagine();
    void SpuntaTuttePagine(int voci);
    void ScriviElencoPagine(int voci);
    QWidget* creaScheda1();
    // The frames of the first tab, one each.
    QGridLayout* creaRadice(QWidget* p);
    void creaProduci(QWidget* p);
    void creaOrdina(QWidget* p);
    void creaUscita(QWidget* p);
    void creaGenerazioniPerPagina(QWidget* p);
    void creaLinea(QWidget* p);
    void creaNumeroGenerazioni(QWidget* p);
    QWidget* creaScheda2();
    // The frames of the second tab, one each.
    void creaVisualizza(QWidget* p);
    void creaDettagliTesto(QWidget* p);
    void creaPosizioneImmagine(QWidget* p);
    void creaPosizioneGenerazioni(QWidget* p);
    void creaPosizioneAlbero(QWidget* p);
    QWidget* creaScheda3();
    QWidget* creaScheda4();
    QWidget* creaScheda5();
    QWidget* creaScheda6();
    void collega();
    void didascaliaProcedi();
    void abilitaPerTipo(int tipo);
    // "Fit the page" is for paper charts of one tree or of several; its tip says why not.
    void abilitaAdatta();
    // The page tab shows the settings of the output chosen (PowerPoint or SVG).
    void mostraOpzioniUscita();
    // The caption of the page tab for the output chosen.
    void didascaliaPagina();
    void scarica();

    bool listaComposta_ = false;
    bool testiCaricati_ = false;
    std::optional<QSize> misuraPropria_;   // the size before a language's wider texts grew the dialog
    bool ridimensionoIo_ = false;          // the dialog sizes itself
    bool scaricato_ = false;
    QString tagTutti_ = QStringLiteral("Tutto");   // the Tag of Command6(1)
    int ultimaScheda_ = 0;
    // FinestraImpostaStampa and ControlliImpostaStampa while loaded.
    RegistrazioneSlot<FinestraAusiliaria> finestra_{FinestraImpostaStampa};
    RegistrazioneSlot<DialogoImpostaStampa> controlli_{ControlliImpostaStampa};
    void mostraColore(const QColor& colore);   // a colour chosen for this window: its swatch
    RegistrazioneColore colore_{Vista::SetPrint, [this](const QColor& c) { mostraColore(c); }};
};

// Puts the dialog behind code 60 of the chart command.
void CollegaImpostaStampa();

// The font dialog of the chart font: returns the chosen font (the one given when
// cancelled; an empty family changes nothing). Tests put a double here.
using DialogoCaratteriGrafico = std::function<QFont(const QFont&, QWidget*)>;
DialogoCaratteriGrafico& DialogoCaratteriCorrente();

}  // namespace stirpo
