#include "guests/views/GuestsTable.h"

#include "core/L10n.h"
#include "design/DayUi.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBActionRow.h"
#include "design/RBBox.h"
#include "design/RBHoverRowModifier.h"
#include "design/RBLabel.h"
#include "design/RBLinkButtonStyle.h"
#include "design/RBPill.h"
#include "design/RBProgressSpinner.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSymbol.h"
#include "design/RBTabOrder.h"
#include "design/RBWidgets.h"
#include "design/RBContextMenu.h"
#include "guests/GuestsFormat.h"
#include "guests/GuestsModel.h"
#include "design/RBDivider.h"

#include <QtCore/QHash>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace {

GuestsModel &model()
{
    return GuestsModel::shared();
}

double scale()
{
    return Fs::textScale() > 0 ? Fs::textScale() : 1.15;
}

void act(const GuestsRow &row, const char *action)
{
    model().act(row, QString::fromLatin1(action)); // runs on; the model reports and reloads
}

void toggle(const GuestsRow &row)
{
    model().toggleCheckIn(row, false);
}

} // namespace

// --- Table ---------------------------------------------------------------------------------

GuestsTable::GuestsTable(AskDelete askDelete, QWidget *parent) : RBSurface(12, parent), m_askDelete(std::move(askDelete))
{
    setObjectName(QStringLiteral("guestsTable"));
    m_column = RBBox::column(this, 0);
}

int GuestsTable::setRows(const GuestsDayData &d, const QList<GuestsRow> &rows)
{
    if (rows.isEmpty()) {
        DayUi::clear(m_column);
        m_rows.clear();
        m_dividers.clear();
        auto *line = new QWidget;
        line->setObjectName(QStringLiteral("nobody"));
        auto *l = RBBox::row(line, 8, {16, 16, 16, 16});
        l->addWidget(DayUi::label(L10n::t("Nobody found."), Fs::callout(), DayUi::Tone::Secondary));
        auto *all = new QPushButton(L10n::t("Show all guests"));
        all->setObjectName(QStringLiteral("showAll"));
        all->setFont(Fs::callout());
        RBLinkButtonStyle::shared()->apply(all);
        connect(all, &QPushButton::clicked, this, [] {
            model().setFilter(GuestsFilter::all);
            model().setSearch(QString());
        });
        l->addWidget(all);
        l->addStretch();
        m_column->addWidget(line);
        m_nobody = line;
        return 1;
    }
    if (m_nobody) {
        DayUi::clear(m_column);
        m_nobody = nullptr;
    }
    // A request that shows the same keeps its row (its place in the Tab order, its hover and
    // its focus); a changed one is made again, a gone one taken out.
    const std::optional<QString> &busy = model().busyRow();
    QHash<QString, GuestsRowView *> old;
    for (GuestsRowView *view : std::as_const(m_rows))
        old.insert(view->request().id, view);
    QList<GuestsRowView *> now;
    now.reserve(rows.size());
    int made = 0;
    for (const GuestsRow &r : rows) {
        GuestsRowView *view = old.take(r.id);
        if (view && (view->request() != r || view->isManager() != d.manager || view->wasBusy() != (busy == r.id))) {
            RBWidgets::retire(view);
            view = nullptr;
        }
        if (!view) {
            view = new GuestsRowView(r, d, m_askDelete);
            ++made;
        }
        now.append(view);
    }
    for (GuestsRowView *gone : std::as_const(old))
        RBWidgets::retire(gone);
    // The layout takes the rows in their order again; it owns no widget, so nothing is lost.
    RBWidgets::stackWithDividers(m_column, QList<QWidget *>(now.cbegin(), now.cend()), m_dividers, [] { return new RBDivider; });
    const bool mixed = made > 0 && made < now.size();
    m_rows = now;
    if (mixed) {
        // Rows made now would be last in the Tab order: put their controls back between their
        // neighbours'.
        RBTabOrder::placeAfter(m_tabAnchor, QList<QWidget *>(m_rows.cbegin(), m_rows.cend()));
    }
    return made;
}

GuestsRowView *GuestsTable::row(const QString &id) const
{
    for (GuestsRowView *view : m_rows) {
        if (view->request().id == id)
            return view;
    }
    return nullptr;
}

// --- Row -----------------------------------------------------------------------------------

GuestsRowView::GuestsRowView(const GuestsRow &r, const GuestsDayData &d, GuestsTable::AskDelete askDelete, QWidget *parent)
    : QWidget(parent), m_r(r), m_manager(d.manager), m_busy(model().busyRow() == r.id), m_askDelete(std::move(askDelete))
{
    setObjectName(QStringLiteral("guestRow"));
    const bool rejected = r.status == QLatin1String("rejected");
    auto *line = RBBox::row(this, 12, {16, 10, 16, 10});

    // Information. The layouts are in the row and the parts made in it before they go in:
    // parts made on their own and put into a layout not in the row yet were each moved into
    // the row once more as that layout went in.
    auto *info = new QVBoxLayout;
    info->setSpacing(2);
    line->addLayout(info, 1);
    auto *nameLine = new QHBoxLayout;
    nameLine->setSpacing(6);
    info->addLayout(nameLine);
    QFont nameFont = Fs::system(Fs::scaled(13), QFont::Medium);
    nameFont.setStrikeOut(rejected);
    // The name and the requester wrap: in a narrow column the row's figures and buttons keep
    // their width, and a long name would otherwise push them past the column's edge.
    QLabel *name = DayUi::label(r.displayName(), nameFont, DayUi::Tone::Primary, true, false, this);
    name->setObjectName(QStringLiteral("name"));
    name->setToolTip(r.displayName());
    nameLine->addWidget(name);
    if (r.plus >= 1) {
        QFont plusFont = Fs::system(Fs::round(12 * scale()), QFont::DemiBold);
        QLabel *plus = DayUi::label(QStringLiteral("+%1").arg(r.plus), plusFont, DayUi::Tone::Secondary, false, false, this);
        plus->setObjectName(QStringLiteral("plus"));
        plus->setToolTip(L10n::t("Tickets") + QStringLiteral(": ") + QString::number(r.quantity));
        nameLine->addWidget(plus);
    }
    nameLine->addStretch(1);
    const QString detail = GuestsFormat::detailLine(r);
    if (!detail.isEmpty()) {
        QLabel *detailLabel = DayUi::label(detail, Fs::callout(), DayUi::Tone::Secondary, true, false, this);
        detailLabel->setObjectName(QStringLiteral("detail"));
        info->addWidget(detailLabel);
    }
    if (r.requestedName && !r.requestedName->isEmpty())
        info->addWidget(DayUi::label(GuestsFormat::requestedText(*r.requestedName, r.mine), Fs::caption(),
                                     DayUi::Tone::Secondary, true, false, this));
    line->addSpacing(8);

    // Status. The table is built again when the busy request changes: only a busy row has a
    // spinner.
    const GuestsFormat::Pill pill = GuestsFormat::statusPill(r);
    m_pill = new RBPill(pill.text, RBTone(RBTone::Kind(pill.tone)), pill.icon, RBPill::Style::Soft, this);
    const bool busy = isBusy();
    if (busy)
        line->addWidget(new RBProgressSpinner(RBControlSize::Small, this));
    line->addWidget(m_pill);

    // Actions.
    auto *actions = new RBActionRow(8, this);
    m_actions = actions;
    auto button = [&](const QString &title, const QString &symbol, std::function<void()> action) {
        auto *b = new QPushButton(title, actions);
        if (!symbol.isEmpty())
            b->setIcon(RBSymbol::icon(symbol));
        RBSecondaryButtonStyle::shared()->apply(b);
        connect(b, &QPushButton::clicked, this, std::move(action));
        actions->addWidget(b);
    };
    const GuestsRow row = r;
    if (m_manager) {
        if (r.status == QLatin1String("pending")) {
            button(L10n::t("Approve"), QStringLiteral("checkmark"), [row] { act(row, "approve"); });
            button(L10n::t("Decline"), {}, [row] { act(row, "decline"); });
        } else if (r.status == QLatin1String("approved")) {
            if (r.checkedIn)
                button(L10n::t("Undo check-in"), {}, [row] { toggle(row); });
            else
                button(L10n::t("Check in"), QStringLiteral("checkmark.circle"), [row] { toggle(row); });
        } else {
            button(L10n::t("Undo"), {}, [row] { act(row, "reopen"); });
        }
    }
    auto icon = [&](const QString &symbol, const QString &help, std::function<void()> action, bool danger) {
        auto *b = new QToolButton(actions);
        b->setIcon(danger ? RBSymbol::icon(symbol, RB::danger()) : RBSymbol::icon(symbol));
        b->setToolTip(help);
        b->setAccessibleName(help);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, std::move(action));
        actions->addWidget(b);
    };
    if (r.canEdit)
        icon(QStringLiteral("pencil"), L10n::t("Edit"), [row] { model().setSheet(GuestsSheet::edit(row)); }, false);
    else if (r.canDelete)
        icon(QStringLiteral("trash"), L10n::t("Delete"), [this, row] { m_askDelete(row); }, true);
    // Every row has the same actions: readers hear whose request each acts on.
    RBAccessible::nameAfter(actions, r.displayName());
    actions->setEnabled(!busy);
    // In a narrow column the buttons wrap onto lines of their own rather than push the row
    // past the column's edge.
    QSizePolicy wraps = actions->sizePolicy();
    wraps.setHorizontalPolicy(QSizePolicy::Preferred);
    actions->setSizePolicy(wraps);
    line->addWidget(actions);

    if (rejected)
        RBWidgets::setOpacity(this, 0.55);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        RBContextMenu::popUp(createMenu(this), mapToGlobal(at));
    });
}

bool GuestsRowView::isBusy() const
{
    return model().busyRow() == m_r.id;
}

QString GuestsRowView::pillText() const
{
    return m_pill->text();
}

QStringList GuestsRowView::actionTitles() const
{
    QStringList titles;
    for (QAbstractButton *b : m_actions->findChildren<QAbstractButton *>())
        titles.append(b->text().isEmpty() ? b->toolTip() : b->text());
    return titles;
}

QMenu *GuestsRowView::createMenu(QWidget *parent)
{
    QMenu *menu = RBContextMenu::make(parent);
    const GuestsRow row = m_r;
    const QString &status = m_r.status;
    // The entries act on the request by its record: the model's, not this row's, which a reload
    // may rebuild before they run.
    const QObject *records = &GuestsModel::shared();
    if (m_manager) {
        if (status != QLatin1String("approved"))
            RBContextMenu::add(menu, L10n::t("Approve"), records, [row] { act(row, "approve"); });
        if (status != QLatin1String("rejected"))
            RBContextMenu::add(menu, L10n::t("Decline"), records, [row] { act(row, "decline"); });
        if (status != QLatin1String("pending"))
            RBContextMenu::add(menu, L10n::t("Back to waiting"), records, [row] { act(row, "reopen"); });
        if (status == QLatin1String("approved"))
            RBContextMenu::add(menu, m_r.checkedIn ? L10n::t("Undo check-in") : L10n::t("Check in"), records, [row] { toggle(row); });
        menu->addSeparator();
    }
    if (m_r.canEdit)
        RBContextMenu::add(menu, L10n::t("Edit"), records, [row] { GuestsModel::shared().setSheet(GuestsSheet::edit(row)); });
    if (m_r.email && !m_r.email->isEmpty()) {
        const QString email = *m_r.email;
        RBContextMenu::add(menu, L10n::t("Copy email"), records, [email] { RBHoverRowModifier::copyToClipboard(email); });
    }
    if (m_r.canDelete) {
        menu->addSeparator();
        RBContextMenu::add(menu, L10n::t("Delete"), this, [this, row] { m_askDelete(row); });
    }
    return menu;
}

void GuestsRowView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_r.canEdit)
        model().setSheet(GuestsSheet::edit(m_r));
    event->accept();
}
