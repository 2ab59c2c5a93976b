#pragma once

#include <QtGui/QFont>
#include <QtWidgets/QWidget>

class GuestsDayCount;
class RBFitLabel;

// One show in the guest list's column: the day's title on one line, the detail line with a
// pill for the requests waiting, and the approved tickets with their symbol at the trailing
// end. A cancelled show is drawn at 0.55 and still reacts. The row's tooltip is its help text;
// the tickets, a small child of their own, say what they count.
//
// A long tour has a row per show, so the row paints its title and its pill itself rather than
// holding half a dozen widgets; the place and the tickets are its only children. Readers hear
// the title, then the place, the pill and the tickets.
class GuestsDayRow : public QWidget {
    Q_OBJECT

public:
    GuestsDayRow(const QString &title, const QString &detail, const QString &pill, const QString &count,
                 const QString &help, bool dimmed, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QString detail() const { return m_detail; }
    // The waiting requests' pill ("2 waiting"); empty when the row has none.
    QString pillText() const { return m_pill; }
    bool isDimmed() const { return m_dimmed; }
    // The approved tickets ("3/40").
    QWidget *countLabel() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Geometry {
        QRect title;
        QRect detail;
        QRect pill;
        QRect count;
    };
    Geometry layOut() const;
    void applyLook();
    // Puts the place and the tickets where the row's width puts them.
    void place();
    int linesHeight() const;

    QString m_title;
    QString m_detail;
    QString m_pill;
    bool m_dimmed;
    QFont m_titleFont;
    QFont m_detailFont;
    QFont m_pillFont;
    QSize m_titleSize;
    QSize m_detailSize;
    QSize m_pillSize;
    RBFitLabel *m_detailLabel = nullptr;
    GuestsDayCount *m_count;
};
