#pragma once

#include "advance/AdvanceOverview.h"
#include "design/RBTone.h"

#include <QtGui/QFont>
#include <QtWidgets/QWidget>

class AdvanceModel;
class AdvanceRowCounts;
class RBFitLabel;

// One show of the advance list: its day ("Today · …" for today), place, effective status,
// the state of the venue's answer, and the checklist and field counts. Past shows are dimmed.
//
// A long tour shows a hundred rows and more, so the row paints its day and its status pill
// itself; the place (a text of its own, where a user's reading finds it) and the counts at its
// end, with their tooltips and the venue's symbol, are its only children. Readers hear the day, then the place and the status; the tooltip is the day
// and the place.
class AdvanceRowView : public QWidget {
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

    // What the row shows: its day, its place, and its status pill's text and tone.
    QString titleText() const { return m_title; }
    QString detailText() const { return m_detail; }
    QString pillText() const { return m_pill; }
    RBTone pillTone() const { return m_tone; }
    bool isDimmed() const { return m_dimmed; }
    // Where the row draws its day, its place and its pill at its present size.
    QRect titleRect() const { return layOut().title; }
    QRect detailRect() const { return layOut().detail; }
    QRect pillRect() const { return layOut().pill; }
    QWidget *countsWidget() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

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

    struct Geometry {
        QRect title;
        QRect detail;
        QRect pill;
        QRect counts;
    };
    Geometry layOut() const;
    void applyLook();
    // Puts the counts where the row's width puts them.
    void place();
    int linesHeight() const;

    QString m_title;
    QString m_detail;
    QString m_pill;
    RBTone m_tone;
    bool m_dimmed;
    QFont m_titleFont;
    QFont m_detailFont;
    QFont m_pillFont;
    QSize m_titleSize;
    QSize m_detailSize;
    QSize m_pillSize;
    RBFitLabel *m_detailLabel = nullptr;
    AdvanceRowCounts *m_counts = nullptr;
};
