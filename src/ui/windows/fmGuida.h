#pragma once
// The help window: the program's HTML help pages in a browser with contents, back and
// forward; one window for the whole run.

#include "ui/windows/widgets/Ritraducibile.h"

#include <QTextBrowser>
#include <QVector>
#include <QWidget>

class QPushButton;

namespace stirpo {

// The help's browser: a link to another page, a step back or forward, opens the page of
// that topic in the language in use (the Italian one when the language has none), so a
// page shown in Italian leads on to pages in the language again.
class BrowserGuida : public QTextBrowser {
    Q_OBJECT
public:
    using QTextBrowser::QTextBrowser;

protected:
    void doSetSource(const QUrl& nome, QTextDocument::ResourceType tipo) override;
};

class fmGuida : public QWidget, public Ritraducibile {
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
    // After a language change: the captions, and the page shown in the new language.
    void Ritraduci() override;
    // Before its first showing: inside the work area of the screen of the window the user
    // is in, with a margin on every side, however large that area is. Later showings keep
    // the place the user gave it.
    void Colloca();

private:
    explicit fmGuida(QWidget* parent = nullptr);
    void TraduciGuida();

    bool posizionata_ = false;
};

// Shows a help topic ("fmIniVel.htm") in the help window, in the language in use; every
// window calls it when F1 is released, the Help menu with the contents page.
void MostraGuida(const QString& argomento);

}  // namespace stirpo
