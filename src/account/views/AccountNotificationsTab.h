#pragma once

#include <QtWidgets/QWidget>

class AccountSignedInGate;
class AppStore;
class CommsNotificationSettingsView;

// The notification settings of the signed-in user.
class AccountNotificationsTab : public QWidget {
    Q_OBJECT

public:
    explicit AccountNotificationsTab(AppStore &store, QWidget *parent = nullptr);

    AccountSignedInGate *gate() const { return m_gate; }
    CommsNotificationSettingsView *settings() const { return m_settings; }

private:
    CommsNotificationSettingsView *m_settings;
    AccountSignedInGate *m_gate;
};
