#pragma once

#include <QtWidgets/QWidget>

class AccountSignedInGate;
class AppStore;

// The notification settings of the signed-in user, the pane the inbox's area hands the settings
// window (ShellScreens::SettingsPane::notifications).
class AccountNotificationsTab : public QWidget {
    Q_OBJECT

public:
    explicit AccountNotificationsTab(AppStore &store, QWidget *parent = nullptr);

    AccountSignedInGate *gate() const { return m_gate; }
    QWidget *settings() const { return m_settings; }

private:
    QWidget *m_settings;
    AccountSignedInGate *m_gate;
};
