#include "app/views/MenuBarExtra.h"

#include "app/ShellScreens.h"
#include "comms/CommsMenuBarLabel.h"
#include "comms/CommsNotifier.h"
#include "core/ShellListeners.h"
#include "design/AppLook.h"
#include "design/RB.h"
#include "design/RBSymbol.h"
#include "design/RBSurface.h"

#include <QtCore/QDateTime>
#include <QtGui/QCursor>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QSystemTrayIcon>
#include <QtWidgets/QVBoxLayout>

namespace {

// When another window last took over from the panel, closing it.
constexpr const char *kLeftAt = "rbLeftAt";

} // namespace

MenuBarExtra::MenuBarExtra(AppStore &store, QObject *parent) : QObject(parent), m_store(store)
{
    m_tray = new QSystemTrayIcon(this);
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
}

MenuBarExtra::~MenuBarExtra()
{
    delete m_panel;
}

void MenuBarExtra::refresh()
{
    const int unread = CommsNotifier::shared().unread();
    m_symbol = CommsMenuBarLabel::symbol(unread);
    m_tray->setIcon(RBSymbol::icon(m_symbol, RB::label()));
    m_tray->setToolTip(CommsMenuBarLabel::accessibleLabel(unread));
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
        auto *column = new QVBoxLayout(m_panel);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(ShellScreens::menuBarContent(m_store));
        m_panel->adjustSize();
    }
    // Next to the tray icon when the desktop tells where it is, else at the pointer.
    QRect anchor = m_tray->geometry();
    if (!anchor.isValid())
        anchor = QRect(QCursor::pos(), QSize(1, 1));
    QPoint at(anchor.center().x() - m_panel->width() / 2, anchor.bottom() + 4);
    if (const QScreen *screen = QGuiApplication::screenAt(anchor.center())) {
        const QRect area = screen->availableGeometry();
        if (at.y() + m_panel->height() > area.bottom())
            at.setY(anchor.top() - m_panel->height() - 4);
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - m_panel->width())));
        at.setY(std::max(at.y(), area.top()));
    }
    m_panel->move(at);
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
