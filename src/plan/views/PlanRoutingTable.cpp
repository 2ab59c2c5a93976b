#include "plan/views/PlanRoutingTable.h"

#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBBox.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"
#include "design/RBLineLabel.h"
#include "plan/views/PlanPieces.h"
#include "plan/views/PlanRoutingRow.h"

#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

// A column title, in the colour of the header it is made in.
QLabel *headerText(const QString &text, QWidget *parent)
{
    QLabel *label = new RBLineLabel(text, parent);
    label->setFont(Fs::system(Fs::scaled(10), QFont::DemiBold));
    return label;
}

} // namespace

PlanRunRow::PlanRunRow(const QList<PlanDay> &days, bool expanded, QWidget *parent)
    : QAbstractButton(parent), m_days(days), m_expanded(expanded)
{
    setObjectName(QStringLiteral("runRow"));
    // The row's texts are in the secondary colour, the dot in the tertiary: set once on the
    // row, before its texts are made, which take it from the row.
    RBWidgets::setForeground(this, RB::secondaryLabel());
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
    m_range = new RBLineLabel(planShortRange(days.isEmpty() ? QString() : days.first().date,
                                               days.isEmpty() ? QString() : days.last().date),
                                this);
    m_range->setFont(range);
    // The range gives way first when the row is narrow.
    m_range->setMinimumWidth(1);
    row->addWidget(m_range);
    QLabel *dot = new RBLineLabel(QStringLiteral("·"), this);
    RBWidgets::setForeground(dot, RB::tertiaryLabel());
    row->addWidget(dot);
    m_label = new RBLineLabel(label(), this);
    m_label->setFont(Fs::system(Fs::scaled(13)));
    m_label->setMinimumWidth(m_label->sizeHint().width());
    row->addWidget(m_label);
    row->addStretch(1);
    row->addSpacing(8);
    auto *bar = new QWidget(this);
    bar->setFixedWidth(PlanRoutingColumns::bar());
    auto *barRow = RBBox::row(bar);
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
    auto *column = RBBox::column(this, 0);
    auto *header = new QWidget(this);
    RBWidgets::setForeground(header, RB::secondaryLabel()); // its titles take it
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
    m_column = new RBLazyColumn(this);
    m_column->setEagerRows(eagerRows);
    // The lines between the rows are painted by the table in the column's spacing (paintEvent),
    // instead of a widget each to make, show and lay out with every row.
    m_column->setSpacing(1);
    m_column->setPlaceholderName(QStringLiteral("routingPending"));
    column->addWidget(m_column);
    RBAccessible::setTable(this, [] {
        return QStringList{L10n::t("Day"), L10n::t("Day type"), L10n::t("Where"), L10n::t("Day bar")};
    });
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
    presize(row);
    connect(row, &PlanRoutingRow::settled, this, &PlanRoutingTable::settled);
    if (QPointer<PlanRoutingRow> old = m_rows.value(day.date))
        old->deleteLater();
    m_rows.insert(day.date, row);
    return row;
}

namespace {

// The width the rows of a routing table were last given: a table made again (the page opened
// anew, in the same window) has its rows as wide.
int lastRowWidth = 0;

} // namespace

void PlanRoutingTable::resizeEvent(QResizeEvent *event)
{
    RBSurface::resizeEvent(event);
    // The table's layout has given the column its place by now.
    if (m_column->width() > 0)
        lastRowWidth = m_column->width();
}

void PlanRoutingTable::paintEvent(QPaintEvent *event)
{
    RBSurface::paintEvent(event);
    // A line above every entry of the column but the first, where the spacing leaves the table
    // showing through: over the places of rows not made yet too.
    QPainter painter(this);
    const QColor line(RB::separator());
    const QPoint at = m_column->pos();
    for (const QObject *child : m_column->children()) {
        const auto *entry = qobject_cast<const QWidget *>(child);
        if (!entry || entry->isHidden() || entry->y() <= 0)
            continue;
        const QRect rect(at.x(), at.y() + entry->y() - 1, m_column->width(), 1);
        if (event->region().intersects(rect))
            painter.fillRect(rect, line);
    }
}

void PlanRoutingTable::presize(QWidget *row) const
{
    // Showing a widget lays it out at the size it has, and a new widget is a small default
    // size: each row was laid out squeezed into that (its wrapped texts measured line by line at
    // that width) and again at its width in the column. At the width it is to have the
    // column's layout finds it sized already.
    const int width = m_column->isVisible() ? m_column->width() : lastRowWidth;
    if (width <= 0)
        return;
    row->resize(width, row->hasHeightForWidth() ? row->heightForWidth(width) : row->sizeHint().height());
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

RBLazyColumn::Entry PlanRoutingTable::columnEntry(const PlanDay &day, const QString &shape)
{
    // A row kept from before goes back in at once.
    return RBLazyColumn::Entry{shape, [this, day] { return rowFor(day, m_types, m_canEdit); },
                               m_rows.contains(day.date)};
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
        m_column->forgetHeights();
        m_structure.clear(); // laid out anew
        m_types = overview.dayTypes;
        m_canEdit = canEdit;
    }

    // The entries in order: a day, or a run (folded or opened, then its days). The tables of
    // editors and of readers have rows of different heights for the same day.
    m_column->rememberHeightsAs(canEdit ? QStringLiteral("routing-editor") : QStringLiteral("routing-reader"));
    const QString today = DayFormat::todayISO();
    QList<Entry> entries;
    QStringList structure;
    for (const PlanRoutingItem &item : items) {
        if (!item.isRun() || showAll) {
            for (const PlanDay &day : item.isRun() ? item.days() : QList<PlanDay>{item.first()}) {
                entries.append(Entry{day, std::nullopt, false, shapeOf(day, today)});
                structure << QStringLiteral("d") + day.date;
            }
            continue;
        }
        const bool opened = expanded.contains(item.id());
        entries.append(Entry{std::nullopt, item, opened, QString()});
        structure << runKey(item, opened);
        if (opened) {
            for (const PlanDay &day : item.days()) {
                entries.append(Entry{day, std::nullopt, false, shapeOf(day, today)});
                structure << QStringLiteral("d") + day.date;
            }
        }
    }

    if (QWidget *focus = QApplication::focusWidget(); focus && focusPart != PlanRoutingRow::Part::None)
        focus->clearFocus(); // taken back below, not handed on down the page

    if (structure == m_structure && m_column->count() > 0) {
        // The same entries: only the rows of changed days are drawn again, in their place; a
        // day not made yet is made from the day of now when it is needed.
        m_entries = entries;
        for (int i = 0; i < entries.size(); ++i) {
            if (const Entry &entry = entries.at(i); entry.day)
                m_column->updateEntry(i, columnEntry(*entry.day, entry.shape));
        }
    } else {
        m_structure = structure;
        m_entries = entries;
        m_dayEntry.clear();
        QList<RBLazyColumn::Entry> column;
        column.reserve(entries.size());
        for (int i = 0; i < entries.size(); ++i) {
            const Entry &entry = entries.at(i);
            if (entry.day) {
                m_dayEntry.insert(entry.day->date, i);
                column.append(columnEntry(*entry.day, entry.shape));
                continue;
            }
            const PlanRoutingItem run = *entry.run;
            const bool opened = entry.opened;
            column.append(RBLazyColumn::Entry{QString(), [this, run, opened] {
                                                  auto *row = new PlanRunRow(run.days(), opened);
                                                  const QString id = run.id();
                                                  connect(row, &PlanRunRow::clicked, this, [this, id] { emit toggle(id); });
                                                  return static_cast<QWidget *>(row);
                                              }});
        }
        m_column->setEntries(column);
        // Rows of days no longer shown are gone with their places.
        for (auto it = m_rows.begin(); it != m_rows.end();) {
            if (!*it || !m_dayEntry.contains(it.key())) {
                if (*it)
                    (*it)->deleteLater();
                it = m_rows.erase(it);
            } else {
                ++it;
            }
        }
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
    for (QWidget *widget : m_column->madeWidgets()) {
        if (auto *row = qobject_cast<PlanRoutingRow *>(widget))
            out << row;
    }
    return out;
}

QList<PlanRunRow *> PlanRoutingTable::runRows() const
{
    QList<PlanRunRow *> out;
    for (QWidget *widget : m_column->madeWidgets()) {
        if (auto *row = qobject_cast<PlanRunRow *>(widget))
            out << row;
    }
    return out;
}

PlanRoutingRow *PlanRoutingTable::row(const QString &date)
{
    const int entry = m_dayEntry.value(date, -1);
    return entry < 0 ? nullptr : qobject_cast<PlanRoutingRow *>(m_column->widget(entry));
}
