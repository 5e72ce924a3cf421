#pragma once
// The progress window of long jobs: a tool window above the main window that never takes
// the focus, with a caption and three lines written by the job and the "Interrompi"
// button that asks the job to stop.

#include <QWidget>

class QLabel;
class QPushButton;

namespace stirpo {

class fmMonitor : public QWidget {
    Q_OBJECT
public:
    // The one progress window, made on first use above the given main window.
    static fmMonitor* Istanza(QWidget* principale = nullptr);
    // The window while it is shown, else nullptr.
    static fmMonitor* Aperta();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Command1 = nullptr;   // "&Interrompi"

    void Scrivi(const QString& titolo, const QString& riga1, const QString& riga2, const QString& riga3);
    void Command1_Click();
    void Scarica();

protected:
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    explicit fmMonitor(QWidget* principale);
    void Posiziona();
    QWidget* principale_ = nullptr;
};

// Makes the progress window the one the long jobs drive (MonitorMostra and the others).
void InstallaMonitor(QWidget* principale);

}  // namespace stirpo
