#pragma once

#include "design/RBTone.h"
#include "money/MoneyInvoice.h"
#include "money/MoneyOverview.h"

#include <QtGui/QFont>
#include <QtWidgets/QWidget>

#include <optional>

class RBDynamicColor;
class RBFitLabel;

// A pill of a list row: its (translated) text and tone.
struct MoneyBadge {
    QString text;
    RBTone tone;
    bool operator==(const MoneyBadge &) const = default;
};

// A row of the money list that draws its texts itself rather than holding a child per text: on
// the left a first line (a lead such as the day, then a title that gives way, cut at its end)
// above a second line, on the right the amount above the state's pill. A long tour's list makes
// many of these, so each widget fewer counts. The title (the city, the invoice's number) stays
// a text of its own, the row's only child: it is what a user reads of the row and finds again
// on the detail page. The title and the second line keep their tooltips.
class MoneyListRow : public QWidget {
    Q_OBJECT
public:
    QString lead() const { return m_lead; }
    QString title() const { return m_title; }
    // The title's own text widget.
    RBFitLabel *titleLabel() const { return m_titleLabel; }
    QString subLine() const { return m_sub; }
    QString amount() const { return m_amount; }
    std::optional<MoneyBadge> badge() const { return m_badge; }
    // Where each part stands at the row's current size (empty when it has none).
    QRect titleRect() const;
    QRect subRect() const;
    QRect amountRect() const;
    QRect badgeRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    explicit MoneyListRow(QWidget *parent);
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Makes the title's text widget; `tip` is its tooltip (none when empty).
    void setTitle(const QString &text, const QFont &font, const QString &tip = {});
    // Draws the whole row see-through (a cancelled show), its title too.
    void setFaded(qreal opacity);

    QString m_lead;
    QFont m_leadFont;
    const RBDynamicColor *m_leadColour = nullptr; // none: the row's text colour
    QString m_title;
    QFont m_titleFont;
    QString m_sub;
    QFont m_subFont;
    QString m_subTip;
    QString m_amount;
    QFont m_amountFont;
    std::optional<MoneyBadge> m_badge;
    QFont m_badgeFont;
    qreal m_opacity = 1.0;

private:
    RBFitLabel *m_titleLabel = nullptr;
    struct Parts {
        QRect lead, title, sub, amount, badge;
    };
    // The widths and heights of the row's texts in their fonts, measured once: a row's texts
    // and fonts are fixed when it is made, and its size hint, layout and every paint ask for them.
    struct Measures {
        int lead = 0, title = 0, sub = 0, amount = 0;
        int leadHeight = 0, titleHeight = 0, subHeight = 0, amountHeight = 0;
        QSize badge;
    };
    // A text cut to a width, kept for the next paint at the same width.
    struct Cut {
        int width = -1;
        QString text;
    };
    const Measures &measures() const;
    Parts parts(const QRect &area) const;
    int leadWidth() const;
    int rightWidth() const;
    int firstLineHeight() const;
    mutable std::optional<Measures> m_measures;
    mutable Cut m_leadCut, m_subCut, m_amountCut;
};

// One show in the money list: day and city, artist, deal and tickets, the payout and whether
// the night's money is open, settled or void.
class MoneyShowRow : public MoneyListRow {
    Q_OBJECT
public:
    MoneyShowRow(const MoneyRow &row, bool multi, QWidget *parent = nullptr);
    // The same with today's day as the list read it once for all its rows.
    MoneyShowRow(const MoneyRow &row, bool multi, const QString &today, QWidget *parent = nullptr);

    // The second line: artist (on tours with several), deal summary or "no deal yet", tickets.
    static QString sub(const MoneyRow &row, bool multi);
    // "cancelled", "settled" or "open" (a show with a deal up to today), else nothing.
    static std::optional<MoneyBadge> statusBadge(const MoneyRow &row, const QString &today);
    // What the row is made from, as one text: the fields of the record it shows and how the
    // day stands to today, unformatted (a long tour's list names every row at each build).
    // The same text builds the same row.
    static QString content(const MoneyRow &row, bool multi, const QString &today);
};

// One invoice in the money list: number, customer and day, gross amount and state.
class MoneyInvoiceRowView : public MoneyListRow {
    Q_OBJECT
public:
    MoneyInvoiceRowView(const MoneyInvoiceRow &row, bool multi, QWidget *parent = nullptr);

    static QString title(const MoneyInvoiceRow &row);
    static QString detail(const MoneyInvoiceRow &row);
    static MoneyBadge pill(const MoneyInvoiceRow &row);
    // What the row is made from, as one text: the fields of the record it shows, unformatted.
    // The same text builds the same row.
    static QString content(const MoneyInvoiceRow &row);
};
