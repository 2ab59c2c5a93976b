#include "app/views/MenuBarExtra.h"

#include "app/ShellInbox.h"
#include "app/ShellScreens.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/AppLook.h"
#include "design/RBBox.h"
#include "design/RBRasterCache.h"
#include "design/RBSurface.h"

#include <QtCore/QDateTime>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusServiceWatcher>
#include <QtGui/QCursor>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSystemTrayIcon>
#include <QtWidgets/QVBoxLayout>

namespace {

// The brand's symbol at the sizes panels ask for, with a red dot while items are unread. The
// symbol's rasters are kept for later starts as the other drawings are: a start reads no SVG
// for the tray either.
QIcon trayDrawing(bool unread)
{
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        RBRasterCache::drawPicture(painter, QRectF(0, 0, size, size), QStringLiteral("brand.tray"));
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

// When another window last took over from the panel, closing it.
constexpr const char *kLeftAt = "rbLeftAt";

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
    ShellInbox::follow(this, [this] { refresh(); });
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
    const int unread = ShellInbox::unread();
    m_symbol = ShellInbox::traySymbol(unread);
    m_tray->setIcon(trayDrawing(unread > 0));
    m_tray->setToolTip(ShellInbox::trayLabel(unread));
}

void MenuBarExtra::toggle()
{
    if (m_panel && m_panel->isVisible()) {
        m_panel->hide();
        return;
    }
    // The click on the icon that closed the panel (it took over from the panel) only closes it.
    if (m_panel && QDateTime::currentMSecsSinceEpoch() - m_panel->property(kLeftAt).toLongLong() < 300)
        return;
    if (!m_panel) {
        // A window of its own rather than a popup: readers find it among the program's windows
        // (they are not told of popups), and the keyboard goes through it. It closes as a popup
        // does, when another window takes over or on Escape.
        m_panel = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        m_panel->setObjectName(QStringLiteral("menuBarPanel"));
        m_panel->setWindowTitle(QStringLiteral("Roadbrindle"));
        m_panel->installEventFilter(this);
        rbCanvas(m_panel);
        auto *column = RBBox::column(m_panel);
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
    m_panel->raise();
    m_panel->activateWindow();
    // Typing and Tab start inside it: on its first control.
    if (!m_panel->focusWidget()) {
        for (QWidget *w = m_panel->nextInFocusChain(); w && w != m_panel; w = w->nextInFocusChain()) {
            if (w->window() == m_panel && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(m_panel) && w->isEnabled()) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
}

bool MenuBarExtra::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_panel) {
        if (event->type() == QEvent::WindowDeactivate && m_panel->isVisible()) {
            m_panel->setProperty(kLeftAt, QDateTime::currentMSecsSinceEpoch());
            m_panel->hide();
        }
        else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            m_panel->hide();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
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
