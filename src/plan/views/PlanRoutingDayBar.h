#pragma once

#include "plan/PlanRecords.h"

#include <QtCore/QJsonObject>
#include <QtWidgets/QWidget>

#include <QCoroTask>

class AppStore;
class QCheckBox;
class QLabel;
class QPushButton;

// The day-bar card under the routing table: how many days the day bar leaves out, and for
// editors the switch that hides empty days automatically and the reset of the days set by
// hand. The service decides which days are hidden; the card shows its figures and sends the
// user's choices.
class PlanDayBarCard : public QWidget {
    Q_OBJECT

public:
    PlanDayBarCard(AppStore &store, const PlanOverview &overview, QWidget *parent = nullptr);

    // Sends one change of the tour's day-bar settings, then reloads; a failure goes to the
    // status bar and changes nothing.
    QCoro::Task<> set(QJsonObject body);

    bool isBusy() const { return m_busy; }
    QLabel *countLine() const { return m_count; }
    QCheckBox *autoSwitch() const { return m_switch; }
    QPushButton *resetButton() const { return m_reset; }
    QLabel *note() const { return m_note; }

    // "1 day is hidden …", "%d days are hidden …", "All days are shown …".
    static QString countText(qint64 hidden);

signals:
    // A change and the reloads it started have ended.
    void settled();

private:
    void setBusy(bool busy);

    AppStore &m_store;
    bool m_busy = false;
    QLabel *m_count;
    QCheckBox *m_switch = nullptr;
    QPushButton *m_reset = nullptr;
    QLabel *m_note = nullptr;
};
