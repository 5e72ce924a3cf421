#pragma once
// For form tests of closing a window with typing not saved: every way the user leaves it
// (its Chiudi button, Esc, the close box), each with every answer to the question.

#include "support/ScriptedPresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace stirpo::test {

enum class Via { Chiudi, Esc, Chiusura };

inline const char* NomeVia(Via v) {
    switch (v) {
    case Via::Chiudi: return "Chiudi";
    case Via::Esc: return "Esc";
    case Via::Chiusura: return "close box";
    }
    return "";
}

// Leaves the shown window w as the user would: a click on its Chiudi button, Esc on the
// control that has the focus, or the close box.
inline void Lascia(QWidget* w, QAbstractButton* chiudi, Via via) {
    switch (via) {
    case Via::Chiudi:
        QTest::mouseClick(chiudi, Qt::LeftButton);
        break;
    case Via::Esc: {
        QWidget* fuoco = w->focusWidget();
        QTest::keyClick(fuoco ? fuoco : w, Qt::Key_Escape);
        break;
    }
    case Via::Chiusura:
        w->close();
        break;
    }
}

// What a window under test is: how it opens (shown, nothing typed yet), how the user types
// a text into it, its Chiudi button, what its box shows, and whether a text is in the archive.
template <class F>
struct ProvaChiusura {
    std::function<std::unique_ptr<F>()> apri;
    std::function<void(F&, const QString&)> digita;
    std::function<QAbstractButton*(F&)> chiudi;
    std::function<QString(F&)> mostrato;
    std::function<bool(const QString&)> scritto;
    int domanda = 20603;      // the question's text number
};

// For each way of leaving: untouched, the window closes without a word; after typing, the
// question comes once with Yes, No, Cancel, and Cancel keeps the window with the typing
// and writes nothing, No closes it and writes nothing, Yes writes the typing and closes it.
template <class F>
void ControllaChiusura(ScriptedPresenter& ui, const ProvaChiusura<F>& p) {
    int n = 0;
    for (Via via : {Via::Chiudi, Via::Esc, Via::Chiusura}) {
        SCOPED_TRACE(NomeVia(via));
        {
            auto f = p.apri();
            ui.messages.clear();
            Lascia(f.get(), p.chiudi(*f), via);
            EXPECT_TRUE(ui.messages.isEmpty());
            EXPECT_FALSE(f->isVisible());
        }
        for (int risposta : {2, 7, 6}) {
            SCOPED_TRACE(risposta);
            const QString testo = QStringLiteral("Digitato%1").arg(++n);
            auto f = p.apri();
            p.digita(*f, testo);
            ui.messages.clear();
            ui.messageAnswers = {risposta};
            Lascia(f.get(), p.chiudi(*f), via);
            ASSERT_EQ(ui.messageNumbers(), QVector<int>{p.domanda});
            EXPECT_EQ(ui.messages[0].buttons.mid(0, 3), (QVector<int>{6, 7, 2}));
            EXPECT_EQ(ui.messages[0].buttons[ui.messages[0].defaultIndex], 6);
            EXPECT_EQ(f->isVisible(), risposta == 2);
            EXPECT_EQ(p.scritto(testo), risposta == 6);
            if (risposta == 2) EXPECT_TRUE(p.mostrato(*f).contains(testo));
            ui.messageAnswers = {7};
            f.reset();
        }
    }
    ui.messageAnswers.clear();
}

}  // namespace stirpo::test
