#pragma once

#include <QtWidgets/QLabel>

// A label of one line of plain text that does not wrap, as RBWidgets::textLabel makes it, whose
// size is measured once for the run for each text, font and setting it depends on: a routing
// table has a few labels on every day (the place, the city, the booking state), the same texts
// come back with every table made again, and QLabel measures each new label's text three times
// over. The sizes are those QLabel measures.
class PlanLineLabel : public QLabel {
public:
    explicit PlanLineLabel(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    struct Sizes {
        QSize hint;
        QSize minimum;
    };
    Sizes sizes() const;

    // QLabel has measured this label: a size it measures later may be one it kept from before a
    // change it does not measure again for (its least size), and is not kept for other labels.
    mutable bool m_measured = false;
};
