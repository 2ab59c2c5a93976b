/*
 * Moves the store's selected day one visible day back or forward with two buttons and their
 * shortcuts. A step writes the new date to the store, and the resulting selectedDateChanged runs
 * refresh(), which updates the buttons. They also refresh when the days or the off-day settings
 * change, since either can give the selected day other neighbours.
 */
#include "days/DayStepper.h"
#include "app/Shortcuts.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "days/DaySelection.h"
#include "days/DayText.h"
#include "design/RBBox.h"
#include "design/RBSymbol.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QToolButton>

DayStepper::DayStepper(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    auto *row = RBBox::row(this, 0);
    m_previous = new QToolButton;
    m_previous->setIcon(RBSymbol::icon(QStringLiteral("chevron.left")));
    m_previous->setAccessibleName(RBSymbol::label(QStringLiteral("chevron.left")));
    m_previous->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_BracketLeft));
    m_next = new QToolButton;
    m_next->setIcon(RBSymbol::icon(QStringLiteral("chevron.right")));
    m_next->setAccessibleName(RBSymbol::label(QStringLiteral("chevron.right")));
    m_next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_BracketRight));
    row->addWidget(m_previous);
    row->addWidget(m_next);
    connect(m_previous, &QToolButton::clicked, this, [this] { step(-1); });
    connect(m_next, &QToolButton::clicked, this, [this] { step(1); });
    connect(&store, &AppStore::selectedDateChanged, this, &DayStepper::refresh);
    connect(&store, &AppStore::daysChanged, this, &DayStepper::refresh);
    connect(&store, &AppStore::showOffDaysChanged, this, &DayStepper::refresh);
    connect(&store, &AppStore::hideOffDaysChanged, this, &DayStepper::refresh);
    // Sets the buttons for the state the store already has, before any signal arrives.
    refresh();
}

QString DayStepper::help(const char *english, const std::optional<QString> &target, const QKeySequence &shortcut)
{
    QString text = L10n::t(english);
    if (target)
        text += QStringLiteral(": ") + DayText::shortDay(*target);
    return Shortcuts::help(text, shortcut);
}

// Asks for the same neighbours as step(), so a button is enabled exactly when a step from this
// state would find a day. The tooltips name that day and read the shortcut from the button itself,
// so the two agree.
void DayStepper::refresh()
{
    const std::optional<QString> previous = DaySelection::adjacentDay(m_store, -1);
    const std::optional<QString> next = DaySelection::adjacentDay(m_store, 1);
    m_previous->setEnabled(previous.has_value());
    m_next->setEnabled(next.has_value());
    m_previous->setToolTip(help("Previous day", previous, m_previous->shortcut()));
    m_next->setToolTip(help("Next day", next, m_next->shortcut()));
}

void DayStepper::step(int offset)
{
    // Worked out afresh: the shortcut may fire while the buttons show an older state.
    if (const std::optional<QString> target = DaySelection::adjacentDay(m_store, offset))
        m_store.setSelectedDate(*target);
}
