#pragma once

#include "comms/CommsSettings.h"
#include "design/RBTone.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class AppStore;
class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class RBIconLabel;
class RBInlineMessage;
class RBProgressSpinner;

// How the app reaches the user: notifications on this computer and their permission, the
// service's notification preferences, a test notification, and the private calendar link.
// Self-contained, so that the settings window's notifications tab can host it as well.
class CommsNotificationSettingsView : public QWidget {
    Q_OBJECT

public:
    explicit CommsNotificationSettingsView(AppStore &store, QWidget *parent = nullptr);

    QCheckBox *macSwitch() const { return m_mac; }
    QCheckBox *changesSwitch() const { return m_changes; }
    QCheckBox *remindersSwitch() const { return m_reminders; }
    QPushButton *testButton() const { return m_test; }
    QPushButton *resetButton() const { return m_reset; }
    QPushButton *calendarButton() const { return m_calendar; }
    QPushButton *copyButton() const { return m_copy; }
    QPushButton *permissionButton() const { return m_permission; }
    RBIconLabel *statusLabel() const { return m_status; }
    RBInlineMessage *resultLine() const { return m_result; }
    RBInlineMessage *loadErrorLine() const { return m_loadError; }
    QString calendarText() const;
    const std::optional<CommsSettings> &settings() const { return m_settings; }

    QString statusText() const;

    // The desktop's own notification settings: the program and its arguments for the desktop
    // named in XDG_CURRENT_DESKTOP (GNOME, KDE), when that program is installed (`find` gives
    // its path, empty when missing); empty where there is none to open.
    static QStringList desktopSettingsCommand(const QString &desktop,
                                              const std::function<QString(const QString &)> &find);
    static QStringList desktopSettingsCommand();

    QCoro::Task<> load();
    QCoro::Task<> save();
    QCoro::Task<> sendTest();
    // Runs without asking (the dialog asks first when the button is pressed).
    QCoro::Task<> reset();
    // Delay before the poll that follows a test; tests shorten it.
    void setTestPollDelay(int ms) { m_pollDelay = ms; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void apply(const CommsSettings &settings);
    void refresh();
    void showResult(const QString &message, RBTone tone);
    void confirmReset();

    AppStore &m_store;
    std::optional<CommsSettings> m_settings;
    bool m_loadFailed = false;
    bool m_busy = false;
    bool m_applying = false;
    int m_pollDelay = 2000;
    QCheckBox *m_mac;
    RBIconLabel *m_status;
    QPushButton *m_permission;
    RBProgressSpinner *m_spinner;
    QPushButton *m_test;
    QCheckBox *m_changes;
    QCheckBox *m_reminders;
    QWidget *m_calendarRows;
    QLabel *m_link;
    QPushButton *m_calendar;
    QPushButton *m_copy;
    QPushButton *m_reset;
    QWidget *m_google;
    RBInlineMessage *m_loadError;
    QWidget *m_loading;
    RBInlineMessage *m_result;
};
