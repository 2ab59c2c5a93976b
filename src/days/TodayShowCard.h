#pragma once

#include "core/DayDetail.h"
#include "days/TodayClock.h"

#include <QtCore/QDateTime>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>
#include <utility>

class QVBoxLayout;

// Today's "Now & next" on a show day: the item running now with the time left, the next one
// with the time until it starts, on the wall clock of the day's own zone, then links to the
// night's hotel and the promoter's phone. Redrawn every 30 seconds while it is shown.
class TodayShowCard : public QWidget {
    Q_OBJECT

public:
    explicit TodayShowCard(const DayDetail &day, QWidget *parent = nullptr);

    // One line of the card: "Now" or "Next", its item, and the time text beside it.
    struct Line {
        QString label;
        bool solid = false;
        TodayClock::Slot slot;
        std::optional<QString> trailing;
        bool operator==(const Line &other) const
        {
            return label == other.label && solid == other.solid && slot.event == other.slot.event && trailing == other.trailing;
        }
    };
    // The lines at a minute of the day; none with `emptyText` set when nothing is current or next.
    static QList<Line> lines(const DayDetail &day, qint64 now, QString *emptyText = nullptr);

    // Tests fix the wall clock; nullptr returns to the real one.
    static void setClockForTesting(std::function<QDateTime()> clock);
    static QDateTime currentTime();

    bool isTicking() const { return m_timer.isActive(); }
    // Redraws the lines from the current time.
    void tick();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *quickLinks();
    DayDetail m_day;
    QVBoxLayout *m_lines;
    // What the lines show now, so that a tick that would draw the same keeps them.
    std::optional<std::pair<QList<Line>, QString>> m_drawn;
    QTimer m_timer;
};
