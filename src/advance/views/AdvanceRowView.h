#pragma once

#include "advance/AdvanceOverview.h"
#include "design/RBTwoLineRow.h"

class AdvanceModel;
class AdvanceRowCounts;

// One show of the advance list: its day ("Today · …" for today), place, effective status,
// the state of the venue's answer, and the checklist and field counts. Past shows are dimmed.
//
// The row draws its day and its status pill itself (a long tour shows a hundred rows and more);
// the place and the counts at its end, with their tooltips and the venue's symbol, are its
// only children. Readers hear the day, then the place and the status; the tooltip is the day
// and the place.
class AdvanceRowView : public RBTwoLineRow {
    Q_OBJECT

public:
    AdvanceRowView(const AdvanceModel &model, const AdvanceRow &row, QWidget *parent = nullptr);

    // The symbol of the venue's answer: "envelope.badge" (answered, not applied yet),
    // "envelope.open" (applied), "link" (link sent, no answer), or empty.
    static QString venueSymbol(const AdvanceRow &row);
    static QString title(const AdvanceRow &row);
    static QString detail(const AdvanceRow &row);
    // The checklist and field counts as the row shows them ("2/3", "12/40").
    QStringList counts() const;

    QWidget *countsWidget() const;

private:
    // What a row shows of its day, with the day of today read once: the time zone's rules
    // are looked up at every reading, for each of some hundred rows.
    struct Texts {
        QString today;
        QString title;
        QString detail;
    };
    static Texts texts(const AdvanceRow &row);
    static QString title(const AdvanceRow &row, const QString &today);
    AdvanceRowView(const AdvanceModel &model, const AdvanceRow &row, const Texts &texts, QWidget *parent);

    AdvanceRowCounts *m_counts = nullptr;
};
