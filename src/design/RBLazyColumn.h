#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>

class QAbstractScrollArea;
class QVBoxLayout;
class RBLazyGap;

// A column of widget rows on a page that scrolls as a whole (a table on a card), each row built
// by a callback. A long column (more rows of a shape than eagerRows) makes only the rows in view,
// and the screen below right after the view is painted (a few rows at a time, so that a page
// down finds them made without holding input up); the rest stand as empty places, one for each stretch of rows not made
// yet, as high as those rows would be. A row is made when it scrolls into view, when the
// keyboard's focus reaches its place (Tab and Backtab go on into the row's first or last
// control, in the column's order), when code asks for it (widget()) and when a screen reader
// asks for the column's rows (it gets every row, in order). Rows come in while the column is
// hidden, so that the page is laid out once.
// Columns of one kind can share what they measured (rememberHeightsAs): a column made again,
// as its page opens anew, then knows the heights of its shapes before it makes a row, and
// makes only the rows in view however short it is.
class RBLazyColumn : public QWidget {
    Q_OBJECT

public:
    struct Entry {
        // Rows of one shape are equally high at one width (the same lines, the same texts that
        // wrap). Rows of a shape stand in for each other: the first one made is measured, the
        // places of the others are as high. Empty: made at once, always (a header).
        QString shape;
        std::function<QWidget *()> make;
        // Made at once even in a long column (a row the caller kept from before).
        bool now = false;
    };

    explicit RBLazyColumn(QWidget *parent = nullptr);

    // Columns with more entries that have a shape than this make them as they are needed; -1:
    // every row at once.
    void setEagerRows(int rows) { m_eagerRows = rows; }
    int eagerRows() const { return m_eagerRows; }
    // A line between two entries (before every entry but the first), `height` high.
    void setDivider(std::function<QWidget *()> make, int height);
    // The space between two rows (and a row and its line).
    void setSpacing(int spacing);
    // The object name of the empty places.
    void setPlaceholderName(const QString &name) { m_placeholderName = name; }
    // Columns of the kind `kind` (the same rows for the same data, wherever they are made) share
    // the heights of their shapes, for the width and the font they were measured at, for the
    // rest of the run. A column that knows every shape's height so makes only the rows in view
    // even when it has fewer than eagerRows; the rest come after its first paint. A remembered
    // height is checked against the first row of its shape the column makes.
    void rememberHeightsAs(const QString &kind) { m_kind = kind; }
    // Every kind's remembered heights are forgotten (the rows of every kind look different now).
    static void forgetRememberedHeights();

    // The height of a made row at the column's width (by default its height for that width or
    // its size hint).
    void setMeasure(std::function<int(QWidget *row, int width)> measure) { m_measure = std::move(measure); }

    // Lays the entries out anew. Rows the column holds now and does not get back from a make
    // are thrown away; the heights measured so far are kept.
    void setEntries(const QList<Entry> &entries);
    // Entry `index` shows something else now: a made row is made again in its place when its
    // make gives another widget (the keyboard's order kept); a row not made yet waits with
    // the new make (made now when its shape is one not measured yet).
    void updateEntry(int index, const Entry &entry);
    // The rows measured so far no longer stand for their shapes (they look different now).
    void forgetHeights()
    {
        m_heights.clear();
        m_unchecked.clear();
    }

    int count() const { return int(m_slots.size()); }
    // Whether the column makes its rows as they are needed.
    bool isLazy() const { return m_lazy; }
    // The row of entry `index`, made now when it was not yet.
    QWidget *widget(int index);
    // The row of entry `index` if it is made.
    QWidget *madeWidget(int index) const;
    // The rows made, in order.
    QList<QWidget *> madeWidgets() const;
    // How many rows wait to be made.
    int unmadeCount() const { return m_unmade; }
    // Makes every row that waits.
    void makeAll();
    // Makes the rows in view that wait (the screen below follows the next paint). The column
    // does it itself when it is laid out, resized or scrolled.
    void fillView();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class RBLazyGap;

    struct Slot {
        Entry entry;
        QPointer<QWidget> widget; // null while it waits
    };

    QWidget *makeRow(int index);
    // Makes the rows of the entries `from` to `to` of a place, in its place; `focusInto` 1 or
    // -1 gives the focus to the first control of the first row or the last of the last.
    void makeRange(RBLazyGap *gap, int from, int to, int focusInto = 0);
    // The height of the entries `from` to `to` with their lines and spacing, as one place.
    int spanHeight(int from, int to) const;
    int measure(QWidget *row) const;
    // A made row of `shape`: the first of its shape is measured, and so is the first of a shape
    // whose height was not measured here at this width (the places of its shape follow it).
    void measureFirst(const QString &shape, QWidget *row);
    // The heights the kind's memory holds for this column's font and width, taken as the
    // column's own (to be checked) where it has none; whether every shape of `entries` has a
    // height now.
    bool recall(const QList<Entry> &entries);
    // Stores heights measured at the column's width in the kind's memory.
    void remember(const QHash<QString, int> &measured);
    // Rows made by setEntries and new places come last in the window's keyboard order: where
    // `kept` rows stayed, every row's controls and every place go back in the column's order,
    // after the control before the column.
    void keepKeyboardOrder(const QSet<QWidget *> &kept);
    // The width changed: rows whose text wraps may be of another height now.
    void measureAgain();
    // The places of rows not made yet take the heights of their shapes as they are now.
    void refreshGaps();
    // Stretches of the places of rows not made yet that lie in `seen`.
    struct Range {
        RBLazyGap *gap;
        int from;
        int to;
    };
    QList<Range> wantedRanges(const QRect &seen) const;
    // What the user sees of the column (on its scrolling page).
    QRect seenRect();
    // The rows of the screen below the view, made after the view is painted, a slice at a
    // time (no slice takes longer than sliceNs, so input waits no longer).
    void queueBelow();
    void fillBelow();
    static constexpr qint64 sliceNs = 3'000'000;
    // Shows a widget put in the column's layout.
    void showPlaced(QWidget *widget);
    RBLazyGap *gapOf(int index) const;
    QWidget *newDivider() const;

    QVBoxLayout *m_body;
    QList<Slot> m_slots;
    QHash<QString, int> m_heights; // the height of a made row of each shape
    QSet<QString> m_unchecked;     // heights not measured here at this width (kept, recalled)
    QString m_kind;
    std::function<QWidget *()> m_divider;
    std::function<int(QWidget *, int)> m_measure;
    QString m_placeholderName = QStringLiteral("lazyPending");
    int m_dividerHeight = 0;
    int m_spacing = 0;
    int m_eagerRows = 40;
    int m_unmade = 0;
    int m_measuredWidth = -1;
    QPointer<QAbstractScrollArea> m_scroll;
    bool m_lazy = false;
    bool m_filling = false;
    bool m_belowWanted = false; // the screen below the view is to be made after a paint
    bool m_belowQueued = false; // a slice of it is on its way
    bool m_belowNow = false;    // and is being made
};
