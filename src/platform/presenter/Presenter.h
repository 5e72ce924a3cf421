#pragma once
// The seam between core code and the windows. Core code that must ask the user, show
// progress or refresh a status panel calls the installed presenter; the windows library
// installs the real one at start-up, tests install a scripted double.

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

namespace stirpo {

// A composed message of the program's message box.
struct MessageRequest {
    int number = 0;            // text number of the message
    QString text;              // the composed text, parameters already in place
    int icon = 1;              // 1 notice, 2 error, 3 question, 4 success, 5 failure
    QVector<int> buttons;      // command codes in order (1 OK, 2 cancel, 6 yes, 7 no, 10..14 special)
    QStringList captions;      // caption of each command
    int defaultIndex = 0;
};

struct InputRequest {
    QString prompt;
    QString title;
    QString defaultText;
};

struct FileRequest {
    bool save = false;
    QString title;
    QString folder;
    QString fileName;
    QString filter;            // "Files Radicario|*.rdb|..." as the program writes it
    QString defaultExtension;
};

// A folder asked of the user: the folder chooser's prompt, caption, start folder and
// whether it may create folders.
struct FolderRequest {
    QString prompt;
    QString title;
    QString folder;
    bool newAllowed = true;
};

class Presenter {
public:
    virtual ~Presenter() = default;
    // Shows a message and returns the command code chosen.
    virtual int message(const MessageRequest& request) = 0;
    // Asks for a line of text; returns false when cancelled.
    virtual bool input(const InputRequest& request, QString* answer) = 0;
    // Asks for a file; returns false when cancelled.
    virtual bool chooseFile(const FileRequest& request, QString* path) = 0;
    // Asks for a folder; the folder without a final separator, false when cancelled.
    virtual bool chooseFolder(const FolderRequest&, QString*) { return false; }
    // Progress of a long operation: a caption, a value out of a maximum (0 = unknown).
    virtual void progress(const QString& caption, qint64 value, qint64 maximum) = 0;
    virtual void progressEnd() = 0;
    // Writes a panel of the main window's status bar (1 to 8).
    virtual void statusPanel(int panel, const QString& text) = 0;
    // Lets the window system handle pending events during a long operation.
    virtual void yield() = 0;
};

// Answers without a user, for tools that run unattended: every message with its first
// command (yes, OK) or its last one (no, cancel); every input and file choice is cancelled.
class PresenterSenzaUtente : public Presenter {
public:
    explicit PresenterSenzaUtente(bool primoComando) : primo_(primoComando) {}
    int message(const MessageRequest& r) override {
        if (r.buttons.isEmpty()) return 1;
        // the help command (0) closes no box: the last caller command stands before it
        const int ultimo = r.buttons.size() > 1 && r.buttons.last() == 0 ? r.buttons.size() - 2 : r.buttons.size() - 1;
        return primo_ ? r.buttons.first() : r.buttons[ultimo];
    }
    bool input(const InputRequest&, QString*) override { return false; }
    bool chooseFile(const FileRequest&, QString*) override { return false; }
    void progress(const QString&, qint64, qint64) override {}
    void progressEnd() override {}
    void statusPanel(int, const QString&) override {}
    void yield() override {}

private:
    bool primo_;
};

// The presenter in use; a silent one (cancels every question) until one is installed.
Presenter& presenter();
// Installs a presenter and returns the previous one.
std::unique_ptr<Presenter> installPresenter(std::unique_ptr<Presenter> p);

}  // namespace stirpo
