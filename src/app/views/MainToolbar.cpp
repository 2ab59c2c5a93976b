/*
 * Lays out the main window's bar and keeps three things in it current: look, unread count and
 * loading indicator. Clicks go out to the store or, for the profile, to AppWindows, and nothing is
 * changed in the bar itself. News comes back through ShellInbox, the store's loadingChanged and
 * AppLook, each tied to a refresh method that reads the present value again. The order of the
 * addWidget() calls is the order in the bar.
 */
#include "app/views/MainToolbar.h"

#include "app/AppWindows.h"
#include "app/ShellInbox.h"
#include "app/Shortcuts.h"
#include "app/views/BrandButton.h"
#include "app/views/HoverButton.h"
#include "app/views/TourCrumb.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBCountBadge.h"
#include "design/RBProgressSpinner.h"
#include "design/RBSymbol.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

namespace {

QToolButton *toolButton(const QString &objectName, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    // Tab reaches the button, but a click does not take the focus away from the field the user is
    // in.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// The inbox item: the bell and, while something is unread, the count beside it.
class InboxButton : public HoverButton {
public:
    using HoverButton::HoverButton;

protected:
    void paintBackground(QPainter &painter) override
    {
        // The pressed state is asked for too, since the keyboard can hold the button down while
        // the pointer is elsewhere.
        if (!isHovered() && !isDown())
            return;
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 5, 5);
        painter.fillPath(shape, QColor(RB::fill()));
    }
};

// The indicator's place in the bar, the same whether it shows or not. The indicator sits in it
// without a layout: every load shows and hides it, and in a layout each of those asked the
// window's layouts for a new pass up to the top (some 3–5 ms of the window laid out again, for
// a place whose size never changes).
class SpinnerSlot : public QWidget {
public:
    using QWidget::QWidget;

    // The spinner must already be a child of this slot, because place() sets its geometry in the
    // slot's coordinates.
    void hold(QWidget *spinner)
    {
        m_spinner = spinner;
        place();
    }

    // Reads the spinner without a null check, so hold() has to come before the slot is added to
    // the bar. A spinner 16 wide makes a slot 24 wide, with 4 on each side.
    QSize sizeHint() const override { return m_spinner->sizeHint() + QSize(2 * margin, 0); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent *) override { place(); }

private:
    static constexpr int margin = 4;

    void place()
    {
        // A resize may arrive before hold(), when there is nothing to place yet.
        if (m_spinner)
            m_spinner->setGeometry(QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, m_spinner->sizeHint(),
                                                       rect().adjusted(margin, 0, -margin, 0)));
    }

    QWidget *m_spinner = nullptr;
};

} // namespace

MainToolbar::MainToolbar(AppStore &store, QWidget *parent) : QToolBar(parent), m_store(store)
{
    setObjectName(QStringLiteral("mainToolbar"));
    setMovable(false);
    setFloatable(false);
    // A right click ends here instead of going on to the main window, whose standard menu would
    // offer to hide the bar.
    setContextMenuPolicy(Qt::PreventContextMenu);

    m_brand = new BrandButton(store, this);
    addWidget(m_brand);
    m_crumb = new TourCrumb(store, this);
    addWidget(m_crumb);

    auto *spacer = new QWidget(this);
    // Takes all spare width, which pushes whatever is added after it to the trailing end.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addWidget(spacer);

    // The indicator keeps its place while hidden, so the buttons do not move.
    auto *spinnerSlot = new SpinnerSlot(this);
    m_spinner = new RBProgressSpinner(RBControlSize::Small, spinnerSlot);
    spinnerSlot->hold(m_spinner);
    addWidget(spinnerSlot);

    // A button of the bar, added at its place: its name, its text, its tooltip, and whether the
    // text shows beside the symbol.
    const auto addButton = [this](const QString &name, const QString &text, const QString &tip,
                                  Qt::ToolButtonStyle style) {
        QToolButton *button = toolButton(name, this);
        button->setText(text);
        button->setToolButtonStyle(style);
        button->setToolTip(tip);
        addWidget(button);
        return button;
    };
    m_today = addButton(QStringLiteral("today"), L10n::t("Today"),
                        Shortcuts::help(L10n::t("Go to today"), Shortcuts::goToToday()), Qt::ToolButtonTextBesideIcon);
    m_refresh = addButton(QStringLiteral("refresh"), L10n::t("Refresh"),
                          Shortcuts::help(L10n::t("Refresh"), Shortcuts::refresh()), Qt::ToolButtonIconOnly);

    m_inbox = new InboxButton(this);
    m_inbox->setObjectName(QStringLiteral("inbox"));
    m_inbox->setToolTip(Shortcuts::help(L10n::t("Inbox"), Shortcuts::inbox()));
    // The button's face is made of child widgets and it has no text of its own, so a screen reader
    // needs this name.
    m_inbox->setAccessibleName(L10n::t("Inbox"));
    auto *inboxRow = RBBox::row(m_inbox, 3, {5, 3, 5, 3});
    m_bell = new RBSymbolView(QStringLiteral("bell"), m_inbox);
    m_badge = new RBCountBadge(0, m_inbox);
    m_badge->setMeaning(QStringLiteral("{n} unread"));
    // Bell and count let the pointer through, so hovering and clicking belong to the button as a
    // whole.
    m_bell->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    inboxRow->addWidget(m_bell, 0, Qt::AlignVCenter);
    inboxRow->addWidget(m_badge, 0, Qt::AlignVCenter);
    addWidget(m_inbox);

    m_company = addButton(QStringLiteral("company"), L10n::t("Company settings"), L10n::t("Company settings"),
                          Qt::ToolButtonIconOnly);
    m_profile = addButton(QStringLiteral("profile"), L10n::t("My profile"),
                          Shortcuts::help(L10n::t("My profile"), Shortcuts::settings()), Qt::ToolButtonIconOnly);

    connect(m_today, &QToolButton::clicked, this, [this] { m_store.goToToday(); });
    connect(m_refresh, &QToolButton::clicked, this, [this] { m_store.refresh(false); });
    connect(m_inbox, &QAbstractButton::clicked, this, [this] { m_store.setAppArea(AppArea::inbox); });
    connect(m_company, &QToolButton::clicked, this, [this] { m_store.setAppArea(AppArea::company); });
    connect(m_profile, &QToolButton::clicked, this, [] { AppWindows::shared().showSettings(); });
    ShellInbox::follow(this, [this] { refreshUnread(); });
    connect(&store, &AppStore::loadingChanged, this, &MainToolbar::refreshLoading);
    connect(&AppLook::shared(), &AppLook::changed, this, &MainToolbar::applyLook);
    applyLook();
    refreshUnread();
    // The signals above tell of changes only; a load already running when the bar is made is
    // picked up by this first call.
    refreshLoading();
}

void MainToolbar::applyLook()
{
    // One size serves the tool buttons' icons and the bell, which is a widget of its own and does
    // not follow setIconSize().
    const int icon = Fs::scaled(14, 16);
    setIconSize(QSize(icon, icon));
    m_today->setIcon(RBSymbol::icon(QStringLiteral("calendar")));
    m_today->setFont(Fs::body());
    m_refresh->setIcon(RBSymbol::icon(QStringLiteral("arrow.clockwise")));
    m_company->setIcon(RBSymbol::icon(QStringLiteral("building.2")));
    m_profile->setIcon(RBSymbol::icon(QStringLiteral("person.crop.circle")));
    m_bell->setSymbolSize(icon);
    // The bell's size changed the width the inbox button needs; the updateGeometry() in this call
    // passes that on.
    refreshUnread();
}

// Shows the count only above zero: 3 unread show a badge with 3, and 0 leaves the bell alone.
void MainToolbar::refreshUnread()
{
    const int unread = ShellInbox::unread();
    m_badge->setCount(unread);
    m_badge->setVisible(unread > 0);
    // With the badge coming, going or gaining a digit the button needs another width, and the bar
    // must ask for it.
    m_inbox->updateGeometry();
}

void MainToolbar::refreshLoading()
{
    // The state is read from the store and not taken from the signal, so a repeated call does no
    // harm.
    m_spinner->setVisible(m_store.loading());
}

// The count as the user sees it, 0 while the badge is hidden. isHidden() looks at the badge's own
// flag, so this also holds before the window is shown; showsProgress() relies on the same.
int MainToolbar::inboxBadge() const
{
    return m_badge->isHidden() ? 0 : m_badge->count();
}

bool MainToolbar::showsProgress() const
{
    return !m_spinner->isHidden();
}
