#pragma once

#include "design/RBTwoLineRow.h"

class GuestsDayCount;

// One show in the guest list's column: the day's title on one line, the detail line with a
// pill for the requests waiting, and the approved tickets with their symbol at the trailing
// end. A cancelled show is drawn at 0.55 and still reacts. The row's tooltip is its help text;
// the tickets, a small child of their own, say what they count.
//
// A long tour has a row per show, so the row paints its title and its pill itself rather than
// holding half a dozen widgets; the place and the tickets are its only children. Readers hear
// the title, then the place, the pill and the tickets.
class GuestsDayRow : public RBTwoLineRow {
    Q_OBJECT

public:
    GuestsDayRow(const QString &title, const QString &detail, const QString &pill, const QString &count,
                 const QString &help, bool dimmed, QWidget *parent = nullptr);

    QString title() const { return titleText(); }
    QString detail() const { return detailText(); }
    // The approved tickets ("3/40").
    QWidget *countLabel() const;

protected:
    void fontsChanged() override;

private:
    GuestsDayCount *m_count = nullptr;
};
