/*
 * Draws the door check-in from the shared GuestsModel and sends typing, clicks and key presses
 * back to it. The view does not change its rows on input: the model's signals lead to
 * refreshHeader and refreshRows, which read the new state. refreshRows compares a text key of the
 * drawn list with the current one and either rebuilds the rows or only moves the highlight. Row
 * numbers here and the model's highlight both count in the order of checkRows(), which ties
 * clicks, arrow keys and scrolling together.
 */
#include "guests/views/GuestsCheckInView.h"

#include "core/L10n.h"
#include "design/DayUi.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBEmptyState.h"
#include "design/RBPill.h"
#include "design/RBProgressSpinner.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSymbolView.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "guests/GuestsFormat.h"
#include "guests/GuestsModel.h"
#include "design/RBDivider.h"
#include "guests/GuestsText.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

namespace {

GuestsModel &model()
{
    return GuestsModel::shared();
}

// The search box: a frame that outlines itself in the accent colour while its field has focus.
class SearchBox : public QWidget {
public:
    // Focus events go to the field and not to this frame, so the frame has to watch the field to
    // know when its outline changes.
    explicit SearchBox(QLineEdit *field) : m_field(field) { field->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            update();
        // The event is passed on unhandled, so the field still gets its own focus handling.
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool focused = m_field->hasFocus();
        const qreal w = focused ? 1.5 : 1;
        // A pen draws half its width on each side of the path. Moving the path in by that half,
        // 0.75 for the focused width of 1.5, keeps the whole outline inside the widget.
        const QRectF r = QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2);
        p.setBrush(QColor(RB::textBackground()));
        p.setPen(QPen(focused ? QColor(RB::accent()) : QColor(RB::stroke()), w));
        p.drawRoundedRect(r, 8, 8);
    }

private:
    QLineEdit *m_field;
};

} // namespace

GuestsCheckInView::GuestsCheckInView(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("guestsCheckIn"));
    setAutoFillBackground(true);
    m_monitor = new GuestsKeyMonitor(this);
    auto *column = RBBox::column(this, 0);

    auto *header = new QWidget;
    auto *head = RBBox::column(header, 12, {20, 20, 20, 20});
    auto *top = new QHBoxLayout;
    top->setSpacing(16);
    auto *title = new QVBoxLayout;
    title->setSpacing(2);
    title->addWidget(DayUi::label(L10n::t("Check-in"), Fs::weighted(Fs::caption(), QFont::DemiBold), DayUi::Tone::Secondary));
    m_day = DayUi::label(QString(), Fs::title3(), DayUi::Tone::Primary, true);
    title->addWidget(m_day);
    top->addLayout(title, 1);
    top->addSpacing(8);
    auto *count = new QVBoxLayout;
    count->setSpacing(0);
    QFont counterFont = Fs::system(Fs::scaled(26, 30), QFont::Bold);
    m_counter = DayUi::label(QString(), counterFont);
    RBWidgets::setForeground(m_counter, RB::accent());
    m_counter->setAlignment(Qt::AlignRight);
    count->addWidget(m_counter, 0, Qt::AlignRight);
    count->addWidget(DayUi::label(L10n::t("Tickets checked in"), Fs::caption(), DayUi::Tone::Secondary), 0, Qt::AlignRight);
    top->addLayout(count);
    auto *done = new QPushButton(L10n::t("Done"));
    done->setObjectName(QStringLiteral("done"));
    RBSecondaryButtonStyle::shared()->apply(done);
    done->setToolTip(L10n::t("Leave check-in mode") + QStringLiteral(" (") + QKeySequence(Qt::Key_Escape).toString(QKeySequence::NativeText) + QLatin1Char(')'));
    // Only the model's mode is changed here; the view neither hides nor closes itself.
    connect(done, &QPushButton::clicked, this, [] { model().setCheckInMode(false); });
    top->addWidget(done, 0, Qt::AlignVCenter);
    head->addLayout(top);

    m_search = new QLineEdit;
    m_search->setFrame(false);
    m_search->setPlaceholderText(L10n::t("Type a name …"));
    m_search->setAccessibleName(L10n::t("Search guests"));
    m_search->setFont(Fs::weighted(Fs::title3(), QFont::Normal));
    m_search->setText(model().checkSearch());
    // SearchBox paints the fill and the outline, so the field on top stays without either.
    m_search->setStyleSheet(QStringLiteral("background: transparent;"));
    auto *box = new SearchBox(m_search);
    auto *boxRow = RBBox::row(box, 8, {10, 10, 10, 10});
    auto *glass = new RBSymbolView(QStringLiteral("magnifyingglass"));
    glass->setColor(RB::secondaryLabel());
    boxRow->addWidget(glass);
    boxRow->addWidget(m_search, 1);
    m_clear = new QToolButton;
    m_clear->setIcon(RBSymbol::icon(QStringLiteral("xmark.circle.fill"), RB::secondaryLabel()));
    m_clear->setAutoRaise(true);
    m_clear->setToolTip(L10n::t("Clear search"));
    m_clear->setAccessibleName(L10n::t("Clear search"));
    // A click on the button must not take the keyboard from the search field, or typing the next
    // name would go nowhere.
    m_clear->setFocusPolicy(Qt::NoFocus);
    // The field is not emptied here: the model's checkInChanged brings the empty text back to it.
    connect(m_clear, &QToolButton::clicked, this, [] { model().setCheckSearch(QString()); });
    boxRow->addWidget(m_clear);
    // textEdited reports only the user's typing. With textChanged, the setText calls in this
    // constructor would be sent to the model as if they were new searches.
    connect(m_search, &QLineEdit::textEdited, this, [](const QString &text) { model().setCheckSearch(text); });
    head->addWidget(box);
    head->addWidget(DayUi::label(L10n::t("↑ ↓ choose · Return checks in or undoes · Esc clears the search"), Fs::caption(),
                                 DayUi::Tone::Secondary));
    column->addWidget(header);
    column->addWidget(new RBDivider);

    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *listHost = new QWidget;
    m_list = RBBox::column(listHost, 0);
    m_scroll->setWidget(listHost);
    column->addWidget(m_scroll, 1);

    connect(&model(), &GuestsModel::detailChanged, this, [this] {
        refreshHeader();
        refreshRows();
    });
    connect(&model(), &GuestsModel::checkInChanged, this, [this] {
        // While the user types, the field already holds the model's text. Setting it again would
        // throw the cursor to the end in the middle of an edit.
        if (m_search->text() != model().checkSearch())
            m_search->setText(model().checkSearch());
        refreshRows();
    });
    // The busy request is part of the key in refreshRows, so its spinner appears and goes through
    // a rebuild of the rows.
    connect(&model(), &GuestsModel::busyRowChanged, this, &GuestsCheckInView::refreshRows);
    // The signals report later changes only; what the model already holds has to be drawn once
    // here.
    refreshHeader();
    refreshRows();
}

void GuestsCheckInView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_search->setFocus();
    // The handler's result tells the monitor whether the model used the key. It runs only while
    // the view is shown, so hideEvent has to stop it.
    m_monitor->start(this, [](const GuestsKeyEvent &key) { return model().handleKey(key); });
}

void GuestsCheckInView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_monitor->stop(); // keys reach the rest of the application again
}

void GuestsCheckInView::refreshHeader()
{
    const std::optional<GuestsDayData> &d = model().detail();
    // Without a loaded show the last day and counter stay as they are, and a view just made keeps
    // them empty.
    if (!d)
        return;
    QString day = GuestsText::longDay(d->date);
    const QString place = d->entry ? d->entry->line() : QString();
    if (!place.isEmpty())
        day += QStringLiteral(" · ") + place;
    m_day->setText(day);
    // Both numbers count tickets, not requests: one guest with two companions moves the first by
    // 3, as in "12 / 80" to "15 / 80".
    m_counter->setText(QStringLiteral("%1 / %2").arg(d->summary.checkedIn).arg(d->summary.approved));
}

void GuestsCheckInView::refreshRows()
{
    m_clear->setVisible(!model().checkSearch().isEmpty());
    const QList<GuestsRow> rows = model().checkRows();
    // What the rows show: who, in which state, and whose request is being sent.
    QStringList parts{model().checkSearch(), model().busyRow().value_or(QString())};
    for (const GuestsRow &row : rows)
        parts.append(row.id + (row.checkedIn ? QStringLiteral("+") : QStringLiteral("-")) + row.checkedInLocal.value_or(QString()));
    // With the search "an", r7 being sent and r9 arrived at 20:15, the key is
    // "an|r7|r7-|r9+20:15". Even with no search, no busy row and no guests it is "|", which
    // differs from the empty starting key, so the first call builds the list.
    const QString key = parts.join(QLatin1Char('|'));
    const int highlight = model().highlight();
    if (key == m_rowsKey) {
        if (highlight != m_highlighted) {
            // Both positions are checked because m_highlighted starts at -1 and the model's
            // highlight can be 0 while the list is empty.
            if (m_highlighted >= 0 && m_highlighted < m_rows.size())
                m_rows.at(m_highlighted)->setHighlighted(false);
            if (highlight >= 0 && highlight < m_rows.size())
                m_rows.at(highlight)->setHighlighted(true);
            m_highlighted = highlight;
            followHighlight();
        }
        // With the same key and the same highlight nothing is drawn or scrolled, so a list
        // scrolled by hand stays where it is.
        return;
    }
    m_rowsKey = key;
    m_highlighted = highlight;
    DayUi::clear(m_list);
    // These pointers belong to the list just cleared and must go with it, or a later highlight
    // move would reach old rows.
    m_rows.clear();
    m_empty = nullptr;
    if (rows.isEmpty()) {
        // An empty list has two readings: the search matches nobody, or no guest is approved yet.
        const bool searching = !model().checkSearch().isEmpty();
        m_empty = new RBEmptyState(searching ? QStringLiteral("magnifyingglass") : QStringLiteral("person.2"),
                                   searching ? L10n::t("Nobody found.") : L10n::t("No approved guests yet."), std::nullopt,
                                   std::nullopt, {}, true);
        m_empty->setContentsMargins(0, 24, 0, 24);
        m_list->addWidget(m_empty);
    }
    for (int i = 0; i < rows.size(); ++i) {
        // The row keeps its index i for clicks, so it has to match the position in checkRows().
        auto *row = new GuestsCheckRow(rows.at(i), i, i == highlight);
        m_rows.append(row);
        m_list->addWidget(row);
        m_list->addWidget(new RBDivider);
    }
    // The list fills at least the height of the scroll area; the stretch takes the spare space, so
    // a few rows stay together at the top.
    m_list->addStretch(1);
    followHighlight();
}

void GuestsCheckInView::followHighlight()
{
    const int at = model().highlight();
    if (at < 0 || at >= m_rows.size())
        return; // out of range: nothing to scroll to
    GuestsCheckRow *row = m_rows.at(at);
    // The scrolling runs later from the event loop, and another refresh may have replaced the rows
    // by then. The guarded pointers turn null when their widgets are deleted, and the call then
    // does nothing.
    QPointer<QScrollArea> scroll = m_scroll;
    QPointer<GuestsCheckRow> target = row;
    // Once the rows have their places: the highlighted one in the middle.
    QMetaObject::invokeMethod(this, [scroll, target] {
        // The margin asks for equal space above and below the row: a viewport of 600 and a row of
        // 60 give 270 on each side, which centres it. A row taller than the viewport would give a
        // negative margin, so 0 is the least.
        if (scroll && target)
            scroll->ensureWidgetVisible(target, 0, std::max(0, (scroll->viewport()->height() - target->height()) / 2));
    }, Qt::QueuedConnection);
}

// --- Row -----------------------------------------------------------------------------------

GuestsCheckRow::GuestsCheckRow(const GuestsRow &r, int position, bool highlighted, QWidget *parent)
    : QWidget(parent), m_r(r), m_position(position), m_highlighted(highlighted)
{
    setObjectName(QStringLiteral("checkRow"));
    setCursor(Qt::PointingHandCursor);
    auto *line = RBBox::row(this, 14, {20, 12, 20, 12});
    const int size = Fs::scaled(17, 20);
    auto *mark = new RBSymbolView(r.checkedIn ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"));
    mark->setSymbolSize(size);
    // The circle and the check mark get the same frame width, so the names line up whatever the
    // state.
    mark->setFrameWidth(Fs::round(size * 1.3));
    mark->setColor(r.checkedIn ? RB::accent() : RB::secondaryLabel());
    line->addWidget(mark);
    auto *text = new QVBoxLayout;
    text->setSpacing(2);
    auto *nameLine = new QHBoxLayout;
    nameLine->setSpacing(8);
    m_name = DayUi::label(r.displayName(), Fs::title3());
    nameLine->addWidget(m_name);
    // The pill counts the companions alone and its tooltip the tickets: plus 2 with quantity 3
    // shows "+2" and "Tickets: 3".
    if (r.plus >= 1) {
        auto *plus = new RBPill(QStringLiteral("+%1").arg(r.plus), RBTone::Neutral);
        plus->setToolTip(L10n::t("Tickets") + QStringLiteral(": ") + QString::number(r.quantity));
        nameLine->addWidget(plus);
    }
    nameLine->addStretch(1);
    text->addLayout(nameLine);
    const QString detail = GuestsFormat::detailLine(r);
    if (!detail.isEmpty())
        text->addWidget(DayUi::label(detail, Fs::callout(), DayUi::Tone::Secondary));
    line->addLayout(text, 1);
    line->addSpacing(8);
    // Without a busy row the optional is empty and equals no id, so no spinner is added.
    if (GuestsModel::shared().busyRow() == r.id)
        line->addWidget(new RBProgressSpinner);
    // Both are needed: a time left on a guest who is not checked in is not shown, and a check-in
    // without a time shows the mark alone.
    if (r.checkedIn && r.checkedInLocal) {
        QFont font = Fs::callout();
        QLabel *arrived = DayUi::label(L10n::t("Arrived") + QLatin1Char(' ') + *r.checkedInLocal, font);
        RBWidgets::setForeground(arrived, RB::accent());
        line->addWidget(arrived);
    }
    // The member is already set; this call is for the opacity, which depends on it.
    setHighlighted(highlighted);
}

void GuestsCheckRow::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    RBWidgets::setOpacity(this, drawnOpacity());
    update();
}

qreal GuestsCheckRow::drawnOpacity() const
{
    // Guests who have arrived step back at 0.6, except under the highlight, where the row Return
    // acts on has to be read clearly.
    return m_r.checkedIn && !m_highlighted ? 0.6 : 1.0;
}

QString GuestsCheckRow::nameText() const
{
    return m_name->text();
}

void GuestsCheckRow::mousePressEvent(QMouseEvent *event)
{
    // The base class ignores other buttons, so their presses travel on to the parent widget.
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // Both calls below can make the view rebuild its list and drop this row, so the request is
    // copied first and no member is used after them. The highlight moves first, so Return then
    // acts on the clicked guest; false says that the check-in has not been confirmed.
    const GuestsRow row = m_r;
    GuestsModel::shared().setHighlight(m_position);
    GuestsModel::shared().toggleCheckIn(row, false); // runs on by itself
}

void GuestsCheckRow::paintEvent(QPaintEvent *)
{
    // Only the highlight needs a background; the labels are child widgets and draw themselves over
    // it.
    if (!m_highlighted)
        return;
    QPainter p(this);
    p.fillRect(rect(), QColor(RB::accentSoft()));
}
