#include "app/views/MainWindow.h"

#include "app/AppWindows.h"
#include "app/SectionCommands.h"
#include "app/Shortcuts.h"
#include "app/ToursCommands.h"
#include "app/Updater.h"
#include "app/views/RootView.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "core/Settings.h"
#include "design/Ask.h"
#include "design/RBSearchField.h"
#include "design/RBSettleBeforePaint.h"
#include "design/UnsavedWork.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenuBar>

#include <algorithm>

MainWindow::MainWindow(AppStore &store, QWidget *parent) : QMainWindow(parent), m_store(store)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Roadbrindle"));
    setMinimumSize(900, 560);
    resize(1200, 780);
    // Where and how large it was when it last closed (a screen that has gone since places it
    // on one that is there).
    const QByteArray kept = Settings::value(QString::fromLatin1(geometryKey)).toByteArray();
    if (!kept.isEmpty())
        restoreGeometry(kept);
    RBSettleBeforePaint::install(this);

    m_root = new RootView(store, this);
    setCentralWidget(m_root);

    // The application's own menu: what the desktop's application menu holds elsewhere.
    m_appMenu = menuBar()->addMenu(QStringLiteral("Roadbrindle"));
    m_checkUpdates = m_appMenu->addAction(L10n::t("Check for updates…"));
    QPointer<AppStore> guard = &store;
    connect(m_checkUpdates, &QAction::triggered, this, [guard] {
        if (guard)
            Updater::shared().check(*guard, true);
    });
    // A build whose updates come from the package manager offers no check.
    m_checkUpdates->setVisible(Updater::enabled());
    m_appMenu->addSeparator()->setVisible(Updater::enabled());
    m_settings = m_appMenu->addAction(L10n::t("Settings…"));
    m_settings->setShortcut(Shortcuts::settings());
    m_settings->setMenuRole(QAction::PreferencesRole);
    connect(m_settings, &QAction::triggered, this, [] { AppWindows::shared().showSettings(); });
    m_appMenu->addSeparator();
    QAction *quit = m_appMenu->addAction(L10n::t("Quit Roadbrindle"));
    quit->setShortcut(Shortcuts::quit());
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, qApp, &QApplication::closeAllWindows);

    m_toursMenu = menuBar()->addMenu(L10n::t("Tours"));
    m_tours = new ToursCommands(store, m_toursMenu);
    m_goMenu = menuBar()->addMenu(L10n::t("Go"));
    m_sections = new SectionCommands(store, m_goMenu);

    // The menu bar from the keyboard: each menu by Alt and its letter, F10 opens the first, and
    // Alt alone (the style's part) moves into the bar.
    QString taken;
    for (QMenu *menu : {m_appMenu, m_toursMenu, m_goMenu})
        menu->setTitle(Shortcuts::withMnemonic(menu->title(), taken));
    auto *menuKey = new QAction(this);
    menuKey->setShortcut(QKeySequence(Qt::Key_F10));
    menuKey->setShortcutContext(Qt::WindowShortcut);
    addAction(menuKey);
    connect(menuKey, &QAction::triggered, this, [this] { menuBar()->setActiveAction(m_appMenu->menuAction()); });
    // Ctrl+F: the shown screen's search field.
    RBSearchField::findKey(this);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    const QList<UnsavedWork::Entry> pending = UnsavedWork::pending();
    if (m_leaving || pending.isEmpty()) {
        Settings::setValue(QString::fromLatin1(geometryKey), saveGeometry());
        QMainWindow::closeEvent(event);
        return;
    }
    // Asked like a show change: nothing typed is dropped without a word.
    event->ignore();
    UnsavedWork::beforeDropping(L10n::t("Save your changes before quitting?"), [self = QPointer<MainWindow>(this)] {
        if (!self)
            return;
        self->m_leaving = true;
        self->close();
    });
}
