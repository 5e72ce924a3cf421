#pragma once
// The date dialog: one date entered or changed as a qualifier, one or two dates in one
// of six input calendars or the unknown one, or an interpreted phrase. Opened on a DATE
// row of the archive (the record and row its Apertura names, mode NuovaRiga for a new row under that row), it reads
// and writes that row; opened from a record editor, it takes the editor's held date and
// hands the new one back through the editor interface. Always modal.

#include "dates/DataInserita.h"
#include "ui/windows/widgets/EsitoChiusura.h"

#include <QDialog>
#include <QVector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class QGridLayout;

namespace stirpo {

class FinestraEditor;

class fmData : public QDialog, public EsitoChiusura {
    Q_OBJECT
public:
    // The dialog shows the date row apertura names (or, opened from an editor, the editor's
    // date); it is loaded as it is made.
    explicit fmData(const Apertura& apertura, QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;       // date 1
    QGroupBox* Frame2 = nullptr;       // date 2, for the ranges only
    QGroupBox* Frame3 = nullptr;       // input calendar
    QGroupBox* Frame4 = nullptr;       // qualifier
    QGroupBox* Frame5 = nullptr;       // phrase of an interpreted date
    QVector<QRadioButton*> Option1;    // qualifier options 0-10
    QVector<QLineEdit*> Text1;         // day of date 1 and 2
    QVector<QComboBox*> Combo1;        // month of date 1 and 2 (position + 1 = month)
    QVector<QLineEdit*> Text3;         // year of date 1 and 2
    QLineEdit* Text2 = nullptr;        // the phrase
    QListWidget* List1 = nullptr;      // input calendar, entries 0-6
    QPushButton* Command1 = nullptr;   // OK
    QPushButton* Command2 = nullptr;   // close without saving
    QPushButton* Command3 = nullptr;   // complete the range as a whole year
    QLabel* imgMoon = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label5 = nullptr;          // ID of the current record

    // Calendar (list entry 0-5) in which the boxes of date 1 and date 2 show their date.
    quint8 CalendarioData1 = 0;
    quint8 CalendarioData2 = 0;
    QString QualificatoreCaricato;     // DataQualificatore as loading left it
    quint8 DataCalendarioCodice = 0;   // list entry + 1 of the input calendar, 0 unknown
    quint8 DataAperta = 0;             // 1 while the dialog is loaded

    void List1_Click();
    void Option1_Click(int Index);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    void RiempiMesiData(int Indice);
    void CaricaData();
    bool ControllaData(int Indice, bool VersoGregoriano);
    void ImpostaDidascalieData();
    void CompletaSecondaData();
    void MostraLuna();
    // Composes the date of the boxes; false when a date was refused (message 70).
    bool CostruisciData();

    // The moon cell shown (0-23), -1 when no moon is shown.
    int CellaLunaMostrata() const { return cellaLuna_; }
    // The boxes of date i as parts.
    ParteData Parte(int i) const;

    // Every way the dialog closes passes here: the close check, then the unload.
    void done(int r) override;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    Apertura apertura_;   // what the dialog shows, as its caller gave it
    struct Istantanea;
    void costruisci();
    // The qualifier options, the two dates and the phrase, the calendars with the moon,
    // the foot with the commands; then their signals to the handlers.
    void costruisciQualificatori(QGridLayout* griglia);
    void costruisciDate(QGridLayout* griglia);
    void costruisciCalendari(QGridLayout* griglia);
    void costruisciPiede(QGridLayout* griglia);
    void collega();
    void Form_Load();
    void ImpostaParte(int i, const ParteData& p);
    bool LeggiData();
    void LeggiQualificatore(const QString& testo);
    bool mostraScritta();
    int voceScelta() const;
    Istantanea istantanea() const;
    void ripristina(const Istantanea& s);
    void mostraCellaLuna(int cella);

    bool caricamento_ = false;         // Form_Load is running
    bool ripristino_ = false;          // the dialog itself changes the selection back
    int voceMostrata_ = 0;             // the calendar entry the boxes were last shown in
    int cellaLuna_ = -1;
};

// Shows the date dialog modally over the active window: the opener of kind 14.
EsitoFinestra ApriFinestraData(const Apertura& apertura);

}  // namespace stirpo
