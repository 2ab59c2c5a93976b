#pragma once

#include "core/DayDetail.h"

#include <QtWidgets/QWidget>

#include <optional>

class QLabel;

// One schedule item in the schedule card: times, symbol, name with its state pills, note,
// audience and length. The item running now sits on the soft accent, past items are faded,
// as the service marks them. The row only reports clicks; the card decides what they do.
class EventRow : public QWidget {
    Q_OBJECT

public:
    EventRow(const DayDetail::Event &event, const std::optional<QString> &artist, QWidget *parent = nullptr);

    const DayDetail::Event &event() const { return m_event; }

    // The item is the act's own performance.
    static bool isActItem(const DayDetail::Event &event, const std::optional<QString> &artist);
    static QString symbolFor(const DayDetail::Event &event, const std::optional<QString> &artist);
    // "Changed", or "Changed · was 14:00".
    static QString changedText(const DayDetail::Event &event);
    // "90 min" for a length of at least one minute; nothing otherwise.
    static std::optional<QString> lengthText(const DayDetail::Event &event);
    // The minimum width of the time column, so names line up from row to row.
    static int timeColumnWidth();

    QLabel *nameLabel() const { return m_name; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    DayDetail::Event m_event;
    bool m_now;
    QLabel *m_name = nullptr;
};
