#pragma once

#include "design/RBTone.h"

#include <QtGui/QFont>
#include <QtWidgets/QWidget>

class RBFitLabel;

// A list row that draws its two lines itself: the title above; the detail and a pill below,
// the pill at the lines' end; and a widget of the row's own at its trailing end (counts,
// tickets). A long list has a row per record, so the title and the pill are painted rather
// than made of widgets; the detail stays a text of its own (what a user reads of the row is
// found in it) and the trailing widget keeps its tooltips. A dimmed row (a past or cancelled
// record) is drawn at 0.55 and still reacts. When there is little room the detail gives way
// first; the pill and the trailing widget keep theirs.
class RBTwoLineRow : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal dimmedOpacity = 0.55;

    QString titleText() const { return m_title; }
    QString detailText() const { return m_detail; }
    // Empty when the row has no pill.
    QString pillText() const { return m_pill; }
    RBTone pillTone() const { return m_tone; }
    bool isDimmed() const { return m_dimmed; }
    // Where the row draws its title, its detail and its pill at its present size.
    QRect titleRect() const { return layOut().title; }
    QRect detailRect() const { return layOut().detail; }
    QRect pillRect() const { return layOut().pill; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // `padding` stands above and below the lines inside the row's margins; `trailingSpacing`
    // between the lines and the trailing widget, which the subclass gives with setTrailing().
    RBTwoLineRow(const QString &title, const QString &detail, const QString &pill, RBTone tone, bool dimmed,
                 int padding, int trailingSpacing, QWidget *parent);

    // The widget at the row's end; called once, in the subclass's constructor.
    void setTrailing(QWidget *widget);
    // The row's fonts were set again (the look changed): the trailing widget takes its own.
    virtual void fontsChanged() {}
    // Takes the fonts and sizes from the look; the subclass calls it once it is made.
    void applyLook();

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Geometry {
        QRect title;
        QRect detail;
        QRect pill;
        QRect trailing;
    };
    Geometry layOut() const;
    // Puts the detail and the trailing widget where the row's width puts them.
    void place();
    int linesHeight() const;
    int linesWidth() const;
    // The width the pill takes on the second line, with its space after the detail.
    int pillRoom() const;

    QString m_title;
    QString m_detail;
    QString m_pill;
    RBTone m_tone;
    bool m_dimmed;
    int m_padding;
    int m_trailingSpacing;
    QFont m_titleFont;
    QFont m_detailFont;
    QFont m_pillFont;
    QSize m_titleSize;
    QSize m_detailSize;
    QSize m_pillSize;
    RBFitLabel *m_detailLabel = nullptr;
    QWidget *m_trailing = nullptr;
};
