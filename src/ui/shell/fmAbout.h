#pragma once
// The about box: product, version, description and disclaimer, and a button that shows
// a description of the running system.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace stirpo {

class fmAbout : public QDialog {
    Q_OBJECT
public:
    explicit fmAbout(QWidget* parent = nullptr);

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QFrame* Line1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;

    void cmdOK_Click();
    void cmdSysInfo_Click();
    // Shows the description of the running system; message 79 when there is none.
    void StartSysInfo();

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
};

}  // namespace stirpo
