#include "platform/presenter/Presenter.h"

namespace stirpo {

namespace {

// Answers without a user: the last command of a message, cancel for every question.
class SilentPresenter : public Presenter {
public:
    int message(const MessageRequest& r) override { return r.buttons.isEmpty() ? 1 : r.buttons.last(); }
    bool input(const InputRequest&, QString*) override { return false; }
    bool chooseFile(const FileRequest&, QString*) override { return false; }
    void progress(const QString&, qint64, qint64) override {}
    void progressEnd() override {}
    void statusPanel(int, const QString&) override {}
    void yield() override {}
};

std::unique_ptr<Presenter>& slot() {
    static std::unique_ptr<Presenter> p = std::make_unique<SilentPresenter>();
    return p;
}

}  // namespace

Presenter& presenter() { return *slot(); }

std::unique_ptr<Presenter> installPresenter(std::unique_ptr<Presenter> p) {
    if (!p) p = std::make_unique<SilentPresenter>();
    std::swap(slot(), p);
    return p;
}

}  // namespace stirpo
