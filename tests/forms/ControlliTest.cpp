#include "store/Testi.h"
#include "support/StoreFixture.h"
#include "ui/windows/widgets/Controlli.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <array>

using namespace stirpo;

namespace {

class ControlliTest : public test::StoreFixture {};

// A dialog whose three buttons count their clicks through CollegaClic.
class Finestra : public QDialog {
public:
    Finestra() {
        auto* riga = new QHBoxLayout(this);
        for (size_t i = 0; i < 3; ++i) {
            pulsanti[i] = NuovoPulsante(this, QStringLiteral("Command%1").arg(i + 1));
            riga->addWidget(pulsanti[i]);
        }
        CollegaClic(this, {{pulsanti[0], &Finestra::Primo}, {pulsanti[2], &Finestra::Terzo}});
    }
    void Primo() { ++clic[0]; }
    void Terzo() { ++clic[2]; }
    std::array<QPushButton*, 3> pulsanti{};
    std::array<int, 3> clic{};
};

}  // namespace

TEST_F(ControlliTest, CaptionsAndTipsComeFromTheLanguageTableByKind) {
    QDialog d;
    auto* etichetta = Nuovo<QLabel>(&d, "Label1");
    auto* spunta = Nuovo<QCheckBox>(&d, "Check1", "prima");
    auto* riquadro = Nuovo<QGroupBox>(&d, "Frame1");
    ImpostaDidascalie({{etichetta, 328}, {spunta, 329}, {riquadro, 326}});
    EXPECT_EQ(etichetta->objectName(), "Label1");
    EXPECT_EQ(etichetta->text(), VocStr(328));
    EXPECT_EQ(spunta->text(), VocStr(329));
    // A group box shows the text as its title.
    EXPECT_EQ(riquadro->title(), VocStr(326));
    ImpostaSuggerimenti({{etichetta, 497}, {riquadro, 498}});
    EXPECT_EQ(etichetta->toolTip(), VocStr(497));
    EXPECT_EQ(riquadro->toolTip(), VocStr(498));
    EXPECT_TRUE(spunta->toolTip().isEmpty());
}

TEST_F(ControlliTest, AButtonGroupNamesItsEntriesAndIdsThemByIndex) {
    QDialog d;
    std::array<QRadioButton*, 4> opzioni{};
    NuoviInGruppo(opzioni, &d, "Option5", nullptr, 1);
    // Entries before the first one asked for are not made.
    EXPECT_EQ(opzioni[0], nullptr);
    for (size_t i = 1; i < 4; ++i) {
        ASSERT_NE(opzioni[i], nullptr);
        EXPECT_EQ(opzioni[i]->objectName(), QStringLiteral("Option5_%1").arg(i));
        ASSERT_NE(opzioni[i]->group(), nullptr);
        EXPECT_EQ(opzioni[i]->group()->id(opzioni[i]), int(i));
    }
    // One group: a tick moves from one to the other.
    opzioni[1]->setChecked(true);
    opzioni[3]->setChecked(true);
    EXPECT_FALSE(opzioni[1]->isChecked());
}

TEST_F(ControlliTest, ClicksReachTheirHandlersAndEnterPressesNoButton) {
    Finestra f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QTest::mouseClick(f.pulsanti[0], Qt::LeftButton);
    QTest::mouseClick(f.pulsanti[0], Qt::LeftButton);
    QTest::mouseClick(f.pulsanti[1], Qt::LeftButton);
    QTest::mouseClick(f.pulsanti[2], Qt::LeftButton);
    EXPECT_EQ(f.clic[0], 2);
    EXPECT_EQ(f.clic[1], 0);
    EXPECT_EQ(f.clic[2], 1);
    for (QPushButton* b : f.pulsanti) EXPECT_FALSE(b->autoDefault()) << b->objectName().toStdString();
}

TEST_F(ControlliTest, AFlatListReadsItsCellsAndNothingPastItsRows) {
    QDialog d;
    QTreeWidget* l = NuovaListaPiatta(&d, "ListView1", 2);
    EXPECT_EQ(l->objectName(), "ListView1");
    EXPECT_EQ(l->columnCount(), 2);
    EXPECT_FALSE(l->rootIsDecorated());
    new QTreeWidgetItem(l, {"Anna", "I1"});
    EXPECT_EQ(TestoCella(l, 0, 1), "I1");
    EXPECT_EQ(TestoCella(l, 1, 0), "");
    EXPECT_EQ(TestoCella(l, -1, 0), "");
}
