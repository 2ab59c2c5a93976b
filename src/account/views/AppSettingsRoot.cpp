/*
 * Puts the six settings pages into a tab widget whose own bar is hidden and drives it from a row
 * of buttons. Pages and buttons are tied by the tab index, and a change on either side is carried
 * to the other. The pages sit in a frame of fixed size that grows with the stored text size, and
 * the surrounding window is sized and centred the first time the content is shown in it.
 */
#include "account/views/AppSettingsRoot.h"

#include "account/AccountModel.h"
#include "account/views/AccountAppearanceTab.h"
#include "account/views/AccountDataTab.h"
#include "account/views/AccountGeneralTab.h"
#include "account/views/AccountNotificationsTab.h"
#include "account/views/AccountProfileTab.h"
#include "account/views/AccountSecurityTab.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RBBox.h"
#include "design/RBSymbol.h"
#include "design/RBTabButton.h"

#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

AppSettingsRoot::AppSettingsRoot(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("appSettingsRoot"));
    auto *column = RBBox::column(this);
    m_tabs = new QTabWidget;
    m_tabs->setDocumentMode(true);
    // Six titles with their symbols don't fit a tab bar of this width, so the tabs are picked
    // from a row of buttons with the symbol above the title, as settings windows do.
    m_tabs->tabBar()->hide();
    // Qt hands a tab widget's focus to its bar; with the bar hidden Tab would stop on nothing
    // and go no further than the picker, so the pages' own controls take it.
    m_tabs->setFocusProxy(nullptr);
    m_tabs->setFocusPolicy(Qt::NoFocus);
    auto *picker = new QWidget;
    picker->setObjectName(QStringLiteral("settingsTabPicker"));
    auto *pickerRow = RBBox::row(picker, 2, {8, 6, 8, 2});
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    struct Tab {
        const char *title;
        const char *symbol;
        QWidget *content;
    };
    const Tab tabs[] = {
        {"General", "gearshape", new AccountGeneralTab(store)},
        {"Appearance", "paintbrush", new AccountAppearanceTab},
        {"Notifications", "bell.badge", new AccountNotificationsTab(store)},
        {"Profile", "person.crop.circle", new AccountProfileTab(store)},
        {"Security", "lock", new AccountSecurityTab(store)},
        {"Account", "person.text.rectangle", new AccountDataTab(store)},
    };
    for (const Tab &tab : tabs) {
        const QIcon icon = RBSymbol::icon(QString::fromLatin1(tab.symbol));
        // The index doubles as the button's id in the group, which lets idClicked feed
        // setCurrentIndex directly and currentChanged find its button again.
        const int index = m_tabs->addTab(tab.content, icon, L10n::t(tab.title));
        auto *button = new RBTabButton;
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIcon(icon);
        button->setIconSize(QSize(20, 20));
        button->setText(L10n::t(tab.title));
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        group->addButton(button, index);
        pickerRow->addWidget(button);
    }
    group->button(0)->setChecked(true);
    connect(group, &QButtonGroup::idClicked, m_tabs, &QTabWidget::setCurrentIndex);
    // The way back, for a page changed by code rather than by a click. It can't loop: setChecked
    // doesn't emit idClicked, which answers clicks only.
    connect(m_tabs, &QTabWidget::currentChanged, group, [group](int index) {
        if (QAbstractButton *button = group->button(index))
            button->setChecked(true);
    });
    auto *frame = new QWidget;
    auto *frameColumn = RBBox::column(frame, 0);
    frameColumn->addWidget(picker);
    frameColumn->addWidget(m_tabs, 1);
    m_frame = frame;
    column->addWidget(frame, 0, Qt::AlignCenter);

    for (const QKeySequence &keys : {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)}) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        // window() is asked when the key is pressed, as the content may be placed in its window
        // only after this constructor has run.
        connect(shortcut, &QShortcut::activated, this, [this] { window()->close(); });
    }
    connect(&AppLook::shared(), &AppLook::changed, this, &AppSettingsRoot::fitToTextSize);
    fitToTextSize();
    AccountModel::shared().attach(store);
}

QSize AppSettingsRoot::frameSize(double storedTextScale)
{
    // 1.15 is the size at which the base frame fits, and smaller or unset sizes keep 600 × 560. A
    // stored 2.3 gives a factor of 2 and so 1200 × 1120.
    const double factor = storedTextScale / 1.15;
    if (storedTextScale > 0 && factor >= 1)
        return QSize(Fs::round(600 * factor), Fs::round(560 * factor));
    return QSize(600, 560);
}

void AppSettingsRoot::fitToTextSize()
{
    const QSize size = frameSize(AppLook::storedTextScale().value_or(0));
    m_frame->setFixedSize(size);
    // A window not yet shown is left to showEvent. A visible one takes its size hint, but never
    // less than the new frame, so the content isn't cut off.
    if (window() != this && window()->isVisible())
        window()->resize(window()->sizeHint().expandedTo(size));
}

void AppSettingsRoot::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Does nothing while the model still has the store it was attached to in the constructor.
    AccountModel::shared().attach(m_store);
    // Placing happens once, so a window the user has moved or resized stays that way when it is
    // shown again. Content that is itself the top-level window is not placed at all.
    if (m_placed || window() == this)
        return;
    m_placed = true;
    window()->resize(m_frame->size());
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow *>(top) && top->isVisible()) {
            // Read after the resize above, so the centring uses the new size. The first visible
            // main window found is the one centred on; with none, the position is left as it is.
            QRect frame = window()->frameGeometry();
            frame.moveCenter(top->frameGeometry().center());
            window()->move(frame.topLeft());
            break;
        }
    }
}
