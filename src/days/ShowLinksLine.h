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
    // Follows another day (or the same day reloaded).
    void setDay(const DayDetail &day);

    // The day's own show flag, else the first entry's type.
    static bool isShowDay(const DayDetail &day);
    static bool hasAdvanceLink(const AppStore &store, const DayDetail &day);
    static bool hasSettlementLink(const AppStore &store, const DayDetail &day);

    // The links the day offers; none where it has none.
    QPushButton *advanceLink() const { return m_hasAdvance ? m_advance : nullptr; }
    QPushButton *settlementLink() const { return m_hasSettlement ? m_settlement : nullptr; }

private:
    AppStore &m_store;
    QString m_date;
    QWidget *m_advanceBox;
    QPushButton *m_advance;
    class RBPill *m_advanceStatus;
    QPushButton *m_settlement;
    bool m_hasAdvance = false;
    bool m_hasSettlement = false;
};
