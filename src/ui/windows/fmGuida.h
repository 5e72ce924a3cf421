#pragma once
// The help window: the program's HTML help pages in a browser with contents, back and
// forward; one window for the whole run.

#include <QVector>
#include <QWidget>

class QPushButton;
class QTextBrowser;

namespace stirpo {

class fmGuida : public QWidget {
    Q_OBJECT
public:
    // The one help window, made on first use.
    static fmGuida* Istanza();

    QTextBrowser* Browser1 = nullptr;
    QVector<QPushButton*> Command1;    // 0 contents, 1 back, 2 forward

    // Shows the page of a topic (the contents page when the topic has none).
    void MostraArgomento(const QString& argomento);
    // The page file shown now.
    QString PaginaCorrente() const;

    void Command1_Click(int Index);

private:
    explicit fmGuida(QWidget* parent = nullptr);
    void TraduciGuida();
};

// Shows a help topic ("fmIniVel.htm") in the help window; every window calls it when F1
// is released, the Help menu with the contents page.
void MostraGuida(const QString& argomento);

}  // namespace stirpo
