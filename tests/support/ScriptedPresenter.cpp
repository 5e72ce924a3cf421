#include "support/ScriptedPresenter.h"

namespace stirpo::test {

int ScriptedPresenter::message(const MessageRequest& r) {
    messages << r;
    if (!messageAnswers.empty()) {
        int a = messageAnswers.front();
        messageAnswers.pop_front();
        return a;
    }
    return r.buttons.isEmpty() ? 1 : r.buttons.first();
}

namespace {

// The next scripted answer of a queue; false (cancelled) when the queue is empty or the
// answer is a null QString.
bool prossima(std::deque<QString>& coda, QString* risposta) {
    if (coda.empty()) return false;
    QString a = coda.front();
    coda.pop_front();
    if (a.isNull()) return false;
    *risposta = a;
    return true;
}

}  // namespace

bool ScriptedPresenter::input(const InputRequest& r, QString* answer) {
    inputs << r;
    return prossima(inputAnswers, answer);
}

bool ScriptedPresenter::chooseFile(const FileRequest& r, QString* path) {
    files << r;
    return prossima(fileAnswers, path);
}

bool ScriptedPresenter::chooseFolder(const FolderRequest& r, QString* folder) {
    folders << r;
    return prossima(folderAnswers, folder);
}

void ScriptedPresenter::progress(const QString& caption, qint64 value, qint64 maximum) {
    progressLog << QStringLiteral("%1 %2/%3").arg(caption).arg(value).arg(maximum);
}

void ScriptedPresenter::progressEnd() { progressLog << QStringLiteral("end"); }

void ScriptedPresenter::statusPanel(int panel, const QString& text) { panels[panel] = text; }

QVector<int> ScriptedPresenter::messageNumbers() const {
    QVector<int> out;
    for (const auto& m : messages) out << m.number;
    return out;
}

ScopedPresenter::ScopedPresenter() {
    auto p = std::make_unique<ScriptedPresenter>();
    p_ = p.get();
    previous_ = installPresenter(std::move(p));
}

ScopedPresenter::~ScopedPresenter() { installPresenter(std::move(previous_)); }

}  // namespace stirpo::test
