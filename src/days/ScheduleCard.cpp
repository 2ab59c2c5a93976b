#include "days/ScheduleCard.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "core/Text.h"
#include "days/DayActions.h"
#include "design/DayUi.h"
#include "days/EventRow.h"
#include "design/RBBox.h"
#include "design/RBListKeys.h"
#include "design/RBTabOrder.h"
#include "design/RBWidgets.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBCard.h"
#include "design/RBInlineMessage.h"
#include "design/RBMenuButton.h"
#include "design/RBProgressSpinner.h"
#include "design/RBSymbol.h"
#include "design/RBText.h"
#include "design/RBContextMenu.h"

#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

ScheduleCard::ScheduleCard(AppStore &store, Open open, QWidget *parent)
    : QWidget(parent), m_store(store), m_open(std::move(open))
{
    auto *content = new QWidget;
    auto *column = RBBox::column(content, 8);
    auto *eventsBox = new QWidget;
    RBAccessible::setList(eventsBox);
    m_events = RBBox::column(eventsBox, 0);
    column->addWidget(eventsBox);

    m_quickBox = new QWidget;
    auto *quick = RBBox::column(m_quickBox, 2, {0, 4, 0, 0});
    auto *fieldRow = new QHBoxLayout;
    fieldRow->setSpacing(8);
    m_quick = new QLineEdit;
    m_quick->setPlaceholderText(L10n::t("Add to schedule, e.g. “Soundcheck 15:00”"));
    m_quick->setAccessibleName(m_quick->placeholderText());
    m_quick->setClearButtonEnabled(false);
    fieldRow->addWidget(m_quick, 1);
    m_spinner = new RBProgressSpinner(RBControlSize::Small);
    m_spinner->hide();
    fieldRow->addWidget(m_spinner);
    quick->addLayout(fieldRow);
    quick->addWidget(DayUi::label(L10n::t("Return adds it. Click an item to edit times and details."), Fs::caption(),
                                  DayUi::Tone::Secondary, true));
    column->addWidget(m_quickBox);
    m_errorLine = new RBInlineMessage(QString(), RBTone::Danger);
    m_errorLine->hide();
    column->addWidget(m_errorLine);
    connect(m_quick, &QLineEdit::returnPressed, this, [this] { add(); });

    m_menuButton = DayUi::symbolButton(QStringLiteral("ellipsis"), L10n::t("More schedule actions"));
    RBMenuButton::setUp(m_menuButton);
    auto *menu = new QMenu(m_menuButton);
    menu->addAction(RBSymbol::icon(QStringLiteral("square.and.pencil")), L10n::t("Item with details…"), this,
                    [this] { m_open(DaySheet::newEvent(QString())); });
    menu->addAction(RBSymbol::icon(QStringLiteral("square.on.square")), RBText::literal(L10n::t("Templates & copy days…")), this,
                    [this] { m_open(DaySheet::tools()); });
    m_menuButton->setMenu(menu);

    m_card = new RBCard(L10n::t("Schedule"), QStringLiteral("clock"), 16, content, m_menuButton, this);
    auto *layout = RBBox::column(this);
    layout->addWidget(m_card);
}

QMenu *ScheduleCard::rowMenu(const DayDetail::Event &event, QWidget *parent)
{
    QMenu *menu = RBContextMenu::make(parent);
    const bool mayEdit = m_store.can(QStringLiteral("schedule"));
    const QString id = event.id;
    RBContextMenu::add(menu, mayEdit ? L10n::t("Edit") : L10n::t("Open"), this, [this, id] { m_open(DaySheet::editEvent(id)); });
    if (mayEdit) {
        // No confirmation: the store reports a failure, and the reload removes the row.
        RBContextMenu::add(menu, L10n::t("Delete"), this, [this, id] { DayActions::deleteEvent(m_store, id); });
    }
    return menu;
}

void ScheduleCard::setDay(const DayDetail &day)
{
    const QList<DayDetail::Event> events = day.events.value_or(QList<DayDetail::Event>());
    const std::optional<Tour> tour = m_store.selectedTour();
    const std::optional<QString> artist = tour ? tour->artist : std::nullopt;
    // The rows are kept and shown again with the new items: building hundreds of rows anew is
    // most of the cost of showing a long day. Rows a shorter day does not need wait hidden for
    // the next long one.
    if (m_nothing) {
        m_events->removeWidget(m_nothing);
        RBWidgets::retire(m_nothing);
        m_nothing = nullptr;
    }
    // Rows shown or hidden by the dozen are changed out of sight and the list shown again at
    // once: a visible list would lay out and polish every row on its own.
    qsizetype shown = 0;
    for (EventRow *row : std::as_const(m_rows))
        shown += row->isHidden() ? 0 : 1;
    QWidget *box = m_events->parentWidget();
    const bool batch = box->isVisible() && std::abs(shown - events.size()) > 8;
    if (batch)
        box->hide();
    for (qsizetype i = events.size(); i < m_rows.size(); ++i)
        m_rows[i]->hide();
    if (events.isEmpty()) {
        m_nothing = DayUi::label(L10n::t("Nothing scheduled yet."), Fs::callout(), DayUi::Tone::Secondary);
        m_events->addWidget(m_nothing);
        DayUi::showNow(m_nothing);
    }
    for (qsizetype i = 0; i < events.size(); ++i) {
        const DayDetail::Event &event = events.at(i);
        if (i < m_rows.size()) {
            m_rows[i]->setEvent(event, artist);
            m_rows[i]->show();
        } else {
            auto *row = new EventRow(event, artist);
            row->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(row, &EventRow::clicked, this, [this, row] { m_open(DaySheet::editEvent(row->event().id)); });
            // By keyboard as by click and menu: Return opens the item, Delete deletes it where
            // the menu offers it.
            RBListKeys::rowKeys(
                row, [this, row] { m_open(DaySheet::editEvent(row->event().id)); },
                [this, row] {
                    if (m_store.can(QStringLiteral("schedule")))
                        DayActions::deleteEvent(m_store, row->event().id);
                });
            connect(row, &QWidget::customContextMenuRequested, this, [this, row](const QPoint &at) {
                RBContextMenu::popUp(rowMenu(row->event(), row), row->mapToGlobal(at));
            });
            m_events->addWidget(row);
            DayUi::showNow(row);
            m_rows.append(row);
        }
        m_rows[i]->setSeparatorBelow(event.id != events.last().id);
    }
    if (batch)
        box->show();
    const bool mayEdit = m_store.can(QStringLiteral("schedule"));
    m_quickBox->setVisible(mayEdit);
    m_menuButton->setVisible(mayEdit);
    // Rows made after the entry line would come after it in the Tab order: they come where
    // they show, above it.
    RBTabOrder::chain({box, m_quickBox});
}

void ScheduleCard::startOver()
{
    ++m_generation;
    m_quick->clear();
    m_error.reset();
    showError();
    m_busy = false;
    m_spinner->hide();
}

void ScheduleCard::showError()
{
    m_errorLine->setText(m_error.value_or(QString()));
    m_errorLine->setVisible(m_error.has_value());
}

QCoro::Task<> ScheduleCard::add()
{
    const QString text = Text::trimSpacesAndTabs(m_quick->text());
    if (text.isEmpty() || m_busy)
        co_return;
    m_busy = true;
    m_error.reset();
    showError();
    m_spinner->show();
    QPointer<ScheduleCard> self = this;
    const quint64 generation = m_generation;
    const std::optional<QString> error = co_await m_store.quickAdd(text);
    if (!self || generation != m_generation) // the card has moved on to another day
        co_return;
    if (error)
        m_error = error;
    else
        m_quick->clear();
    showError();
    m_busy = false;
    m_spinner->hide();
}
