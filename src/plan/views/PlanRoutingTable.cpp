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

// The empty place of a day whose row is not made yet. The keyboard's focus may land on it:
// it makes the row and hands the focus to the row's first control (its last, going back).
class PlanRoutingPending : public QWidget {
public:
    PlanRoutingPending(PlanRoutingTable *table, const QString &date) : m_table(table), m_date(date)
    {
        setObjectName(QStringLiteral("routingPending-") + date);
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QWidget::focusInEvent(event);
        m_table->make(m_date, event->reason() == Qt::BacktabFocusReason ? -1 : 1);
    }

private:
    PlanRoutingTable *m_table;
    QString m_date;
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
    m_shapes.insert(day.date, shapeOf(day));
    return row;
}

QString PlanRoutingTable::shapeOf(const PlanDay &day) const
{
    // Everything that sets a row's height: the lines of its cells and the text that wraps.
    const bool hasPlace = day.place && !day.place->isEmpty();
    QString shape;
    shape += day.date == DayFormat::todayISO() ? u't' : u'-';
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

int PlanRoutingTable::shapeHeight(const QString &shape)
{
    if (const auto found = m_heights.constFind(shape); found != m_heights.constEnd())
        return *found;
    // The first day of the shape is made now and measured.
    for (auto it = m_shapes.constBegin(); it != m_shapes.constEnd(); ++it) {
        if (it.value() == shape) {
            if (PlanRoutingRow *row = m_rows.value(it.key())) {
                const int height = rowHeight(row, m_measuredWidth);
                m_heights.insert(shape, height);
                return height;
            }
        }
    }
    return -1;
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
    m_heights = heights;
    for (const Pending &pending : std::as_const(m_pending)) {
        if (pending.place)
            pending.place->setFixedHeight(qMax(0, m_heights.value(pending.shape, pending.place->height())));
    }
}

QWidget *PlanRoutingTable::pendingFor(const PlanDay &day)
{
    const QString shape = shapeOf(day);
    auto *place = new PlanRoutingPending(this, day.date);
    m_pending.insert(day.date, Pending{day, shape, place});
    int height = shapeHeight(shape);
    if (height < 0) {
        // No row of this shape yet: this day's row is made and measured instead.
        m_pending.remove(day.date);
        delete place;
        PlanRoutingRow *row = rowFor(day, m_types, m_canEdit);
        m_heights.insert(shape, rowHeight(row, m_measuredWidth));
        return row;
    }
    place->setFixedHeight(height);
    return place;
}

PlanRoutingRow *PlanRoutingTable::make(const QString &date, int focusInto)
{
    const auto found = m_pending.constFind(date);
    if (found == m_pending.constEnd())
        return m_rows.value(date);
    const Pending pending = *found;
    m_pending.remove(date);
    PlanRoutingRow *row = rowFor(pending.day, m_types, m_canEdit);
    QWidget *place = pending.place;
    const int at = place ? m_body->indexOf(place) : -1;
    if (at < 0)
        return row;
    const bool focused = place->hasFocus();
    m_body->insertWidget(at, row);
    m_body->removeWidget(place);
    // In the keyboard's order where the place was.
    const QList<QWidget *> controls = followInFocusChain(place, row);
    row->show();
    if (focused || focusInto != 0) {
        // The row's first or last control that takes the focus by the keyboard.
        QWidget *target = nullptr;
        for (QWidget *w : controls) {
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(row) && w->isEnabled()) {
                target = w;
                if (focusInto >= 0)
                    break;
            }
        }
        if (target)
            target->setFocus(focusInto < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    }
    place->hide();
    place->deleteLater();
    return row;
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
    seen.setHeight(seen.height() * 2);
    QStringList wanted;
    for (int i = 0; i < m_body->count(); ++i) {
        auto *place = dynamic_cast<PlanRoutingPending *>(m_body->itemAt(i)->widget());
        if (!place)
            continue;
        const QRect at = place->geometry();
        if (at.top() > seen.bottom())
            break;
        if (at.bottom() >= seen.top())
            wanted << place->objectName().mid(int(qstrlen("routingPending-")));
    }
    if (wanted.isEmpty())
        return;
    m_filling = true;
    for (const QString &date : std::as_const(wanted))
        make(date);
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

    // The entries in order: a day, or a run (folded or opened, then its days).
    struct Entry {
        std::optional<PlanDay> day;
        std::optional<PlanRoutingItem> run;
        bool opened = false;
    };
    QList<Entry> entries;
    QStringList structure;
    for (const PlanRoutingItem &item : items) {
        if (!item.isRun() || showAll) {
            for (const PlanDay &day : item.isRun() ? item.days() : QList<PlanDay>{item.first()}) {
                entries.append(Entry{day, std::nullopt, false});
                structure << QStringLiteral("d") + day.date;
            }
            continue;
        }
        const bool opened = expanded.contains(item.id());
        entries.append(Entry{std::nullopt, item, opened});
        structure << runKey(item, opened);
        if (opened) {
            for (const PlanDay &day : item.days()) {
                entries.append(Entry{day, std::nullopt, false});
                structure << QStringLiteral("d") + day.date;
            }
        }
    }

    if (QWidget *focus = QApplication::focusWidget(); focus && focusPart != PlanRoutingRow::Part::None)
        focus->clearFocus(); // taken back below, not handed on down the page

    int dayCount = 0;
    for (const Entry &entry : std::as_const(entries))
        dayCount += entry.day ? 1 : 0;
    const bool lazy = dayCount > eagerRows;

    if (structure == m_structure && (!m_rows.isEmpty() || !m_pending.isEmpty())) {
        // The same entries: only the rows of changed days are drawn again, in their place.
        for (const Entry &entry : std::as_const(entries)) {
            if (!entry.day)
                continue;
            if (auto pending = m_pending.find(entry.day->date); pending != m_pending.end()) {
                // Not made yet: made from the day of now when it is needed.
                pending->day = *entry.day;
                const QString shape = shapeOf(*entry.day);
                if (shape != pending->shape) {
                    pending->shape = shape;
                    const int height = shapeHeight(shape);
                    if (height < 0)
                        make(entry.day->date);
                    else if (pending->place)
                        pending->place->setFixedHeight(height);
                }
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
    }
    if (structure != m_structure || (m_rows.isEmpty() && m_pending.isEmpty())) {
        m_structure = structure;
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
        bool first = true;
        for (const Entry &entry : std::as_const(entries)) {
            QWidget *widget = nullptr;
            if (entry.day) {
                used.insert(entry.day->date);
                if (lazy && !m_rows.contains(entry.day->date))
                    widget = pendingFor(*entry.day);
                else
                    widget = rowFor(*entry.day, m_types, m_canEdit);
            } else {
                auto *run = new PlanRunRow(entry.run->days(), entry.opened);
                const QString id = entry.run->id();
                connect(run, &PlanRunRow::clicked, this, [this, id] { emit toggle(id); });
                widget = run;
            }
            if (!first)
                m_body->addWidget(planDivider());
            first = false;
            m_body->addWidget(widget);
            widget->show();
        }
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
