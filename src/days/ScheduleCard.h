#pragma once

#include "core/DayDetail.h"
#include "days/DaySheet.h"

#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class AppStore;
class EventRow;
class QLineEdit;
class QToolButton;
class QVBoxLayout;
class RBCard;
class RBInlineMessage;
class RBProgressSpinner;

// The day's schedule: one row per item, a click opens the item, the row menu edits or
// deletes it; users with the schedule right add an item by typing one line ("Soundcheck
// 15:00") and pressing Return. What is typed survives reloads of the same day.
class ScheduleCard : public QWidget {
    Q_OBJECT

public:
    using Open = std::function<void(const DaySheet &)>;
    ScheduleCard(AppStore &store, Open open, QWidget *parent = nullptr);

    // Redraws from a (re)loaded day and the current rights.
    void setDay(const DayDetail &day);
    // Another day comes into the card: what was typed, an error and a pending add belong to
    // the day before.
    void startOver();

    QLineEdit *quickField() const { return m_quick; }
    QToolButton *menuButton() const { return m_menuButton; }
    std::optional<QString> error() const { return m_error; }
    bool isBusy() const { return m_busy; }
    // The menu a row offers (for its context menu and tests).
    QMenu *rowMenu(const DayDetail::Event &event, QWidget *parent);

    // Sends the typed line (Return).
    QCoro::Task<> add();

private:
    void showError();
    AppStore &m_store;
    Open m_open;
    RBCard *m_card;
    QVBoxLayout *m_events;
    QWidget *m_quickBox;
    QLineEdit *m_quick;
    RBProgressSpinner *m_spinner;
    RBInlineMessage *m_errorLine;
    QToolButton *m_menuButton;
    std::optional<QString> m_error;
    bool m_busy = false;
    quint64 m_generation = 0;
    QList<EventRow *> m_rows;
    QWidget *m_nothing = nullptr;
};
