#include "plan/views/PlanRoutingWhere.h"

#include "core/L10n.h"
#include "core/Maps.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBHoverRowModifier.h"
#include "design/RBIconLabel.h"
#include "design/RBPill.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "plan/views/PlanBareButton.h"
#include "design/RBLineLabel.h"
#include "plan/views/PlanStandIn.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// The size of the place buttons' symbols, for the buttons and the stand-ins drawn in their place.
int symbolSize()
{
    return Fs::scaled(12);
}

// The button shows an icon without text, so the help text doubles as its accessible name.
QToolButton *iconButton(const QString &symbol, const QString &help, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(RBSymbol::icon(symbol, RB::secondaryLabel()));
    button->setIconSize(QSize(symbolSize(), symbolSize()));
    button->setToolTip(help);
    button->setAccessibleName(help);
    return button;
}

} // namespace

PlanRoutingWhere::PlanRoutingWhere(const PlanDay &day, bool canEdit, std::function<void(const PlanRoutingSheet &)> open,
                                   QWidget *parent)
    : QWidget(parent)
{
    auto *column = RBBox::column(this, 2);
    const QString date = day.date;

    // 1. The place line.
    auto *placeLine = new QHBoxLayout;
    placeLine->setContentsMargins(0, 0, 0, 0);
    placeLine->setSpacing(6);
    // An empty place counts as none: a day whose place is "" gets the add button, or the plain
    // text when canEdit is false.
    const bool hasPlace = day.place && !day.place->isEmpty();
    if (hasPlace) {
        m_place = new RBLineLabel(*day.place, this);
        m_place->setFont(Fs::weighted(Fs::body(), QFont::Medium));
        m_place->setToolTip(*day.place);
        m_place->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        placeLine->addWidget(m_place);
        // A city equal to the place would only repeat it: place "Arena" with city "Berlin" shows
        // both, "Berlin" with "Berlin" shows one label. PlanRoutingTable::shapeOf tests the same
        // condition for a row's height, so the two have to change together.
        if (day.city && !day.city->isEmpty() && *day.city != *day.place) {
            m_city = new RBLineLabel(*day.city, this);
            m_city->setFont(Fs::body());
            RBWidgets::setForeground(m_city, RB::secondaryLabel());
            placeLine->addWidget(m_city);
        }
    } else if (canEdit) {
        // The function runs long after the constructor has returned, so it holds copies of open
        // and date, not references to the arguments.
        m_addStandIn = PlanStandIn::bare(
            QStringLiteral("plus"), L10n::t("Add place"), Fs::body(), RB::secondaryLabel(), L10n::t("Add place and day type"),
            [this, open, date] {
                m_addStandIn = nullptr;
                m_add = new PlanBareButton(RBSymbol::icon(QStringLiteral("plus"), RB::secondaryLabel()), L10n::t("Add place"),
                                           Qt::AlignLeft, this);
                // Inside a dialog a push button is auto-default, and Enter could press it.
                m_add->setAutoDefault(false);
                m_add->setCursor(Qt::PointingHandCursor);
                m_add->setFont(Fs::body());
                RBWidgets::setForeground(m_add, RB::secondaryLabel());
                m_add->setToolTip(L10n::t("Add place and day type"));
                connect(m_add, &QPushButton::clicked, this, [open, date] { open(PlanRoutingSheet{date}); });
                return m_add;
            },
            this);
        placeLine->addWidget(m_addStandIn);
    } else {
        m_noPlace = new RBLineLabel(L10n::t("No place yet"), this);
        m_noPlace->setFont(Fs::body());
        RBWidgets::setForeground(m_noPlace, RB::tertiaryLabel());
        placeLine->addWidget(m_noPlace);
    }
    // The place buttons are drawn by stand-ins until they are first used.
    if (const std::optional<QString> query = planMapsQuery(day)) {
        const QString help = L10n::t("Open in Maps");
        // The query is copied into the closure as q, because the optional ends with this block
        // while the click comes later.
        m_mapsStandIn = PlanStandIn::symbol(QStringLiteral("map"), symbolSize(), help,
                                            [this, help, q = *query] {
                                                m_mapsStandIn = nullptr;
                                                m_maps = iconButton(QStringLiteral("map"), help, this);
                                                connect(m_maps, &QToolButton::clicked, this, [q] { Maps::open(q); });
                                                return m_maps;
                                            },
                                            this);
        placeLine->addWidget(m_mapsStandIn);
    }
    // Without a place there is nothing to edit, and the add button above opens the same sheet for
    // the date.
    if (canEdit && hasPlace) {
        const QString help = L10n::t("Edit place");
        m_editStandIn = PlanStandIn::symbol(QStringLiteral("pencil"), symbolSize(), help,
                                            [this, help, open, date] {
                                                m_editStandIn = nullptr;
                                                m_edit = iconButton(QStringLiteral("pencil"), help, this);
                                                connect(m_edit, &QToolButton::clicked, this, [open, date] { open(PlanRoutingSheet{date}); });
                                                rbRevealOnHover(m_edit);
                                                return m_edit;
                                            },
                                            this);
        placeLine->addWidget(m_editStandIn);
        rbRevealOnHover(m_editStandIn);
    }
    // Takes the spare width, so that the buttons stay next to the place and do not drift to the
    // right edge.
    placeLine->addStretch(1);
    column->addLayout(placeLine);

    // 2. The drive to the day.
    if (day.leg && day.leg->km) {
        // A leg that does not say whether it is long counts as not long: no tone on the icon, and
        // the secondary colour for the text.
        const bool isLong = day.leg->isLong.value_or(false);
        m_drive = new RBIconLabel(legLine(*day.leg, *day.leg->km), QStringLiteral("car"),
                                  isLong ? std::optional<RBTone>(RBTone::Warning) : std::nullopt, this);
        m_drive->titleLabel()->setFont(Fs::callout());
        RBWidgets::setForeground(m_drive->titleLabel(), isLong ? RB::warning() : RB::secondaryLabel());
        column->addWidget(m_drive);
    }

    // 3. The open items.
    if (day.todo) {
        // An empty list differs from no list: the first says that nothing is open, the second adds
        // no line at all.
        if (day.todo->isEmpty()) {
            m_allSet = new RBIconLabel(L10n::t("All set"), QStringLiteral("checkmark.circle"), RBTone::Accent, this);
            m_allSet->titleLabel()->setFont(Fs::callout());
            RBWidgets::setForeground(m_allSet->titleLabel(), RB::secondaryLabel());
            column->addWidget(m_allSet);
        } else {
            const QList<PlanTodo> &todos = *day.todo;
            const QString text = planTodoText(todos);
            m_todoLine = new QWidget(this);
            auto *line = RBBox::row(m_todoLine, 6);
            // An overdue contract takes the pill from the count: with three open items it reads
            // "Contract missing" instead of "3 open", while the text beside it still comes from
            // the whole list.
            if (planContractOverdue(day.date, todos))
                m_pill = new RBPill(L10n::t("Contract missing"), RBTone::Danger);
            else
                m_pill = new RBPill(L10n::t("%d open").replace(QStringLiteral("%d"), QString::number(todos.size())), RBTone::Neutral);
            // Keeps the pill level with the first line when the text wraps.
            line->addWidget(m_pill, 0, Qt::AlignTop);
            m_todo = RBWidgets::textLabel(text, true, m_todoLine);
            m_todo->setFont(Fs::callout());
            RBWidgets::setForeground(m_todo, RB::secondaryLabel());
            line->addWidget(m_todo, 1);
            m_todoLine->setToolTip(L10n::t("Still open") + QStringLiteral(": ") + text);
            column->addWidget(m_todoLine);
        }
    }
}

QPushButton *PlanRoutingWhere::addButton() const
{
    if (m_addStandIn)
        m_addStandIn->control();
    return m_add;
}

// Null when planMapsQuery finds no query for the day; the right to edit plays no part here.
QToolButton *PlanRoutingWhere::mapsButton() const
{
    if (m_mapsStandIn)
        m_mapsStandIn->control();
    return m_maps;
}

// Null unless the day has a place and canEdit is true.
QToolButton *PlanRoutingWhere::editButton() const
{
    if (m_editStandIn)
        m_editStandIn->control();
    return m_edit;
}
