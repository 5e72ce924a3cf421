#include "platform/presenter/Presenter.h"

namespace stirpo {

namespace {

std::unique_ptr<Presenter>& slot() {
    static std::unique_ptr<Presenter> p = std::make_unique<PresenterSenzaUtente>(false);
    return p;
}

}  // namespace

Presenter& presenter() { return *slot(); }

std::unique_ptr<Presenter> installPresenter(std::unique_ptr<Presenter> p) {
    if (!p) p = std::make_unique<PresenterSenzaUtente>(false);
    std::swap(slot(), p);
    return p;
}

}  // namespace stirpo
