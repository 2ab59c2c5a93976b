/*
 * Draws one day as a row of four columns and sends the edits made in it. The constructor builds
 * the controls from a copy of the day that the row never changes, so a changed day needs a new
 * row. Edits from the type picker, the day-bar button and the menu end in write(), which makes the
 * row busy, awaits the request with its reloads, frees the row and emits settled. Place edits go
 * out through the open callback instead. The Part values name the focused control, so that focus
 * can survive a busy spell or move to a replacement row.
 */
#include "plan/views/PlanRoutingRow.h"

#include "core/AppStore.h"
#include "core/TourScope.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBHoverRowModifier.h"
#include "design/RBRowSelection.h"
#include "design/RBSymbol.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"
#include "plan/PlanRoutingWrites.h"
#include "plan/views/PlanBareButton.h"
#include "design/RBLineLabel.h"
#include "design/RBText.h"
#include "design/RBContextMenu.h"
#include "plan/views/PlanRoutingChipPicker.h"
#include "plan/views/PlanRoutingWhere.h"

#include <QtCore/QDateTime>
#include <QtCore/QPointer>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// The colour of the day-bar mark: secondary while the service chooses, the label's colour for a
// choice made by hand, faded for a day left out of the bar.
QColor barMarkColor(bool hidden, bool manual)
{
    // Left out wins over chosen by hand: a hidden manual day is secondary too. The 0.6 below
    // multiplies the colour's own alpha, so 0.5 becomes 0.3.
    QColor color = hidden || !manual ? QColor(RB::secondaryLabel()) : QColor(RB::label());
    if (hidden)
        color.setAlphaF(color.alphaF() * 0.6);
    return color;
}

// A choice made by hand draws the mark heavier: the symbol set has one weight, so the stroke is
// doubled half a point to the side, in the mark's own colour.
void paintHeavyStroke(QPainter &painter, const QWidget *on, const QString &name, int size, const QColor &color)
{
    // Centred by whole-number division, then moved half a point: a 13 mark in a 21 wide button
    // starts at 4.5. The pixmap is made in device pixels and its full rect is the source, so it
    // fills this logical rect at each screen scale.
    const QRectF r((on->width() - size) / 2 + 0.5, (on->height() - size) / 2, size, size);
    const QPixmap mark = RBSymbol::pixmap(name, size, color, on->devicePixelRatioF());
    painter.drawPixmap(r, mark, QRectF(mark.rect()));
}

// The day-bar mark of a reader's row.
class BarMark : public RBSymbolView {
public:
    BarMark(const QString &name, bool heavy) : RBSymbolView(name), m_heavy(heavy) { setProperty("heavy", heavy); }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        RBSymbolView::paintEvent(event);
        if (!m_heavy || name().isEmpty())
            return;
        QPainter painter(this);
        paintHeavyStroke(painter, this, name(), symbolSize(), color());
    }

private:
    bool m_heavy;
};

// The day-bar button of an editor's row, which draws its mark in its middle as the reader's mark
// draws itself (dimmed while the button is disabled, in the selection's text colour in a
// selected row), 4 from each side: one widget instead of a button with a mark in it.
class BarButton : public PlanBareButton {
public:
    BarButton(const QString &name, int size, bool hidden, bool manual, QWidget *parent)
        : PlanBareButton(QString(), Qt::AlignHCenter, parent), m_name(name), m_size(size), m_hidden(hidden),
          m_manual(manual)
    {
        setProperty("heavy", manual);
        setFixedSize(size + 8, size + 8);
    }

    QRect markRect() const { return QRect((width() - m_size) / 2, (height() - m_size) / 2, m_size, m_size); }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        PlanBareButton::paintEvent(event);
        if (m_size <= 0)
            return;
        QPainter painter(this);
        const QColor color = barMarkColor(m_hidden, m_manual);
        QColor shown = RBRowSelection::textColour(this, color);
        if (!isEnabled())
            shown.setAlphaF(shown.alphaF() * 0.45f);
        painter.drawPixmap(markRect(), RBSymbol::pixmap(m_name, m_size, shown, devicePixelRatioF()));
        if (m_manual)
            paintHeavyStroke(painter, this, m_name, m_size, color);
    }

private:
    QString m_name;
    int m_size;
    bool m_hidden;
    bool m_manual;
};

} // namespace

namespace PlanRoutingColumns {
// Functions rather than constants, so each call takes the current scale. A row fixes its widths
// when it is made, and header and rows line up only if both were made at the same scale.
int date() { return Fs::scaled(100); }
int type() { return Fs::scaled(118); }
int bar() { return Fs::scaled(88); }
} // namespace PlanRoutingColumns

// The open parameter has been moved from, so the body uses m_open. Several control pointers have
// no default value and are first set in here, so nothing may read them earlier.
PlanRoutingRow::PlanRoutingRow(AppStore &store, const PlanDay &day, const QStringList &types, bool canEdit,
                               std::function<void(const PlanRoutingSheet &)> open, QWidget *parent)
    : QWidget(parent), m_store(store), m_day(day), m_types(types), m_canEdit(canEdit), m_open(std::move(open))
{
    setObjectName(QStringLiteral("routingRow-") + day.date);
    new RBHoverRowModifier(this, QString());
    const bool today = isToday();
    // Kept from construction so that the font, the colour and the tint in paintEvent() agree;
    // isToday() asks the clock again and can differ after midnight.
    m_today = today;
    const bool cancelled = day.status == QLatin1String("cancelled");
    const bool hidden = day.hidden.value_or(false);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(PlanRoutingColumns::spacing);

    // Date.
    m_date = new PlanBareButton(DayFormat::shortText(day.date), Qt::AlignLeft, this);
    m_date->setAutoDefault(false);
    m_date->setCursor(Qt::PointingHandCursor);
    QFont dateFont = Fs::system(Fs::scaled(13), today ? QFont::Bold : QFont::DemiBold);
    dateFont.setStrikeOut(cancelled);
    m_date->setFont(dateFont);
    RBWidgets::setForeground(m_date, today ? RB::accent() : hidden ? RB::secondaryLabel() : RB::label());
    m_date->setToolTip(today ? L10n::t("Today") + QStringLiteral(" \u2013 ") + L10n::t("Open this day") : L10n::t("Open this day"));
    m_date->setFixedWidth(PlanRoutingColumns::date());
    connect(m_date, &QPushButton::clicked, this, &PlanRoutingRow::goToDay);
    row->addWidget(m_date, 0, Qt::AlignTop);

    // Day type and status: a column of the row's layout, as wide as the header's title.
    auto *typeColumn = new QVBoxLayout;
    typeColumn->setContentsMargins(0, 0, 0, 0);
    typeColumn->setSpacing(2);
    // The picker's callback reaches the row through a guarded pointer, which turns null when the
    // row is deleted.
    QPointer<PlanRoutingRow> self = this;
    m_picker = new PlanTypeChipPicker(day.type, types, canEdit, false, [self](const QString &type) {
        if (self)
            self->setType(type);
    }, this);
    m_picker->setFixedWidth(PlanRoutingColumns::type());
    typeColumn->addWidget(m_picker);
    if (const std::optional<QString> status = planStatusLine(day)) {
        m_status = new RBLineLabel(*status, this);
        m_status->setFont(Fs::system(Fs::scaled(10), QFont::DemiBold));
        RBWidgets::setForeground(m_status, cancelled ? RB::danger() : RB::warning());
        m_status->setMaximumWidth(PlanRoutingColumns::type());
        typeColumn->addWidget(m_status);
    }
    typeColumn->addStretch(1);
    row->addLayout(typeColumn);

    // Where.
    m_where = new PlanRoutingWhere(day, canEdit, m_open, this);
    row->addWidget(m_where, 1, Qt::AlignTop);

    // Day bar.
    const QString markName = hidden ? QStringLiteral("minus") : QStringLiteral("checkmark");
    // Having a value is what counts as chosen by hand, whatever the value is.
    const bool manual = day.manual.has_value();
    // The column's margins centre the mark (or its button) in the header's width.
    auto *bar = new QHBoxLayout;
    QWidget *barPart = nullptr;
    if (canEdit) {
        auto *button = new BarButton(markName, Fs::scaled(13), hidden, manual, this);
        m_barButton = button;
        m_barButton->setAutoDefault(false);
        m_barButton->setCursor(Qt::PointingHandCursor);
        m_barButton->setAccessibleName(L10n::t(hidden ? "Show in the day bar" : "Hide from the day bar"));
        m_barButton->setToolTip(barHelp());
        // hidden doubles as the new visibility: a hidden day sends true and comes back, a shown
        // one sends false.
        connect(m_barButton, &QPushButton::clicked, this, [this, hidden] { setDayBarVisible(hidden); });
        barPart = m_barButton;
    } else {
        auto *mark = new BarMark(markName, manual);
        mark->setSymbolSize(Fs::scaled(13));
        mark->setColorSource([hidden, manual] { return barMarkColor(hidden, manual); });
        mark->setParent(this);
        mark->setToolTip(barHelp());
        // Fixing the size also resizes the widget at once; its width is read below, before the
        // layout has run.
        mark->setFixedSize(mark->sizeHint());
        barPart = mark;
    }
    m_barMark = barPart;
    // The odd point goes right: a column of 88 and a button of 21 leave 67, split 33 and 34. The
    // floor at 0 keeps the margins from going negative when the part is wider than the column.
    const int barSpare = std::max(0, PlanRoutingColumns::bar() - barPart->width());
    bar->setContentsMargins(barSpare / 2, 0, barSpare - barSpare / 2, 0);
    bar->addWidget(barPart, 0, Qt::AlignTop);
    row->addLayout(bar);

    // Every day's row has the same controls: readers hear which day each is for.
    const QString dayName = DayFormat::shortText(day.date);
    RBAccessible::nameAfter(m_picker, dayName);
    RBAccessible::nameAfter(m_where, dayName);
    if (m_barButton)
        m_barButton->setAccessibleName(m_barButton->accessibleName() + u' ' + dayName);
    // Read as a row of the routing table: the day, then a cell for each column.
    RBAccessible::setRow(this, [this] {
        QStringList type{L10n::t(m_day.type.value_or(QStringLiteral("TBD")))};
        if (const std::optional<QString> status = planStatusLine(m_day))
            type << *status;
        // Empty strings are skipped like missing ones: a place Arena with city Bremen reads
        // "Arena, Bremen", with an empty city just "Arena".
        QStringList where;
        for (const std::optional<QString> &part : {m_day.place, m_day.city}) {
            if (part && !part->isEmpty())
                where << *part;
        }
        if (where.isEmpty())
            where << L10n::t("No place yet");
        const bool hidden = m_day.hidden.value_or(false);
        return RBAccessible::Row{DayFormat::shortText(m_day.date),
                                 {type.join(QStringLiteral(", ")), where.join(QStringLiteral(", ")),
                                  L10n::t(hidden ? "Hidden from the day bar" : "Shown in the day bar")}};
    });

    if (cancelled) {
        // The parts are faded one by one, so the tint the row paints behind them for today keeps
        // its strength. m_status is null for a day without a status line.
        for (QWidget *part : {static_cast<QWidget *>(m_date), static_cast<QWidget *>(m_picker), static_cast<QWidget *>(m_status),
                              static_cast<QWidget *>(m_where), barPart}) {
            if (part)
                RBWidgets::setOpacity(part, 0.55);
        }
    }
}

bool PlanRoutingRow::isToday() const
{
    return m_day.date == DayFormat::todayISO();
}

QRect PlanRoutingRow::barMarkRect() const
{
    // An editor's mark is a rect inside the button, so the button's position is added: a button at
    // 600, 8 with a 13 mark gives 604, 12. A reader's mark is a child widget whose geometry is
    // already in the row's coordinates.
    if (const auto *button = dynamic_cast<const BarButton *>(m_barMark))
        return button->markRect().translated(button->pos());
    return m_barMark->geometry();
}

QString PlanRoutingRow::barHelp() const
{
    return planBarHelp(m_day, m_canEdit);
}

void PlanRoutingRow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (m_today) {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(RB::accentSoft()));
    }
}

void PlanRoutingRow::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
    goToDay();
}

void PlanRoutingRow::contextMenuEvent(QContextMenuEvent *event)
{
    RBContextMenu::popUp(menu(this), event->globalPos());
}

QMenu *PlanRoutingRow::menu(QWidget *parent)
{
    QMenu *popup = RBContextMenu::make(parent);
    // The actions reach the row through a guarded pointer, since the menu can belong to another
    // parent and outlive it.
    QPointer<PlanRoutingRow> self = this;
    RBContextMenu::add(popup, L10n::t("Open this day"), this, [self] {
        if (self)
            self->goToDay();
    });
    if (!m_canEdit)
        return popup;
    const QString date = m_day.date;
    RBContextMenu::add(popup, L10n::t(m_day.place ? "Edit place…" : "Add place…"), this, [self, date] {
        if (self && self->m_open)
            self->m_open(PlanRoutingSheet{date});
    });
    QMenu *types = RBContextMenu::addMenu(popup, L10n::t("Day type"));
    for (const QString &type : std::as_const(m_types)) {
        QAction *action = RBContextMenu::add(types, L10n::t(type), this, [self, type] {
            if (self)
                self->setType(type);
        });
        if (m_day.type == type)
            action->setIcon(RBSymbol::icon(QStringLiteral("checkmark")));
    }
    popup->addSeparator();
    const bool hidden = m_day.hidden.value_or(false);
    RBContextMenu::add(popup, L10n::t(hidden ? "Show in the day bar" : "Hide from the day bar"), this, [self, hidden] {
        if (self)
            self->setDayBarVisible(hidden);
    });
    return popup;
}

void PlanRoutingRow::goToDay()
{
    m_store.setAppArea(std::nullopt);
    m_store.setSection(TourSection::days);
    m_store.setSelectedDate(m_day.date);
}

// The focused part is read before the controls are disabled, as disabling a focused one moves the
// focus. A second call while busy keeps the stored part, because focusedPart() returns it when the
// row itself has the focus.
void PlanRoutingRow::setBusy(bool busy)
{
    if (busy) {
        // A disabled control hands its focus on down the page: the row holds it meanwhile and
        // gives it back to the same control.
        m_focusWhileBusy = focusedPart();
        if (m_focusWhileBusy != Part::None)
            setFocus(Qt::OtherFocusReason);
    }
    m_busy = busy;
    m_picker->setBusy(busy);
    if (m_barButton)
        m_barButton->setEnabled(!busy);
    if (!busy) {
        // The controls are enabled again by now, as a disabled one can't take the focus. If the
        // user moved on during the write, the row no longer has the focus and leaves it where it
        // is.
        if (hasFocus())
            focusPart(m_focusWhileBusy);
        m_focusWhileBusy = Part::None;
    }
}

// A QCoro task starts at once and runs on when the returned Task is dropped, as the callers here
// do. The string is taken by value because a reference could dangle once the coroutine is
// suspended.
QCoro::Task<> PlanRoutingRow::setType(QString type)
{
    if (m_day.type && *m_day.type == type)
        co_return;
    QJsonObject body;
    body.insert(QStringLiteral("type"), type);
    co_await write(QStringLiteral("type"), body);
}

// Unlike setType() this has no check for an unchanged value: each call is a request.
QCoro::Task<> PlanRoutingRow::setDayBarVisible(bool visible)
{
    QJsonObject body;
    body.insert(QStringLiteral("visible"), visible);
    co_await write(QStringLiteral("visible"), body);
}

QCoro::Task<> PlanRoutingRow::write(QString what, QJsonObject body)
{
    // The row may be deleted during the wait, so after the co_await only self is used, and a
    // deleted row ends without settled. The result isn't looked at: a send that returns after a
    // failure frees the row the same way.
    QPointer<PlanRoutingRow> self = this;
    setBusy(true);
    co_await PlanRoutingWrites::sendReporting(TourScope(m_store), PlanRoutingWrites::dayPath(m_day.date, what), body);
    if (!self)
        co_return;
    // Usable again only now that the overview, the day list and the open day have reloaded.
    self->setBusy(false);
    // Comes last, with the row no longer busy: nothing after it touches the row, whatever a
    // listener does with it.
    emit self->settled();
}

PlanRoutingRow::Part PlanRoutingRow::focusedPart() const
{
    const QWidget *focus = QApplication::focusWidget();
    // The row itself holds the focus during a write; the answer is then the control that will get
    // it back, so a replacement row can be given the same place.
    if (focus == this)
        return m_focusWhileBusy;
    if (!focus || !isAncestorOf(focus))
        return Part::None;
    // A part may hold the focus in a child, so ancestors count; a reader's null bar button never
    // matches.
    auto within = [focus](const QWidget *part) { return part && (part == focus || part->isAncestorOf(focus)); };
    if (within(m_date))
        return Part::Date;
    if (within(m_picker))
        return Part::Type;
    if (within(m_where))
        return Part::Where;
    if (within(m_barButton))
        return Part::Bar;
    return Part::None;
}

void PlanRoutingRow::focusPart(Part part)
{
    QWidget *target = nullptr;
    switch (part) {
    case Part::None: return;
    case Part::Date: target = m_date; break;
    case Part::Type: target = m_picker; break;
    case Part::Where: target = m_where; break;
    case Part::Bar: target = m_barButton; break;
    }
    if (!target)
        return;
    // A part that doesn't take Tab focus itself passes it to the first child that does.
    // isVisibleTo() asks only about hiding up to the part, so it also works in a new row not yet
    // on screen, where isVisible() would be false. With no such child the focus stays where it
    // was.
    if (!(target->focusPolicy() & Qt::TabFocus)) {
        const QList<QWidget *> inside = target->findChildren<QWidget *>();
        const auto first = std::find_if(inside.begin(), inside.end(), [target](QWidget *w) {
            return w->isVisibleTo(target) && (w->focusPolicy() & Qt::TabFocus);
        });
        if (first == inside.end())
            return;
        target = *first;
    }
    target->setFocus(Qt::OtherFocusReason);
}
