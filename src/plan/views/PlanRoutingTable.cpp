#include "plan/views/PlanRoutingTable.h"

#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"
#include "plan/views/PlanPieces.h"
#include "plan/views/PlanRoutingRow.h"

#include <QtGui/QPainter>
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
    auto *body = new QWidget(this);
    m_body = new QVBoxLayout(body);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(0);
    column->addWidget(body);
}

PlanRoutingRow *PlanRoutingTable::rowFor(const PlanDay &day, const QStringList &types, bool canEdit)
{
    if (QPointer<PlanRoutingRow> kept = m_rows.value(day.date); kept && kept->day() == day && !kept->isBusy())
        return kept;
    auto *row = new PlanRoutingRow(m_store, day, types, canEdit, [this](const PlanRoutingSheet &sheet) { emit open(sheet); });
    if (QPointer<PlanRoutingRow> old = m_rows.value(day.date))
        old->deleteLater();
    m_rows.insert(day.date, row);
    return row;
}

void PlanRoutingTable::setItems(const PlanOverview &overview, const QList<PlanRoutingItem> &items, bool showAll,
                                const QSet<QString> &expanded, bool canEdit)
{
    // Rows depend on the types and the right too: when either changed, none is kept.
    if (overview.dayTypes != m_types || canEdit != m_canEdit) {
        for (const QPointer<PlanRoutingRow> &row : std::as_const(m_rows))
            if (row)
                row->deleteLater();
        m_rows.clear();
        m_types = overview.dayTypes;
        m_canEdit = canEdit;
    }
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
    auto add = [&](QWidget *widget) {
        if (!first)
            m_body->addWidget(planDivider());
        first = false;
        m_body->addWidget(widget);
        widget->show();
    };
    auto addDay = [&](const PlanDay &day) {
        used.insert(day.date);
        add(rowFor(day, m_types, m_canEdit));
    };
    for (const PlanRoutingItem &item : items) {
        if (!item.isRun()) {
            addDay(item.first());
            continue;
        }
        if (showAll) {
            for (const PlanDay &day : item.days())
                addDay(day);
            continue;
        }
        const bool opened = expanded.contains(item.id());
        auto *run = new PlanRunRow(item.days(), opened);
        const QString id = item.id();
        connect(run, &PlanRunRow::clicked, this, [this, id] { emit toggle(id); });
        add(run);
        if (opened) {
            for (const PlanDay &day : item.days())
                addDay(day);
        }
    }
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (!used.contains(it.key())) {
            if (*it)
                (*it)->deleteLater();
            it = m_rows.erase(it);
        } else {
            ++it;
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

PlanRoutingRow *PlanRoutingTable::row(const QString &date) const
{
    for (PlanRoutingRow *row : rows()) {
        if (row->day().date == date)
            return row;
    }
    return nullptr;
}
