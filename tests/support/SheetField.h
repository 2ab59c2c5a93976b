#pragma once

// The first field of an open advance sheet that takes text, reached as a user reaches it from
// the top of the sheet: a click into the checklist's new item line, then Tab until a field of
// the sheet's sections has the focus. The sections below the view are made as they are
// reached, so a field is not there to be found before.

#include "advance/views/AdvanceChecklistCard.h"
#include "advance/views/AdvanceFieldRow.h"
#include "advance/views/AdvanceSheetPane.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

namespace test {

inline QLineEdit *firstSheetField(AdvanceSheetPane *pane)
{
    QLineEdit *start = pane->checklistCard()->newItemField();
    QTest::mouseClick(start, Qt::LeftButton);
    const auto fieldWithFocus = [pane]() -> QLineEdit * {
        auto *focus = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        if (!focus || !focus->isEnabled() || focus->isReadOnly())
            return nullptr;
        for (AdvanceFieldRow *row : pane->findChildren<AdvanceFieldRow *>()) {
            if (row->lineEdit() == focus)
                return focus;
        }
        return nullptr;
    };
    for (int i = 0; i < 60 && QApplication::focusWidget(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents(); // the event loop turns between the user's keys
        if (QLineEdit *field = fieldWithFocus())
            return field;
    }
    return nullptr;
}

} // namespace test
