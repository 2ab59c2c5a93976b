#pragma once

#include "advance/AdvanceOverview.h"
#include "design/RBListRow.h"

class AdvanceModel;

// One show of the advance list: its day ("Today · …" for today), place, effective status,
// the state of the venue's answer, and the checklist and field counts. Past shows are dimmed.
class AdvanceRowView : public RBListRow {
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
};
