#pragma once
// For form tests: acting on a modal dialog once it shows, from inside its own loop.

#include <QApplication>
#include <QLabel>
#include <QList>
#include <QStringList>
#include <QtTest/QTest>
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

// Answers each message box that shows, while the returned watcher lives, by pressing the
// next key of tasti on the control that has the focus (N no, S sì, Esc cancel, Enter the
// default button); the box's text goes into testi. A box beyond the keys given is answered
// by Esc, so that a test never waits.
[[nodiscard]] inline std::unique_ptr<QTimer> RispondiConTasti(QList<int> tasti, QStringList& testi) {
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(20);
    QObject::connect(timer.get(), &QTimer::timeout, [tasti, &testi]() mutable {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || box->objectName() != QLatin1String("fmMessaggio") || !box->isVisible()) return;
        QStringList righe;
        for (QLabel* l : box->findChildren<QLabel*>())
            if (!l->text().isEmpty()) righe << l->text();
        testi << righe.join(QLatin1Char('\n'));
        const int tasto = tasti.isEmpty() ? int(Qt::Key_Escape) : tasti.takeFirst();
        QWidget* fuoco = QApplication::focusWidget();
        QTest::keyClick(fuoco && box->isAncestorOf(fuoco) ? fuoco : box, Qt::Key(tasto));
    });
    timer->start();
    return timer;
}

}  // namespace stirpo::test
