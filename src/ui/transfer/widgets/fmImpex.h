#pragma once
// The transfer dialog: writing an archive as a GEDCOM file, importing another archive
// into an archive and exporting an archive into another, each also for the archives
// selected in the file window. The caller picks the job by its operation code; the
// dialog shows the two paths, the mode, the kinds, the exclusions and the encoding, and
// "Procedi" runs the job.

#include "gedcom/GedcomEsporta.h"
#include "ui/windows/widgets/EsitoChiusura.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;

class QBoxLayout;

namespace stirpo {

// The operation codes of the dialog.
enum CodiceImpex : quint8 {
    ImpexGedcom = 51,           // '3': the archive as a GEDCOM file
    ImpexDaArchivio = 53,       // '5': another archive into the current one
    ImpexVersoArchivio = 54,    // '6': the current archive into another
    ImpexGedcomFile = 151,      // the file window's selected archive as a GEDCOM file
    ImpexDaArchivioFile = 153,  // another archive into each selected archive
    ImpexVersoArchivioFile = 154,  // each selected archive into another
};

// Every way of closing hands back a cancelled outcome: what the jobs did is in the
// archives and in the file window, not in the outcome.
class fmImpex : public QDialog, public EsitoChiusura {
    Q_OBJECT
public:
    // codice: the job; fileScelto: the file the caller asked for (the GEDCOM file, or the
    // other archive).
    fmImpex(quint8 codice, const QString& fileScelto, QWidget* parent = nullptr);
    ~fmImpex() override;

    std::array<QLabel*, 2> Label1{};
    std::array<QLabel*, 2> Label2{};
    std::array<QPushButton*, 2> Command5{};
    std::array<QRadioButton*, 3> Option1{};
    std::array<QGroupBox*, 3> Frame1{};
    std::array<QCheckBox*, 9> Check1{};
    std::array<QCheckBox*, 7> Check2{};
    std::array<QRadioButton*, 2> Option2{};
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QTimer* Timer1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    void TraduciImpex();
    void Option1_Click();
    void Label1_Click(int Index);
    void Command5_Click(int Index);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Timer1_Timer();

    quint8 Modo() const;
    qint32 Tipi() const;
    bool InLavoro() const { return inLavoro_; }
    qint64 Obiettivo() const { return obiettivo_; }

    // The jobs run through the services (EsportaGedcom, TrasferisciArchivio,
    // VerificaArchivio): the real ones, recording doubles in tests.

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The controls, row by row, into the dialog's layout.
    void CostruisciPercorsi(QBoxLayout* l);
    void CostruisciModi(QBoxLayout* l);
    void CostruisciRiquadri(QBoxLayout* l);
    void CostruisciComandi(QBoxLayout* l);
    // The controls' signals to their handlers.
    void Collega();
    // The two paths the job starts from.
    void ImpostaPercorsi(const QString& fileScelto);
    void OrdineTabulazione();
    bool esportazioneGedcom() const;
    void traguardo(qint64 valore);
    void eventi();
    void riabilita();
    void inLavoro(bool si);
    void lavoroFinestraFile();
    void lavoroArchivi();
    void lavoroGedcom();
    void fine(bool verifica);

    quint8 codice_;
    std::array<bool, 7> escludi_{};
    qint64 obiettivo_ = 0;
    bool inLavoro_ = false;
};

// Shows the dialog modally for a job; the file is the one the caller asked for. It ends
// with the abort flag down.
void ApriImpex(QWidget* parent, quint8 codice, const QString& fileScelto);

// The File menu's jobs: asks for the GEDCOM file (51) or the other archive (53, 54) and
// shows the dialog; a cancelled choice ends quietly. Ends cancelled either way.
void ComandoImpex(QWidget* parent, int codice);

// Fills the dialog's jobs in the services: the core's export, transfer and check.
void CollegaImpex();

}  // namespace stirpo
