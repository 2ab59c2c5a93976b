#pragma once

#include <QtCore/QObject>

// Asks for the application's other windows from anywhere in the shell (toolbar, menus): the
// application entry shows them. Tests listen to the requests.
class AppWindows : public QObject {
    Q_OBJECT

public:
    static AppWindows &shared();

    // The settings window, brought to the front ("My profile", Ctrl+Comma).
    void showSettings() { emit settingsRequested(); }
    // The platform console window (operators only).
    void showPlatform() { emit platformRequested(); }

signals:
    void settingsRequested();
    void platformRequested();

private:
    AppWindows() = default;
};
