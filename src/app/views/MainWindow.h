#pragma once

#include <QtWidgets/QMainWindow>

#include <QCoroTask>

class AppStore;
class QAction;
class QMenu;
class RootView;
class SectionCommands;
class ToursCommands;

// The main window ("Roadbrindle", at least 900 × 560): the root view, and the menus
// "Roadbrindle" (update check, settings, quit), "Tours" and "Go". There is no command that
// opens a second main window. Closing it (and so quitting) with typed, unsaved input in a page
// asks first (UnsavedWork).
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(AppStore &store, QWidget *parent = nullptr);

    // The setting that keeps the window's size and place from one start to the next.
    static constexpr const char *geometryKey = "mainWindowGeometry";

    RootView *rootView() const { return m_root; }
    QMenu *applicationMenu() const { return m_appMenu; }
    QMenu *toursMenu() const { return m_toursMenu; }
    QMenu *goMenu() const { return m_goMenu; }
    QAction *checkForUpdatesAction() const { return m_checkUpdates; }
    QAction *settingsAction() const { return m_settings; }
    ToursCommands *toursCommands() const { return m_tours; }
    SectionCommands *sectionCommands() const { return m_sections; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    AppStore &m_store;
    bool m_leaving = false; // the user chose to drop or has saved what was typed
    RootView *m_root;
    QMenu *m_appMenu;
    QMenu *m_toursMenu;
    QMenu *m_goMenu;
    QAction *m_checkUpdates;
    QAction *m_settings;
    ToursCommands *m_tours;
    SectionCommands *m_sections;
};
