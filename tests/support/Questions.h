#pragma once

// The open question of the application (a box of Ask), found as a user sees it: the one box
// on screen. Answering clicks its button as a user would.

#include "design/Ask.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

namespace test {

// The question on screen, waiting up to `ms` for it to appear (nullptr when none does).
inline QMessageBox *openQuestion(int ms = 2000)
{
    QMessageBox *found = nullptr;
    (void)QTest::qWaitFor([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
                found = box;
        return found != nullptr;
    }, ms);
    return found;
}

// Clicks the open question's button (Ask::ActionButton, Ask::CancelButton, Ask::DiscardButton)
// and lets the answer run. False when no question is open.
inline bool answerQuestion(const char *button = Ask::ActionButton)
{
    QMessageBox *box = openQuestion();
    if (!box)
        return false;
    auto *choice = box->findChild<QAbstractButton *>(QString::fromLatin1(button));
    if (!choice)
        return false;
    QTest::mouseClick(choice, Qt::LeftButton);
    QCoreApplication::processEvents();
    return true;
}

} // namespace test
