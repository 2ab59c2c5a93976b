#include "design/RBBox.h"
#include "design/RBLazyColumn.h"

#include "design/RBAccessible.h"
#include "design/RBAccessibleContainer.h"
#include "design/RBAccessibleRegistry.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QSet>
#include <QtGui/QAccessible>
#include <QtGui/QFocusEvent>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

// The empty place of rows not made yet, one after the other, as high as their rows with the
// lines and spaces between them. The keyboard's focus may land on it: it makes the row of its
// first entry and hands the focus to the row's first control (its last entry's last, going
// back).
class RBLazyGap : public QWidget {
public:
    RBLazyGap(RBLazyColumn *column, int from, int to) : m_column(column)
    {
        setObjectName(column->m_placeholderName);
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setSpan(from, to);
    }

    int from() const { return m_from; }
    int to() const { return m_to; }
    void setSpan(int from, int to)
    {
        m_from = from;
        m_to = to;
        refreshHeight();
    }
    void refreshHeight() { setFixedHeight(m_column->spanHeight(m_from, m_to)); }

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QWidget::focusInEvent(event);
        if (event->reason() == Qt::BacktabFocusReason)
            m_column->makeRange(this, m_to, m_to, -1);
        else
            m_column->makeRange(this, m_from, m_from, 1);
    }

private:
    RBLazyColumn *m_column;
    int m_from;
    int m_to;
};

namespace {

// What readers get of the column: its rows in order, every one of them (those not made yet
// are made when a reader asks), without the lines between them and the empty places.
class RBAccessibleLazyColumn : public RBAccessibleContainer {
public:
    RBAccessibleLazyColumn(RBLazyColumn *column, QAccessible::Role role) : RBAccessibleContainer(column, role) {}

    int childCount() const override { return int(rows().size()); }
    QAccessibleInterface *child(int index) const override
    {
        QWidget *row = rows().value(index);
        return row ? QAccessible::queryAccessibleInterface(row) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return int(rows().indexOf(static_cast<QWidget *>(child->object())));
    }

private:
    QList<QWidget *> rows() const
    {
        auto *column = static_cast<RBLazyColumn *>(widget());
        column->makeAll();
        QList<QWidget *> out;
        for (QWidget *row : column->madeWidgets()) {
            if (!row->isHidden())
                out.append(row);
        }
        return out;
    }
};

QAccessibleInterface *describeColumn(const QString &, QObject *object)
{
    // Asked first for the most derived class of an object: a column of any class.
    auto *column = qobject_cast<RBLazyColumn *>(object);
    if (!column)
        return nullptr;
    return new RBAccessibleLazyColumn(column, RBAccessibleRegistry::isList(column) ? QAccessible::List
                                                                                    : QAccessible::Client);
}

void installDescription()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // After the program's own descriptions, so that this one is asked before them.
    RBAccessible::install();
    QAccessible::installFactory(describeColumn);
}

// The controls of a row that the keyboard reaches, in the order they were made (the row's own
// order of the keyboard).
QList<QWidget *> controlsOf(QWidget *row)
{
    QList<QWidget *> controls;
    for (QWidget *w : row->findChildren<QWidget *>()) {
        if (w->focusPolicy() != Qt::NoFocus)
            controls << w;
    }
    if (row->focusPolicy() != Qt::NoFocus)
        controls.prepend(row);
    return controls;
}

// Puts `controls` in the keyboard's order one after the other, right after `after`; the last of
// them (`after` when there are none).
QWidget *chainAfter(QWidget *after, const QList<QWidget *> &controls)
{
    for (QWidget *control : controls) {
        QWidget::setTabOrder(after, control);
        after = control;
    }
    return after;
}

// Puts the controls of `row` in the keyboard's order right after `after` (and its controls);
// the controls, in order.
QList<QWidget *> followInFocusChain(QWidget *after, QWidget *row)
{
    const QList<QWidget *> controls = controlsOf(row);
    if (after->focusPolicy() == Qt::NoFocus) {
        const QList<QWidget *> before = controlsOf(after);
        after = before.isEmpty() ? nullptr : before.last();
    }
    if (after)
        chainAfter(after, controls);
    return controls;
}

// Whether `widget` takes its room in its layout while hidden; its own size policy is left as
// it was otherwise (whether it set one itself, too).
void countWhileHidden(QWidget *widget, bool counts)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(counts);
    const bool own = widget->testAttribute(Qt::WA_WState_OwnSizePolicy);
    widget->setSizePolicy(policy);
    widget->setAttribute(Qt::WA_WState_OwnSizePolicy, own);
}

// The heights the columns of a kind measured: at one width, in one font (the last they were
// measured at).
struct KindHeights {
    int width = -1;
    QString font;
    QHash<QString, int> heights;
};

QHash<QString, KindHeights> &kindHeights()
{
    static QHash<QString, KindHeights> all;
    return all;
}

} // namespace

void RBLazyColumn::forgetRememberedHeights()
{
    kindHeights().clear();
}

RBLazyColumn::RBLazyColumn(QWidget *parent) : QWidget(parent)
{
    installDescription();
    m_body = RBBox::column(this, 0);
}

void RBLazyColumn::setDivider(std::function<QWidget *()> make, int height)
{
    m_divider = std::move(make);
    m_dividerHeight = m_divider ? height : 0;
}

void RBLazyColumn::setSpacing(int spacing)
{
    m_spacing = spacing;
    m_body->setSpacing(spacing);
}

QWidget *RBLazyColumn::newDivider() const
{
    return m_divider ? m_divider() : nullptr;
}

int RBLazyColumn::measure(QWidget *row) const
{
    if (m_measure)
        return m_measure(row, m_measuredWidth);
    return m_measuredWidth > 0 && row->hasHeightForWidth() ? row->heightForWidth(m_measuredWidth)
                                                           : row->sizeHint().height();
}

int RBLazyColumn::spanHeight(int from, int to) const
{
    int height = 0;
    int items = 0;
    for (int i = from; i <= to && i < m_slots.size(); ++i) {
        height += m_heights.value(m_slots.at(i).entry.shape);
        ++items;
        if (i > 0 && m_divider) {
            height += m_dividerHeight;
            ++items;
        }
    }
    return height + qMax(0, items - 1) * m_spacing;
}

void RBLazyColumn::measureAgain()
{
    m_measuredWidth = width();
    QHash<QString, int> measured;
    for (const Slot &slot : std::as_const(m_slots)) {
        const QString &shape = slot.entry.shape;
        if (!slot.widget || shape.isEmpty() || measured.contains(shape) || (!m_heights.contains(shape) && m_kind.isEmpty()))
            continue;
        measured.insert(shape, measure(slot.widget));
    }
    // The shapes without a row here keep their height until their first row is made, and it
    // is checked then.
    for (auto it = m_heights.constBegin(); it != m_heights.constEnd(); ++it) {
        if (!measured.contains(it.key()))
            m_unchecked.insert(it.key());
    }
    for (auto it = measured.constBegin(); it != measured.constEnd(); ++it) {
        m_heights.insert(it.key(), it.value());
        m_unchecked.remove(it.key());
    }
    remember(measured);
    refreshGaps();
}

void RBLazyColumn::refreshGaps()
{
    for (int i = 0; i < m_body->count(); ++i) {
        if (auto *gap = dynamic_cast<RBLazyGap *>(m_body->itemAt(i)->widget()))
            gap->refreshHeight();
    }
}

void RBLazyColumn::measureFirst(const QString &shape, QWidget *row)
{
    // A short column measures its rows only for the columns of its kind made after it, and so
    // only once it has a width (it measures its rows then, measureAgain).
    if ((!m_lazy && (m_kind.isEmpty() || m_measuredWidth <= 0)) || shape.isEmpty())
        return;
    const bool known = m_heights.contains(shape);
    if (known && !m_unchecked.remove(shape))
        return;
    const int height = measure(row);
    remember({{shape, height}});
    if (known && height == m_heights.value(shape))
        return;
    // The first of its shape, or one that is not as high as its shape was: the places of the
    // shape's rows not made yet follow it.
    m_heights.insert(shape, height);
    if (known)
        refreshGaps();
}

bool RBLazyColumn::recall(const QList<Entry> &entries)
{
    if (m_kind.isEmpty())
        return false;
    const auto found = kindHeights().constFind(m_kind);
    if (found != kindHeights().constEnd() && found->font == font().key()) {
        // Made anew, the column is measured at the kind's width until it is given its own.
        if (m_measuredWidth < 0)
            m_measuredWidth = found->width;
        if (m_measuredWidth == found->width) {
            for (auto it = found->heights.constBegin(); it != found->heights.constEnd(); ++it) {
                if (!m_heights.contains(it.key())) {
                    m_heights.insert(it.key(), it.value());
                    m_unchecked.insert(it.key());
                }
            }
        }
    }
    return std::all_of(entries.begin(), entries.end(),
                       [this](const Entry &entry) { return entry.shape.isEmpty() || m_heights.contains(entry.shape); });
}

void RBLazyColumn::remember(const QHash<QString, int> &measured)
{
    // Heights measured before the column had a width of its own stand for no width.
    if (m_kind.isEmpty() || m_measuredWidth <= 0 || measured.isEmpty())
        return;
    KindHeights &kind = kindHeights()[m_kind];
    const QString font = this->font().key();
    if (kind.width != m_measuredWidth || kind.font != font)
        kind = KindHeights{m_measuredWidth, font, {}};
    for (auto it = measured.constBegin(); it != measured.constEnd(); ++it)
        kind.heights.insert(it.key(), it.value());
}

RBLazyGap *RBLazyColumn::gapOf(int index) const
{
    for (int i = 0; i < m_body->count(); ++i) {
        auto *gap = dynamic_cast<RBLazyGap *>(m_body->itemAt(i)->widget());
        if (gap && gap->from() <= index && index <= gap->to())
            return gap;
    }
    return nullptr;
}

void RBLazyColumn::setEntries(const QList<Entry> &entries)
{
    int shaped = 0;
    for (const Entry &entry : entries)
        shaped += entry.shape.isEmpty() ? 0 : 1;
    const bool known = recall(entries);
    m_lazy = m_eagerRows >= 0 && (shaped > m_eagerRows || (known && shaped > 0));

    // A row shown in a shown column lays the whole page out again: the column is filled hidden
    // and shown once. Not while the focus is in it, which hiding would hand on down the page.
    const QWidget *focus = QApplication::focusWidget();
    const bool fillHidden = isVisible() && !(focus && isAncestorOf(focus));
    if (fillHidden)
        hide();
    // Everything goes out; the rows the makes give back go in again, the rest is dropped.
    QSet<QWidget *> before;
    for (const Slot &slot : std::as_const(m_slots)) {
        if (slot.widget)
            before.insert(slot.widget);
    }
    // A row stays shown until it is known not to come back: hiding one that holds the focus
    // would hand the focus on (into a place, which makes rows and takes it further).
    while (QLayoutItem *item = m_body->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            if (!before.contains(widget))
                widget->deleteLater();
        }
        delete item;
    }
    m_slots.clear();
    m_unmade = 0;
    QSet<QWidget *> placed;
    // Rows not made yet, one after the other, stand in one place.
    int gapFrom = -1;
    auto closeGap = [&](int end) {
        if (gapFrom < 0)
            return;
        auto *gap = new RBLazyGap(this, gapFrom, end - 1);
        m_body->addWidget(gap);
        gap->show();
        gapFrom = -1;
    };
    for (int i = 0; i < entries.size(); ++i) {
        const Entry &entry = entries.at(i);
        const bool shaped = m_lazy && !entry.shape.isEmpty();
        if (shaped && !entry.now && m_heights.contains(entry.shape)) {
            m_slots.append(Slot{entry, nullptr});
            ++m_unmade;
            if (gapFrom < 0)
                gapFrom = i;
            continue;
        }
        QWidget *widget = entry.make();
        m_slots.append(Slot{entry, widget});
        placed.insert(widget);
        measureFirst(entry.shape, widget); // the first of its shape: measured
        closeGap(i);
        if (i > 0) {
            if (QWidget *line = newDivider())
                m_body->addWidget(line);
        }
        m_body->addWidget(widget);
        widget->show();
    }
    closeGap(int(entries.size()));
    QSet<QWidget *> kept;
    for (QWidget *widget : std::as_const(before)) {
        if (!placed.contains(widget)) {
            widget->hide();
            widget->deleteLater();
        } else {
            kept.insert(widget);
        }
    }
    if (!kept.isEmpty())
        keepKeyboardOrder(kept);
    if (fillHidden)
        show();
}

void RBLazyColumn::keepKeyboardOrder(const QSet<QWidget *> &kept)
{
    // Every entry's stops in the column's order; nothing to do where no new row or place has one.
    QList<QList<QWidget *>> stops;
    bool fresh = false;
    qsizetype firstKept = -1; // the first kept row that has stops
    for (int i = 0; i < m_body->count(); ++i) {
        QWidget *widget = m_body->itemAt(i)->widget();
        if (!widget)
            continue;
        stops.append(controlsOf(widget));
        if (stops.last().isEmpty())
            continue;
        if (!kept.contains(widget))
            fresh = true;
        else if (firstKept < 0)
            firstKept = stops.size() - 1;
    }
    if (!fresh || firstKept < 0)
        return;
    // The control before the column: the one before the first kept row's first control.
    QWidget *first = stops.at(firstKept).first();
    QWidget *previous = first->previousInFocusChain();
    while (previous && previous != first && (!(previous->focusPolicy() & Qt::TabFocus) || isAncestorOf(previous)))
        previous = previous->previousInFocusChain();
    if (!previous || previous == first)
        return; // nothing before it in the window
    for (const QList<QWidget *> &controls : std::as_const(stops))
        previous = chainAfter(previous, controls);
}

void RBLazyColumn::updateEntry(int index, const Entry &entry)
{
    if (index < 0 || index >= m_slots.size())
        return;
    Slot &slot = m_slots[index];
    const bool reshaped = slot.entry.shape != entry.shape;
    if (!slot.widget) {
        // Not made yet: made from the entry of now when it is needed.
        slot.entry = entry;
        if (reshaped && !m_heights.contains(entry.shape))
            widget(index); // and measured
        else if (reshaped && gapOf(index))
            gapOf(index)->refreshHeight();
        return;
    }
    QWidget *old = slot.widget;
    slot.entry = entry;
    QWidget *row = entry.make();
    if (row == old)
        return;
    slot.widget = row;
    measureFirst(entry.shape, row);
    m_body->insertWidget(m_body->indexOf(old), row);
    followInFocusChain(old, row);
    m_body->removeWidget(old);
    old->hide();
    old->deleteLater();
    row->show();
}

QWidget *RBLazyColumn::madeWidget(int index) const
{
    return index >= 0 && index < m_slots.size() ? m_slots.at(index).widget.data() : nullptr;
}

QList<QWidget *> RBLazyColumn::madeWidgets() const
{
    QList<QWidget *> out;
    for (const Slot &slot : m_slots) {
        if (slot.widget)
            out << slot.widget;
    }
    return out;
}

QWidget *RBLazyColumn::widget(int index)
{
    if (index < 0 || index >= m_slots.size())
        return nullptr;
    if (!m_slots.at(index).widget) {
        if (RBLazyGap *gap = gapOf(index))
            makeRange(gap, index, index);
    }
    return m_slots.at(index).widget;
}

QWidget *RBLazyColumn::makeRow(int index)
{
    Slot &slot = m_slots[index];
    if (!slot.widget) {
        slot.widget = slot.entry.make();
        --m_unmade;
        measureFirst(slot.entry.shape, slot.widget);
    }
    return slot.widget;
}

void RBLazyColumn::makeAll()
{
    if (m_unmade == 0)
        return;
    QList<RBLazyGap *> gaps;
    for (int i = 0; i < m_body->count(); ++i) {
        if (auto *gap = dynamic_cast<RBLazyGap *>(m_body->itemAt(i)->widget()))
            gaps << gap;
    }
    const bool filling = m_filling;
    m_filling = true;
    for (RBLazyGap *gap : std::as_const(gaps))
        makeRange(gap, gap->from(), gap->to());
    m_filling = filling;
}

void RBLazyColumn::makeRange(RBLazyGap *gap, int from, int to, int focusInto)
{
    const int first = gap->from(), last = gap->to();
    from = qMax(from, first);
    to = qMin(to, last);
    int at = m_body->indexOf(gap);
    if (at < 0 || from > to)
        return;
    const bool focused = gap->hasFocus();
    // Everything is put in place before anything is shown: a widget shown in a shown column
    // lays out the column and the page around it at once, and a column that counted a row and
    // its place both would grow by the row and shrink again, squeezing the rows in view and
    // painting the page anew for each row. The new widgets count in the layout while hidden,
    // and the places take their new spans first, so the column keeps its height throughout.
    QList<QWidget *> placed;
    const auto place = [&](QWidget *widget, int index) {
        countWhileHidden(widget, true);
        m_body->insertWidget(index, widget);
        placed << widget;
    };
    // The place keeps the entries before; the entries after get a place of their own (this
    // one, where it stands, when none stays before).
    RBLazyGap *tail = nullptr;
    if (from > first) {
        gap->setSpan(first, from - 1);
        ++at;
        if (to < last)
            tail = new RBLazyGap(this, to + 1, last);
    } else if (to < last) {
        tail = gap;
        gap->setSpan(to + 1, last);
    } else {
        m_body->removeWidget(gap); // made whole: it goes once the focus has moved on
    }
    QWidget *anchor = gap; // the keyboard's order: the rows come right after the place
    QList<QWidget *> firstControls, lastControls;
    for (int i = from; i <= to; ++i) {
        if (i > 0) {
            if (QWidget *line = newDivider())
                place(line, at++);
        }
        QWidget *row = makeRow(i);
        place(row, at++);
        const QList<QWidget *> controls = followInFocusChain(anchor, row);
        if (!controls.isEmpty())
            anchor = controls.last();
        if (i == from)
            firstControls = controls;
        lastControls = controls;
    }
    if (tail) {
        if (tail != gap)
            place(tail, at);
        if (anchor != tail)
            QWidget::setTabOrder(anchor, tail);
    }
    for (QWidget *widget : std::as_const(placed)) {
        showPlaced(widget);
        countWhileHidden(widget, false);
    }
    if (focused || focusInto != 0) {
        // The first control of the first row, or the last of the last, that the keyboard reaches.
        QWidget *target = nullptr;
        for (QWidget *w : focusInto < 0 ? lastControls : firstControls) {
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this) && w->isEnabled()) {
                target = w;
                if (focusInto >= 0)
                    break;
            }
        }
        if (target)
            target->setFocus(focusInto < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    }
    if (from == first && to == last) {
        gap->hide();
        gap->deleteLater();
    }
}

void RBLazyColumn::showPlaced(QWidget *widget)
{
    // A widget shown in a shown column is painted where it stands until the layout places it:
    // off the column, where nothing is painted, while the rows below the view come in.
    if (m_belowNow && isVisible())
        widget->move(-widget->width() - 1, 0);
    widget->show();
}

QRect RBLazyColumn::seenRect()
{
    if (!m_scroll) {
        for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
            // A table that only scrolls sideways inside its card is not where lines come into view.
            auto *area = qobject_cast<QAbstractScrollArea *>(w);
            if (area && area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
                m_scroll = area;
                connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &RBLazyColumn::fillView);
                area->viewport()->installEventFilter(this);
                break;
            }
        }
    }
    if (m_scroll) {
        QWidget *viewport = m_scroll->viewport();
        return QRect(mapFrom(viewport, QPoint(0, 0)), viewport->size());
    }
    return visibleRegion().boundingRect();
}

QList<RBLazyColumn::Range> RBLazyColumn::wantedRanges(const QRect &seen) const
{
    QList<Range> wanted;
    for (int i = 0; i < m_body->count(); ++i) {
        auto *gap = dynamic_cast<RBLazyGap *>(m_body->itemAt(i)->widget());
        if (!gap)
            continue;
        int y = gap->geometry().top();
        if (y > seen.bottom())
            break;
        if (gap->geometry().bottom() < seen.top())
            continue;
        Range range{gap, -1, -1};
        for (int e = gap->from(); e <= gap->to() && y <= seen.bottom(); ++e) {
            const int height = spanHeight(e, e) + (e > gap->from() ? m_spacing : 0);
            if (y + height > seen.top()) {
                if (range.from < 0)
                    range.from = e;
                range.to = e;
            }
            y += height;
        }
        if (range.from >= 0)
            wanted << range;
    }
    return wanted;
}

void RBLazyColumn::fillView()
{
    if (m_unmade == 0 || m_filling || !isVisible())
        return;
    // What the user sees of the column. Its rows are made before the page is drawn; those of
    // the screen below after the next paint (fillBelow).
    const QRect seen = seenRect();
    if (seen.isEmpty())
        return;
    m_belowWanted = true;
    // The places stand where the layout puts them (a column filled anew has new ones).
    m_body->activate();
    const QList<Range> wanted = wantedRanges(seen);
    if (wanted.isEmpty())
        return;
    m_filling = true;
    // A row shown in a shown column lays the whole page out again: the rows are put in while
    // the column is hidden, and it is shown once. Not while the focus is in it, which hiding
    // would hand on down the page.
    const QWidget *focus = QApplication::focusWidget();
    const bool fillHidden = !(focus && isAncestorOf(focus));
    if (fillHidden)
        hide();
    for (const Range &range : std::as_const(wanted))
        makeRange(range.gap, range.from, range.to);
    if (fillHidden)
        show();
    // Laid out now, before the page is drawn.
    m_body->activate();
    m_filling = false;
}

void RBLazyColumn::queueBelow()
{
    if (!m_belowWanted || m_belowQueued || m_unmade == 0)
        return;
    m_belowQueued = true;
    QMetaObject::invokeMethod(this, &RBLazyColumn::fillBelow, Qt::QueuedConnection);
}

void RBLazyColumn::fillBelow()
{
    m_belowQueued = false;
    if (m_unmade == 0 || m_filling || !isVisible())
        return;
    QRect seen = seenRect();
    if (seen.isEmpty())
        return;
    if (!wantedRanges(seen).isEmpty()) {
        // Rows came into view meanwhile: made as the rows in view are, painted after.
        fillView();
        return;
    }
    seen.setHeight(seen.height() * 2);
    const QList<Range> wanted = wantedRanges(seen);
    if (wanted.isEmpty()) {
        m_belowWanted = false;
        return;
    }
    // Rows go in one at a time, each where its place was, until the slice's time is up; the
    // column stays shown (hiding it would paint the page again) and nothing in view moves.
    m_filling = true;
    m_belowNow = true;
    QElapsedTimer clock;
    clock.start();
    bool more = false;
    for (const Range &range : wanted) {
        for (int e = range.from; e <= range.to && !more; ++e) {
            if (RBLazyGap *gap = gapOf(e))
                makeRange(gap, e, e);
            more = clock.nsecsElapsed() >= sliceNs && (e < range.to || &range != &wanted.last());
        }
        if (more)
            break;
    }
    m_body->activate();
    m_belowNow = false;
    m_filling = false;
    if (more) {
        m_belowQueued = true;
        QMetaObject::invokeMethod(this, &RBLazyColumn::fillBelow, Qt::QueuedConnection);
    }
}

void RBLazyColumn::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_measuredWidth != width())
        measureAgain();
    fillView();
}

bool RBLazyColumn::event(QEvent *event)
{
    const bool done = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest)
        fillView();
    else if (event->type() == QEvent::Paint)
        queueBelow();
    return done;
}

bool RBLazyColumn::eventFilter(QObject *watched, QEvent *event)
{
    if (m_scroll && watched == m_scroll->viewport()) {
        if (event->type() == QEvent::Resize)
            QMetaObject::invokeMethod(this, &RBLazyColumn::fillView, Qt::QueuedConnection);
        else if (event->type() == QEvent::Paint)
            queueBelow();
    }
    return QWidget::eventFilter(watched, event);
}
