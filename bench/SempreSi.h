#pragma once
// A presenter for the measuring programs: every question gets its first command (yes
// where yes is offered), everything else is cancelled or ignored.

#include "platform/presenter/Presenter.h"

namespace stirpo {

class SempreSi : public Presenter {
public:
    int message(const MessageRequest& r) override { return r.buttons.isEmpty() ? 1 : r.buttons.first(); }
    bool input(const InputRequest&, QString*) override { return false; }
    bool chooseFile(const FileRequest&, QString*) override { return false; }
    void progress(const QString&, qint64, qint64) override {}
    void progressEnd() override {}
    void statusPanel(int, const QString&) override {}
    void yield() override {}
};

}  // namespace stirpo
