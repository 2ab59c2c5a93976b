#include "app/views/MenuBarExtra.h"

#include "app/ShellScreens.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "comms/CommsMenuBarLabel.h"
#include "comms/CommsNotifier.h"
#include "core/ShellListeners.h"
#include "design/AppLook.h"
#include "design/RBSurface.h"

#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusServiceWatcher>
#include <QtGui/QCursor>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSystemTrayIcon>
#include <QtWidgets/QVBoxLayout>

// The drawings of the shell's own resources (the library's, linked statically).
static void loadShellResources()
{
    Q_INIT_RESOURCE(app);
}

namespace {

// The brand's symbol at the sizes panels ask for, with a red dot while items are unread.
QIcon trayDrawing(bool unread)
{
    static const bool loaded = (loadShellResources(), true);
    Q_UNUSED(loaded);
    const QIcon drawing(QStringLiteral(":/app/tray.svg"));
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        drawing.paint(&painter, QRect(0, 0, size, size));
        if (unread) {
            const qreal dot = size * 0.42;
            painter.setPen(QPen(QColor(0x24, 0x1f, 0x31), size / 16.0));
            painter.setBrush(QColor(0xe0, 0x1b, 0x24));
            painter.drawEllipse(QRectF(size - dot - 0.5, 0.5, dot, dot));
        }
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

MenuBarExtra::MenuBarExtra(AppStore &store, QObject *parent) : QObject(parent), m_store(store)
{
    m_tray = new QSystemTrayIcon(this);
    m_menu = new QMenu;
    m_menu->setObjectName(QStringLiteral("trayMenu"));
    QAction *open = m_menu->addAction(L10n::t("Open Roadbrindle"));
    open->setObjectName(QStringLiteral("trayOpen"));
    connect(open, &QAction::triggered, this, &MenuBarExtra::openRequested);
    QAction *refreshNow = m_menu->addAction(L10n::t("Refresh"));
    refreshNow->setObjectName(QStringLiteral("trayRefresh"));
    QPointer<AppStore> guard = &store;
    connect(refreshNow, &QAction::triggered, this, [guard] {
        if (guard && guard->user())
            guard->refresh(false);
    });
    m_menu->addSeparator();
    QAction *quit = m_menu->addAction(L10n::t("Quit Roadbrindle"));
    quit->setObjectName(QStringLiteral("trayQuit"));
    connect(quit, &QAction::triggered, qApp, &QApplication::closeAllWindows);
    m_tray->setContextMenu(m_menu);
    m_tray->setToolTip(QStringLiteral("Roadbrindle"));
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            toggle();
    });
    ShellListeners::connect(&CommsNotifier::shared(), &CommsNotifier::changed, this, &MenuBarExtra::refresh);
    connect(&AppLook::shared(), &AppLook::changed, this, &MenuBarExtra::refresh);
    refresh();
    if (QSystemTrayIcon::isSystemTrayAvailable())
        m_tray->show();
    // The desktop's tray host (StatusNotifierWatcher) may start after the application, or
    // again after the panel restarts: the icon then registers anew.
    auto *hosts = new QDBusServiceWatcher(QStringLiteral("org.kde.StatusNotifierWatcher"), QDBusConnection::sessionBus(),
                                          QDBusServiceWatcher::WatchForRegistration, this);
    connect(hosts, &QDBusServiceWatcher::serviceRegistered, this, &MenuBarExtra::hostAppeared);
}

MenuBarExtra::~MenuBarExtra()
{
    delete m_panel;
    delete m_menu;
}

void MenuBarExtra::hostAppeared()
{
    // Hidden and shown again: Qt registers a shown icon with the host it finds.
    m_tray->hide();
    m_tray->show();
}

void MenuBarExtra::refresh()
{
    const int unread = CommsNotifier::shared().unread();
    m_symbol = CommsMenuBarLabel::symbol(unread);
    m_tray->setIcon(trayDrawing(unread > 0));
    m_tray->setToolTip(CommsMenuBarLabel::accessibleLabel(unread));
}

void MenuBarExtra::toggle()
{
    if (m_panel && m_panel->isVisible()) {
        m_panel->hide();
        return;
    }
    if (!m_panel) {
        m_panel = new QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint);
        m_panel->setObjectName(QStringLiteral("menuBarPanel"));
        rbCanvas(m_panel);
        auto *column = new QVBoxLayout(m_panel);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(ShellScreens::menuBarContent(m_store));
        m_panel->adjustSize();
    }
    // Next to the tray icon when the desktop tells where it is, else at the pointer.
    QRect anchor = m_tray->geometry();
    if (!anchor.isValid())
        anchor = QRect(QCursor::pos(), QSize(1, 1));
    // A pointer on a panel can be outside every screen's free area, where screenAt() finds none.
    const QScreen *screen = QGuiApplication::screenAt(anchor.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        m_panel->move(panelPosition(anchor, m_panel->size(), screen->availableGeometry()));
    else
        m_panel->move(anchor.center().x() - m_panel->width() / 2, anchor.bottom() + 4);
    m_panel->show();
    m_panel->activateWindow();
}

QPoint MenuBarExtra::panelPosition(const QRect &anchor, const QSize &panel, const QRect &area)
{
    QPoint at(anchor.center().x() - panel.width() / 2, anchor.bottom() + 4);
    if (at.y() + panel.height() > area.bottom())
        at.setY(anchor.top() - panel.height() - 4);
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - panel.width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - panel.height())));
    return at;
}
