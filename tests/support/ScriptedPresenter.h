#pragma once
// A presenter for tests: records every question and answers from a script.

#include "platform/presenter/Presenter.h"

#include <QMap>
#include <QStringList>
#include <deque>
#include <functional>

namespace stirpo::test {

class ScriptedPresenter : public Presenter {
public:
    // Queued answers; when a queue is empty, messages answer with their first command
    // and inputs, file and folder choices are cancelled.
    std::deque<int> messageAnswers;
    std::deque<QString> inputAnswers;      // a null QString cancels
    std::deque<QString> fileAnswers;       // a null QString cancels
    std::deque<QString> folderAnswers;     // a null QString cancels

    QVector<MessageRequest> messages;      // everything asked, in order
    QVector<InputRequest> inputs;
    QVector<FileRequest> files;
    QVector<FolderRequest> folders;
    QStringList progressLog;
    QMap<int, QString> panels;
    int yields = 0;
    // Run at each turn given to the window system, after counting it.
    std::function<void()> turno;

    int message(const MessageRequest& r) override;
    bool input(const InputRequest& r, QString* answer) override;
    bool chooseFile(const FileRequest& r, QString* path) override;
    bool chooseFolder(const FolderRequest& r, QString* folder) override;
    void progress(const QString& caption, qint64 value, qint64 maximum) override;
    void progressEnd() override;
    void statusPanel(int panel, const QString& text) override;
    void yield() override {
        ++yields;
        if (turno) turno();
    }

    // The numbers of the messages asked, in order.
    QVector<int> messageNumbers() const;
};

// Installs a fresh scripted presenter for the life of the object.
class ScopedPresenter {
public:
    ScopedPresenter();
    ~ScopedPresenter();
    ScriptedPresenter& operator*() { return *p_; }
    ScriptedPresenter* operator->() { return p_; }

private:
    ScriptedPresenter* p_;
    std::unique_ptr<Presenter> previous_;
};

}  // namespace stirpo::test
