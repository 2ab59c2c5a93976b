#include "plan/views/PlanRoutingTable.h"

#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"
#include "plan/views/PlanPieces.h"
#include "plan/views/PlanRoutingRow.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

QLabel *headerText(const QString &text, QWidget *parent)
{
    QLabel *label = RBWidgets::textLabel(text, false, parent);
    label->setFont(Fs::system(Fs::scaled(10), QFont::DemiBold));
    RBWidgets::setForeground(label, RB::secondaryLabel());
    return label;
}

} // namespace

// The table's column of entries: once laid out anew, the rows that came into view are made.
class PlanRoutingBody : public QWidget {
public:
    explicit PlanRoutingBody(PlanRoutingTable *table) : QWidget(table), m_table(table) {}

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (m_table->m_measuredWidth != width())
            m_table->measureAgain();
        m_table->fillView();
    }
    bool event(QEvent *event) override
    {
        const bool done = QWidget::event(event);
        if (event->type() == QEvent::LayoutRequest)
            m_table->fillView();
        return done;
    }

private:
    PlanRoutingTable *m_table;
};

// The empty place of days whose rows are not made yet, one after the other, as high as their
// rows and the lines between them. The keyboard's focus may land on it: it makes the row of its
// first day and hands the focus to the row's first control (its last day's last, going back).
class PlanRoutingGap : public QWidget {
public:
    PlanRoutingGap(PlanRoutingTable *table, int from, int to) : m_table(table)
    {
        setObjectName(QStringLiteral("routingPending"));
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
    void refreshHeight() { setFixedHeight(m_table->spanHeight(m_from, m_to)); }

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QWidget::focusInEvent(event);
        if (event->reason() == Qt::BacktabFocusReason)
            m_table->makeRange(this, m_to, m_to, -1);
        else
            m_table->makeRange(this, m_from, m_from, 1);
    }

private:
    PlanRoutingTable *m_table;
    int m_from;
    int m_to;
};

PlanRunRow::PlanRunRow(const QList<PlanDay> &days, bool expanded, QWidget *parent)
    : QAbstractButton(parent), m_days(days), m_expanded(expanded)
{
    setObjectName(QStringLiteral("runRow"));
    setCursor(Qt::PointingHandCursor);
    setToolTip(L10n::t(expanded ? "Collapse these days" : "Show these days"));
    m_allHidden = !days.isEmpty() &&
                  std::all_of(days.begin(), days.end(), [](const PlanDay &d) { return d.hidden.value_or(false); });
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(8);
    auto *chevron = new RBSymbolView(QStringLiteral("chevron.right"), this);
    chevron->setSymbolSize(Fs::scaled(10));
    chevron->setColor(RB::secondaryLabel());
    chevron->setFrameWidth(Fs::scaled(13));
    if (expanded)
        chevron->setName(QStringLiteral("chevron.down")); // turned by a quarter
    row->addWidget(chevron);
    QFont range = Fs::system(Fs::scaled(13), QFont::Medium);
    m_range = RBWidgets::textLabel(planShortRange(days.isEmpty() ? QString() : days.first().date,
                                                  days.isEmpty() ? QString() : days.last().date),
                                   false, this);
    m_range->setFont(range);
    RBWidgets::setForeground(m_range, RB::secondaryLabel());
    // The range gives way first when the row is narrow.
    m_range->setMinimumWidth(1);
    row->addWidget(m_range);
    QLabel *dot = RBWidgets::textLabel(QStringLiteral("·"), false, this);
    RBWidgets::setForeground(dot, RB::tertiaryLabel());
    row->addWidget(dot);
    m_label = RBWidgets::textLabel(label(), false, this);
    m_label->setFont(Fs::system(Fs::scaled(13)));
    RBWidgets::setForeground(m_label, RB::secondaryLabel());
    m_label->setMinimumWidth(m_label->sizeHint().width());
    row->addWidget(m_label);
    row->addStretch(1);
    row->addSpacing(8);
    auto *bar = new QWidget(this);
    bar->setFixedWidth(PlanRoutingColumns::bar());
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(0, 0, 0, 0);
    if (m_allHidden) {
        auto *minus = new RBSymbolView(QStringLiteral("minus"), bar);
        minus->setSymbolSize(Fs::scaled(13));
        minus->setColor(RB::tertiaryLabel());
        minus->setToolTip(L10n::t("Not shown in the day bar"));
        barRow->addWidget(minus, 0, Qt::AlignCenter);
    }
    row->addWidget(bar);
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child != bar)
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

QSize PlanRunRow::sizeHint() const
{
    return layout()->sizeHint();
}

void PlanRunRow::paintEvent(QPaintEvent *)
{
    if (!m_hover)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), QColor(RB::fill()));
}

void PlanRunRow::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    m_hover = true;
    update();
}

void PlanRunRow::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    m_hover = false;
    update();
}

PlanRoutingTable::PlanRoutingTable(AppStore &store, QWidget *parent) : RBSurface(12, parent), m_store(store)
{
    setObjectName(QStringLiteral("routingTable"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(PlanRoutingColumns::spacing);
    QLabel *day = headerText(L10n::t("Day"), header);
    day->setFixedWidth(PlanRoutingColumns::date());
    row->addWidget(day);
    QLabel *type = headerText(L10n::t("Day type"), header);
    type->setFixedWidth(PlanRoutingColumns::type());
    row->addWidget(type);
    row->addWidget(headerText(L10n::t("Where"), header), 1);
    m_barHeader = headerText(L10n::t("Day bar"), header);
    m_barHeader->setAlignment(Qt::AlignCenter);
    m_barHeader->setFixedWidth(PlanRoutingColumns::bar());
    m_barHeader->setToolTip(L10n::t("✓ = the day is shown in the day bar of the app. Click to show or hide it."));
    // Shrinks to fit, down to 0.8 of its size.
    QFont font = m_barHeader->font();
    while (QFontMetrics(font).horizontalAdvance(m_barHeader->text()) > PlanRoutingColumns::bar() &&
           font.pixelSize() > Fs::scaled(10) * 0.8)
        font.setPixelSize(font.pixelSize() - 1);
    m_barHeader->setFont(font);
    row->addWidget(m_barHeader);
    column->addWidget(header);
    column->addWidget(planDivider());
    auto *body = new PlanRoutingBody(this);
    m_body = new QVBoxLayout(body);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(0);
    column->addWidget(body);
}

PlanRoutingRow *PlanRoutingTable::rowFor(const PlanDay &day, const QStringList &types, bool canEdit)
{
    if (QPointer<PlanRoutingRow> kept = m_rows.value(day.date)) {
        // A row whose write is under way stays as it is until the write and its reloads have
        // ended (its buttons stay disabled); then it is drawn from the overview of that time.
        if (kept->isBusy() || kept->day() == day)
            return kept;
    }
    auto *row = new PlanRoutingRow(m_store, day, types, canEdit, [this](const PlanRoutingSheet &sheet) { emit open(sheet); });
    connect(row, &PlanRoutingRow::settled, this, &PlanRoutingTable::settled);
    if (QPointer<PlanRoutingRow> old = m_rows.value(day.date))
        old->deleteLater();
    m_rows.insert(day.date, row);
    if (m_lazy)
        m_shapes.insert(day.date, shapeOf(day, DayFormat::todayISO()));
    return row;
}

QString PlanRoutingTable::shapeOf(const PlanDay &day, const QString &today) const
{
    // Everything that sets a row's height: the lines of its cells and the text that wraps.
    const bool hasPlace = day.place && !day.place->isEmpty();
    QString shape;
    shape += day.date == today ? u't' : u'-';
    shape += planStatusLine(day) ? u's' : u'-';
    shape += hasPlace ? u'p' : u'-';
    shape += hasPlace && day.city && !day.city->isEmpty() && *day.city != *day.place ? u'c' : u'-';
    shape += planMapsQuery(day) ? u'm' : u'-';
    shape += day.leg && day.leg->km ? u'l' : u'-';
    if (day.todo) {
        if (day.todo->isEmpty()) {
            shape += u'a';
        } else {
            shape += planContractOverdue(day.date, *day.todo) ? u'o' : u'n';
            shape += planTodoText(*day.todo);
        }
    }
    return shape;
}

namespace {

// The controls of a row that the keyboard reaches, in the order they were made (the row's own
// order of the keyboard).
QList<QWidget *> controlsOf(QWidget *row)
{
    QList<QWidget *> controls;
    for (QWidget *w : row->findChildren<QWidget *>()) {
        if (w->focusPolicy() != Qt::NoFocus)
            controls << w;
    }
    return controls;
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
    for (QWidget *control : controls) {
        if (!after)
            break;
        QWidget::setTabOrder(after, control);
        after = control;
    }
    return controls;
}

int rowHeight(QWidget *row, int width)
{
    return width > 0 && row->hasHeightForWidth() ? row->heightForWidth(width) : row->sizeHint().height();
}

} // namespace

int PlanRoutingTable::spanHeight(int from, int to) const
{
    int height = 0;
    for (int i = from; i <= to && i < m_entries.size(); ++i)
        height += m_heights.value(m_entries.at(i).shape) + (i > 0 ? 1 : 0);
    return height;
}

void PlanRoutingTable::measureAgain()
{
    m_measuredWidth = m_body->parentWidget()->width();
    QHash<QString, int> heights;
    for (auto it = m_shapes.constBegin(); it != m_shapes.constEnd(); ++it) {
        if (heights.contains(it.value()) || !m_heights.contains(it.value()))
            continue;
        if (PlanRoutingRow *row = m_rows.value(it.key()))
            heights.insert(it.value(), rowHeight(row, m_measuredWidth));
    }
    for (auto it = m_heights.constBegin(); it != m_heights.constEnd(); ++it) {
        if (!heights.contains(it.key()))
            heights.insert(it.key(), it.value());
    }
    m_heights = heights;
    for (int i = 0; i < m_body->count(); ++i) {
        if (auto *gap = dynamic_cast<PlanRoutingGap *>(m_body->itemAt(i)->widget()))
            gap->refreshHeight();
    }
}

PlanRoutingGap *PlanRoutingTable::gapOf(int entry) const
{
    for (int i = 0; i < m_body->count(); ++i) {
        auto *gap = dynamic_cast<PlanRoutingGap *>(m_body->itemAt(i)->widget());
        if (gap && gap->from() <= entry && entry <= gap->to())
            return gap;
    }
    return nullptr;
}

PlanRoutingRow *PlanRoutingTable::make(const QString &date, int focusInto)
{
    const auto found = m_pending.constFind(date);
    if (found == m_pending.constEnd())
        return m_rows.value(date);
    const int entry = *found;
    if (PlanRoutingGap *gap = gapOf(entry))
        makeRange(gap, entry, entry, focusInto);
    m_pending.remove(date);
    return m_rows.value(date);
}

void PlanRoutingTable::makeRange(PlanRoutingGap *gap, int from, int to, int focusInto)
{
    const int first = gap->from(), last = gap->to();
    from = qMax(from, first);
    to = qMin(to, last);
    int at = m_body->indexOf(gap);
    if (at < 0 || from > to)
        return;
    const bool focused = gap->hasFocus();
    // The gap keeps the days before; the days after get a gap of their own (this one when
    // none stays before).
    PlanRoutingGap *tail = nullptr;
    if (from > first) {
        gap->setSpan(first, from - 1);
        ++at;
        if (to < last)
            tail = new PlanRoutingGap(this, to + 1, last);
    } else if (to < last) {
        tail = gap;
    }
    QWidget *anchor = gap; // the keyboard's order: the rows come right after the gap
    QList<QWidget *> firstControls, lastControls;
    for (int i = from; i <= to; ++i) {
        const PlanDay &day = *m_entries.at(i).day;
        m_pending.remove(day.date);
        if (i > 0) {
            QWidget *line = planDivider();
            m_body->insertWidget(at++, line);
            line->show();
        }
        PlanRoutingRow *row = rowFor(day, m_types, m_canEdit);
        m_body->insertWidget(at++, row);
        const QList<QWidget *> controls = followInFocusChain(anchor, row);
        if (!controls.isEmpty())
            anchor = controls.last();
        if (i == from)
            firstControls = controls;
        lastControls = controls;
        row->show();
    }
    if (tail) {
        if (tail == gap) {
            m_body->removeWidget(gap);
            gap->setSpan(to + 1, last);
        }
        m_body->insertWidget(at, tail);
        if (anchor != tail)
            QWidget::setTabOrder(anchor, tail);
        tail->show();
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
        m_body->removeWidget(gap);
        gap->hide();
        gap->deleteLater();
    }
}

void PlanRoutingTable::fillView()
{
    QWidget *body = m_body->parentWidget();
    if (m_pending.isEmpty() || m_filling || !body->isVisible())
        return;
    if (!m_scroll) {
        for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
            if (auto *area = qobject_cast<QAbstractScrollArea *>(w)) {
                m_scroll = area;
                connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &PlanRoutingTable::fillView);
                area->viewport()->installEventFilter(this);
                break;
            }
        }
    }
    // What the user sees of the body, and a screen below.
    QRect seen;
    if (m_scroll) {
        QWidget *viewport = m_scroll->viewport();
        seen = QRect(body->mapFrom(viewport, QPoint(0, 0)), viewport->size());
    } else {
        seen = body->visibleRegion().boundingRect();
    }
    if (seen.isEmpty())
        return;
    // The rows in view are made before the page is drawn; those of the screen below right after.
    if (!m_below) {
        m_below = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_below = false;
                m_belowNow = true;
                fillView();
                m_belowNow = false;
            },
            Qt::QueuedConnection);
    }
    if (m_belowNow)
        seen.setHeight(seen.height() * 2);
    struct Range {
        PlanRoutingGap *gap;
        int from;
        int to;
    };
    QList<Range> wanted;
    for (int i = 0; i < m_body->count(); ++i) {
        auto *gap = dynamic_cast<PlanRoutingGap *>(m_body->itemAt(i)->widget());
        if (!gap)
            continue;
        int y = gap->geometry().top();
        if (y > seen.bottom())
            break;
        if (gap->geometry().bottom() < seen.top())
            continue;
        Range range{gap, -1, -1};
        for (int e = gap->from(); e <= gap->to() && y <= seen.bottom(); ++e) {
            const int height = spanHeight(e, e);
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
    if (wanted.isEmpty())
        return;
    m_filling = true;
    // A row shown in a shown body lays the whole page out again: the rows are put in while the
    // body is hidden, and it is shown once. Not while the focus is in it, which hiding would
    // hand on down the page.
    const QWidget *focus = QApplication::focusWidget();
    const bool fillHidden = !(focus && body->isAncestorOf(focus));
    if (fillHidden)
        body->hide();
    for (const Range &range : std::as_const(wanted))
        makeRange(range.gap, range.from, range.to);
    if (fillHidden)
        body->show();
    // Laid out now, before the page is drawn.
    m_body->activate();
    m_filling = false;
}

bool PlanRoutingTable::eventFilter(QObject *watched, QEvent *event)
{
    if (m_scroll && watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, &PlanRoutingTable::fillView, Qt::QueuedConnection);
    return RBSurface::eventFilter(watched, event);
}

namespace {

// What a run row shows: its days' dates, types, states and day-bar marks, and whether it is open.
QString runKey(const PlanRoutingItem &item, bool opened)
{
    QStringList parts{QStringLiteral("r"), item.id(), opened ? QStringLiteral("+") : QStringLiteral("-")};
    for (const PlanDay &day : item.days())
        parts << day.date << day.type.value_or(QString()) << day.status.value_or(QString())
              << day.kind.value_or(QString()) << QString::number(day.hidden.value_or(false));
    return parts.join(QChar(0x1f));
}

} // namespace

void PlanRoutingTable::setItems(const PlanOverview &overview, const QList<PlanRoutingItem> &items, bool showAll,
                                const QSet<QString> &expanded, bool canEdit)
{
    // Where the focus was: a day's row drawn again gets it back on the same control, so that
    // neither the focus nor the scroll position jumps to the next control on the page.
    QString focusDate;
    PlanRoutingRow::Part focusPart = PlanRoutingRow::Part::None;
    for (const QPointer<PlanRoutingRow> &row : std::as_const(m_rows)) {
        if (row && (focusPart = row->focusedPart()) != PlanRoutingRow::Part::None) {
            focusDate = row->day().date;
            break;
        }
    }
    // Rows depend on the types and the right too: when either changed, none is kept.
    if (overview.dayTypes != m_types || canEdit != m_canEdit) {
        for (const QPointer<PlanRoutingRow> &row : std::as_const(m_rows))
            if (row)
                row->deleteLater();
        m_rows.clear();
        m_shapes.clear();
        m_heights.clear();
        m_types = overview.dayTypes;
        m_canEdit = canEdit;
    }

    // The entries in order: a day, or a run (folded or opened, then its days). Only a long
    // table needs the shapes of its days.
    int dayCount = 0;
    for (const PlanRoutingItem &item : items)
        dayCount += !item.isRun() ? 1 : showAll || expanded.contains(item.id()) ? int(item.days().size()) : 0;
    const bool lazy = dayCount > eagerRows;
    m_lazy = lazy;
    const QString today = lazy ? DayFormat::todayISO() : QString();
    auto shapeOf = [&](const PlanDay &day) { return lazy ? this->shapeOf(day, today) : QString(); };
    QList<Entry> entries;
    QStringList structure;
    for (const PlanRoutingItem &item : items) {
        if (!item.isRun() || showAll) {
            for (const PlanDay &day : item.isRun() ? item.days() : QList<PlanDay>{item.first()}) {
                entries.append(Entry{day, std::nullopt, false, shapeOf(day)});
                structure << QStringLiteral("d") + day.date;
            }
            continue;
        }
        const bool opened = expanded.contains(item.id());
        entries.append(Entry{std::nullopt, item, opened, QString()});
        structure << runKey(item, opened);
        if (opened) {
            for (const PlanDay &day : item.days()) {
                entries.append(Entry{day, std::nullopt, false, shapeOf(day)});
                structure << QStringLiteral("d") + day.date;
            }
        }
    }

    if (QWidget *focus = QApplication::focusWidget(); focus && focusPart != PlanRoutingRow::Part::None)
        focus->clearFocus(); // taken back below, not handed on down the page

    if (structure == m_structure && (!m_rows.isEmpty() || !m_pending.isEmpty())) {
        // The same entries: only the rows of changed days are drawn again, in their place.
        for (int i = 0; i < entries.size(); ++i) {
            const Entry &entry = entries.at(i);
            if (!entry.day)
                continue;
            if (m_pending.contains(entry.day->date)) {
                // Not made yet: made from the day of now when it is needed.
                const bool reshaped = m_entries.at(i).shape != entry.shape;
                m_entries[i] = entry;
                if (reshaped && !m_heights.contains(entry.shape))
                    make(entry.day->date); // and measured
                else if (reshaped && gapOf(i))
                    gapOf(i)->refreshHeight();
                continue;
            }
            PlanRoutingRow *old = m_rows.value(entry.day->date);
            PlanRoutingRow *row = rowFor(*entry.day, m_types, m_canEdit);
            if (row == old)
                continue;
            const int at = old ? m_body->indexOf(old) : -1;
            if (at < 0) {
                m_structure.clear(); // not where it was: everything is laid out anew below
                break;
            }
            m_body->insertWidget(at, row);
            followInFocusChain(old, row);
            m_body->removeWidget(old);
            old->hide();
            row->show();
        }
        if (structure == m_structure)
            m_entries = entries;
    }
    if (structure != m_structure || (m_rows.isEmpty() && m_pending.isEmpty())) {
        m_structure = structure;
        m_entries = entries;
        m_pending.clear();
        // A row shown in a shown table lays the whole page out again: the table is filled
        // hidden and shown once. Not while the focus is in it, which hiding would hand on
        // down the page.
        QWidget *body = m_body->parentWidget();
        const QWidget *focus = QApplication::focusWidget();
        const bool fillHidden = body->isVisible() && !(focus && body->isAncestorOf(focus));
        if (fillHidden)
            body->hide();
        // Take everything out; kept rows go back in, the rest is dropped.
        while (QLayoutItem *item = m_body->takeAt(0)) {
            if (QWidget *widget = item->widget()) {
                if (!qobject_cast<PlanRoutingRow *>(widget))
                    widget->deleteLater();
                else
                    widget->hide();
            }
            delete item;
        }
        QSet<QString> used;
        // Days not made yet, one after the other, stand in one gap.
        int gapFrom = -1;
        auto closeGap = [&](int end) {
            if (gapFrom < 0)
                return;
            auto *gap = new PlanRoutingGap(this, gapFrom, end - 1);
            m_body->addWidget(gap);
            gap->show();
            gapFrom = -1;
        };
        for (int i = 0; i < entries.size(); ++i) {
            const Entry &entry = entries.at(i);
            QWidget *widget = nullptr;
            if (entry.day) {
                used.insert(entry.day->date);
                const bool made = m_rows.contains(entry.day->date);
                if (lazy && !made && m_heights.contains(entry.shape)) {
                    m_pending.insert(entry.day->date, i);
                    if (gapFrom < 0)
                        gapFrom = i;
                    continue;
                }
                widget = rowFor(*entry.day, m_types, m_canEdit);
                if (lazy && !m_heights.contains(entry.shape)) // the first of its shape: measured
                    m_heights.insert(entry.shape, rowHeight(widget, m_measuredWidth));
            } else {
                auto *run = new PlanRunRow(entry.run->days(), entry.opened);
                const QString id = entry.run->id();
                connect(run, &PlanRunRow::clicked, this, [this, id] { emit toggle(id); });
                widget = run;
            }
            closeGap(i);
            if (i > 0)
                m_body->addWidget(planDivider());
            m_body->addWidget(widget);
            widget->show();
        }
        closeGap(int(entries.size()));
        for (auto it = m_rows.begin(); it != m_rows.end();) {
            if (!used.contains(it.key())) {
                if (*it)
                    (*it)->deleteLater();
                m_shapes.remove(it.key());
                it = m_rows.erase(it);
            } else {
                ++it;
            }
        }
        if (fillHidden)
            body->show();
    }
    if (focusPart != PlanRoutingRow::Part::None) {
        if (PlanRoutingRow *row = m_rows.value(focusDate)) {
            if (row->isBusy())
                row->setFocus(Qt::OtherFocusReason); // it gives the focus back when its write ends
            else
                row->focusPart(focusPart);
        }
    }
}

QList<PlanRoutingRow *> PlanRoutingTable::rows() const
{
    QList<PlanRoutingRow *> out;
    for (int i = 0; i < m_body->count(); ++i) {
        if (auto *row = qobject_cast<PlanRoutingRow *>(m_body->itemAt(i)->widget()))
            out << row;
    }
    return out;
}

QList<PlanRunRow *> PlanRoutingTable::runRows() const
{
    QList<PlanRunRow *> out;
    for (int i = 0; i < m_body->count(); ++i) {
        if (auto *row = qobject_cast<PlanRunRow *>(m_body->itemAt(i)->widget()))
            out << row;
    }
    return out;
}

PlanRoutingRow *PlanRoutingTable::row(const QString &date)
{
    if (m_pending.contains(date))
        return make(date);
    for (PlanRoutingRow *row : rows()) {
        if (row->day().date == date)
            return row;
    }
    return nullptr;
}
