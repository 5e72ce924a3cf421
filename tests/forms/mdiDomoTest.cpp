#include "platform/presenter/Presenter.h"
#include "shell/mdiDomo.h"
#include "shell/widgets/PresenterFinestre.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace stirpo;

TEST(mdiDomo, ShowsEmptyWindowWithEightPanelsAndQuits) {
    mdiDomo w;
    InstallaPresenterFinestre(&w);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.findChildren<QLabel*>(QRegularExpression("^SB1_\\d$")).size(), 8);
    EXPECT_TRUE(w.mdiArea()->subWindowList().isEmpty());
    EXPECT_NE(w.Picture1(), nullptr);
    presenter().statusPanel(4, "80");
    EXPECT_EQ(w.SB1(4)->text(), "80");
    QTimer::singleShot(0, &w, &QWidget::close);
    QApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
    installPresenter(nullptr);
}
