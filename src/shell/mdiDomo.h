#pragma once
// The main window: the MDI parent of every browsing window, with its menu bar, side
// panel and the status bar of eight panels.

#include <QMainWindow>
#include <QVector>

class QLabel;
class QMdiArea;
class QWidget;

namespace stirpo {

class mdiDomo : public QMainWindow {
    Q_OBJECT
public:
    explicit mdiDomo(QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return mdiArea_; }
    QWidget* Picture1() const { return Picture1_; }          // the side panel
    // Status-bar panel 1 to 8.
    QLabel* SB1(int panel) const { return panels_.value(panel - 1); }
    void ScriviPannello(int panel, const QString& text);

private:
    QMdiArea* mdiArea_ = nullptr;
    QWidget* Picture1_ = nullptr;
    QVector<QLabel*> panels_;
};

}  // namespace stirpo
