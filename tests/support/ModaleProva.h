#pragma once
// For form tests: acting on a modal dialog once it shows, from inside its own loop.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace stirpo::test {

// Runs f on the modal dialog of a given name as soon as it shows, while the returned
// watcher lives.
[[nodiscard]] inline std::unique_ptr<QTimer> QuandoAppare(const QString& nome, std::function<void(QWidget*)> f) {
    auto timer = std::make_unique<QTimer>();
    QTimer* t = timer.get();
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, nome, f] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w->objectName() != nome) return;
        t->stop();
        f(w);
    });
    t->start();
    return timer;
}

}  // namespace stirpo::test
