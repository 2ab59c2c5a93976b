#pragma once

#include "core/DaySummary.h"
#include "core/TourSection.h"
#include "design/RBTone.h"

#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <optional>

class AppStore;
class QVBoxLayout;

// One open item of the next show: a button that jumps to where the work is done.
struct TodayOpenItem {
    QString id; // "advance", "guests", "requests", "plan"
    QString title;
    QString icon;
    RBTone tone;
    std::optional<QString> help;
    TourSection section;
};

// Today's card on a day without a show: the tour's next show, how far away it is, a button to
// open that day, and up to four open items for it from advancing, the guest list and the plan.
class TodayOffCard : public QWidget {
    Q_OBJECT

public:
    TodayOffCard(AppStore &store, const QString &date, QWidget *parent = nullptr);

    // The first later day whose type names a show and that is not cancelled.
    static std::optional<DaySummary> nextShow(const QList<DaySummary> &days, const QString &date);
    // "Tivoli, Utrecht · Fri 6 Jun".
    static QString headline(const DaySummary &show);
    // "Tomorrow", "in 3 days"; empty when a date is unreadable.
    static QString countdown(const QString &date, const QString &target);
    // The open items of the show on `showDate` (asks advancing, guest list and plan in turn).
    static QCoro::Task<QList<TodayOpenItem>> loadItems(AppStore &store, QString tourID, QString showDate);

    const QList<TodayOpenItem> &items() const { return m_items; }

private:
    void rebuild();
    QCoro::Task<> reload();
    AppStore &m_store;
    QString m_date;
    QList<TodayOpenItem> m_items;
    QString m_identity;
    quint64 m_generation = 0;
    QVBoxLayout *m_column;
    class RBCard *m_card = nullptr;
};
