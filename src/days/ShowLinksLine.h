#pragma once

#include "core/DayDetail.h"

#include <QtWidgets/QWidget>

class AppStore;
class QPushButton;

// The first line of the show card: a link to the day's advancing (with its status) for users
// with the advancing right, and to the show's settlement for users who may see money. Takes no
// space when neither applies.
class ShowLinksLine : public QWidget {
    Q_OBJECT

public:
    ShowLinksLine(AppStore &store, const DayDetail &day, QWidget *parent = nullptr);

    // The day's own show flag, else the first entry's type.
    static bool isShowDay(const DayDetail &day);
    static bool hasAdvanceLink(const AppStore &store, const DayDetail &day);
    static bool hasSettlementLink(const AppStore &store, const DayDetail &day);

    QPushButton *advanceLink() const { return m_advance; }
    QPushButton *settlementLink() const { return m_settlement; }

private:
    QPushButton *m_advance = nullptr;
    QPushButton *m_settlement = nullptr;
};
