/*
 * Builds a settings page with three sections (this computer, what to be notified about, calendar
 * link) and keeps it in step with the service. The constructor creates every widget once; after
 * that, refresh() derives their texts, visibility and enabled state from the notifier's permission
 * and the fields for settings, load failure and running work. Requests are coroutines: load(),
 * save() and reset() hand a successful answer to apply(), which stores it and refreshes. Each
 * coroutine that touches the view after waiting first checks a QPointer, since the view may be
 * gone by then.
 */
#include "comms/views/CommsNotificationSettingsView.h"

#include "design/Ask.h"
#include "comms/CommsNotifier.h"
#include "design/CommsLook.h"
#include "comms/CommsTexts.h"
#include "comms/views/CommsScrollPage.h"
#include "core/AppStore.h"
#include "core/Desktop.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBControlSize.h"
#include "design/RBIconLabel.h"
#include "design/RBInlineMessage.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBProgressSpinner.h"
#include "design/RBReadableColumn.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSurface.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <QCoroTimer>

namespace {

QLabel *footer(const QString &text, QWidget *parent)
{
    auto *label = RBWidgets::textLabel(text, true, parent);
    CommsLook::font(label, &Fs::caption);
    CommsLook::tint(label, RB::secondaryLabel());
    return label;
}

// Posts to a settings path and reads the settings the service answers with; on failure the
// error's text (an undecodable answer counts as a failure here).
struct SettingsAnswer {
    // Callers decide by this field: save() and reset() apply it when it is set, and show the error
    // text otherwise.
    std::optional<CommsSettings> settings;
    QString error;
};

// The path and body are taken by value so that they live in the coroutine's own frame while the
// request is pending. The store is a reference and has to outlive the request.
QCoro::Task<SettingsAnswer> postSettings(AppStore &store, QString path, std::optional<QJsonObject> body)
{
    AppStore::Written<CommsSettings> written = co_await store.write<CommsSettings>(path, QStringLiteral("POST"), body);
    co_return SettingsAnswer{std::move(written.value), written.error.value_or(QString())};
}

// The returned box has no layout yet; the caller gives it one and fills it.
QGroupBox *section(const QString &title, QVBoxLayout *column, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    column->addWidget(box);
    return box;
}

} // namespace

CommsNotificationSettingsView::CommsNotificationSettingsView(AppStore &store, QWidget *parent)
    : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("commsNotificationSettings"));
    CommsScrollPage page = CommsScrollPage::fill(this, 8);
    QWidget *content = page.content;
    QVBoxLayout *column = page.column;

    // On this computer.
    auto *mac = section(L10n::t("On this computer"), column, content);
    auto *macRows = new QVBoxLayout(mac);
    m_mac = new QCheckBox(L10n::t("Show notifications on this computer"), mac);
    // Set before the signal is connected, so showing the stored choice neither writes it back nor
    // asks for permission.
    m_mac->setChecked(CommsNotifier::macNotificationsOn());
    connect(m_mac, &QCheckBox::toggled, this, [](bool on) {
        CommsNotifier::setMacNotificationsOn(on);
        // Permission is requested only while it is undecided. Switching on after a refusal just
        // stores the choice, and the button below then leads to the system settings.
        if (on && CommsNotifier::shared().authorization() == CommsNotifier::Authorization::NotDetermined)
            CommsNotifier::shared().requestAuthorization();
    });
    macRows->addWidget(m_mac);
    auto *permissionRow = new QHBoxLayout;
    m_status = new RBIconLabel(QString(), QStringLiteral("bell"), RBTone::Neutral, mac);
    CommsLook::font(m_status->titleLabel(), &Fs::callout);
    permissionRow->addWidget(m_status, 1);
    m_permission = new QPushButton(mac);
    // One button serves two cases, and the permission is read at the moment of the click. The
    // cases must match the captions that refresh() gives the button: denied opens the desktop's
    // settings, anything else asks again.
    connect(m_permission, &QPushButton::clicked, this, [] {
        if (CommsNotifier::shared().authorization() == CommsNotifier::Authorization::Denied) {
            // The desktop's own notification settings, where the desktop has a page for them.
            const QStringList command = desktopSettingsCommand();
            if (!command.isEmpty())
                QProcess::startDetached(command.first(), command.mid(1));
        } else {
            CommsNotifier::shared().requestAuthorization();
        }
    });
    permissionRow->addWidget(m_permission);
    macRows->addLayout(permissionRow);
    auto *testRow = new QHBoxLayout;
    testRow->addWidget(RBWidgets::textLabel(L10n::t("Test notification"), false, mac));
    testRow->addStretch(1);
    m_spinner = new RBProgressSpinner(RBControlSize::Small, mac);
    testRow->addWidget(m_spinner);
    m_test = new QPushButton(L10n::t("Send a test"), mac);
    connect(m_test, &QPushButton::clicked, this, [this] { sendTest(); });
    testRow->addWidget(m_test);
    macRows->addLayout(testRow);
    column->addWidget(footer(
        L10n::t("While Roadbrindle is open, it checks for news every minute and shows the number of unread messages on the app's icon."),
        content));

    // What the service notifies about.
    auto *prefs = section(L10n::t("What should notify me"), column, content);
    auto *prefRows = new QVBoxLayout(prefs);
    m_changes = new QCheckBox(L10n::t("Changed times in my schedule"), prefs);
    m_reminders = new QCheckBox(L10n::t("Reminders: flight in 3 hours, ride in 45 minutes"), prefs);
    // Both boxes start ticked as a placeholder. The signals are not connected yet, so nothing is
    // saved, and refresh() keeps the boxes disabled until the service's real values have arrived.
    m_changes->setChecked(true);
    m_reminders->setChecked(true);
    for (QCheckBox *box : {m_changes, m_reminders}) {
        prefRows->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this] {
            // Ticks set by apply() also emit this signal; the flag tells them apart from the
            // user's own clicks.
            if (!m_applying)
                save();
        });
    }
    column->addWidget(footer(L10n::t("Messages from the tour manager always come through."), content));

    // The calendar subscription.
    auto *calendar = section(L10n::t("Calendar subscription"), column, content);
    auto *calRows = new QVBoxLayout(calendar);
    auto *intro = RBWidgets::textLabel(
        L10n::t("All your tours in your phone calendar: day types and cities, your schedule, flights, rides and hotels. It updates by itself."),
        true, calendar);
    CommsLook::font(intro, &Fs::callout);
    CommsLook::tint(intro, RB::secondaryLabel());
    calRows->addWidget(intro);
    // Everything that needs a link sits in this one widget, so refresh() can hide or show it as a
    // whole.
    m_calendarRows = new QWidget(calendar);
    auto *rows = RBBox::column(m_calendarRows);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    m_calendar = new QPushButton(RBSymbol::icon(QStringLiteral("calendar.badge.plus")), L10n::t("Add to calendar"),
                                 m_calendarRows);
    RBPrimaryButtonStyle::shared()->apply(m_calendar);
    connect(m_calendar, &QPushButton::clicked, this, [this] {
        // The feed opens with the desktop's calendar handler; nothing but a webcal link is handed on.
        // Without a calendar program nothing would happen: the status bar says so.
        if (m_settings && !Desktop::openUrl(QUrl(m_settings->calendarWebcal, QUrl::StrictMode), Desktop::Scheme::Calendar))
            m_store.setBanner(L10n::t("No application on this computer opens this link."));
    });
    actions->addWidget(m_calendar);
    m_copy = new QPushButton(RBSymbol::icon(QStringLiteral("doc.on.doc")), L10n::t("Copy link"), m_calendarRows);
    RBSecondaryButtonStyle::shared()->apply(m_copy);
    connect(m_copy, &QPushButton::clicked, this, [this] {
        if (!m_settings)
            return;
        QGuiApplication::clipboard()->clear();
        QGuiApplication::clipboard()->setText(m_settings->calendarUrl);
        showResult(L10n::t("Copied"), RBTone::Accent);
    });
    actions->addWidget(m_copy);
    actions->addStretch(1);
    rows->addLayout(actions);
    m_link = new QLabel(m_calendarRows);
    m_link->setFont(Fs::monospaced(Fs::scaled(10)));
    // Plain text keeps Qt from guessing at rich text, so the link is shown character for
    // character.
    m_link->setTextFormat(Qt::PlainText);
    m_link->setTextInteractionFlags(Qt::TextSelectableByMouse);
    CommsLook::tint(m_link, RB::secondaryLabel());
    // With the width hint ignored, a long link cannot widen the page. What does not fit is cut
    // off, and the tooltip set in refresh() holds the whole link.
    m_link->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    rows->addWidget(m_link);
    auto *googleToggle = new QToolButton(m_calendarRows);
    googleToggle->setText(L10n::t("Google Calendar"));
    googleToggle->setCheckable(true);
    googleToggle->setArrowType(Qt::RightArrow);
    googleToggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    googleToggle->setAutoRaise(true);
    rows->addWidget(googleToggle);
    m_google = RBWidgets::textLabel(
        L10n::t("In Google Calendar on the computer: Other calendars → + → From URL, paste the link. Google refreshes it every few hours."),
        true, m_calendarRows);
    CommsLook::font(m_google, &Fs::callout);
    // Hidden to match the toggle, which starts unchecked with its arrow to the right. The handler
    // below changes the arrow and the text together.
    m_google->hide();
    connect(googleToggle, &QToolButton::toggled, this, [this, googleToggle](bool open) {
        googleToggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        m_google->setVisible(open);
    });
    rows->addWidget(m_google);
    auto *leakRow = new QHBoxLayout;
    auto *leak = RBWidgets::textLabel(L10n::t("Link leaked?"), false, m_calendarRows);
    CommsLook::tint(leak, RB::secondaryLabel());
    leakRow->addWidget(leak);
    leakRow->addStretch(1);
    m_reset = new QPushButton(L10n::t("Create a new link"), m_calendarRows);
    connect(m_reset, &QPushButton::clicked, this, &CommsNotificationSettingsView::confirmReset);
    leakRow->addWidget(m_reset);
    rows->addLayout(leakRow);
    calRows->addWidget(m_calendarRows);
    // The key named in the message comes from the platform's standard refresh shortcut, written
    // the way the platform writes it. The message is built once here, and refresh() decides when
    // it is seen.
    m_loadError = new RBInlineMessage(
        commsFmt(QStringLiteral("Could not load the settings. Check your connection and reload ({key})."),
                 {{QStringLiteral("key"), QKeySequence(QKeySequence::Refresh).toString(QKeySequence::NativeText)}}),
        RBTone::Warning, QString(), calendar);
    calRows->addWidget(m_loadError);
    m_loading = new QWidget(calendar);
    auto *loadingRow = RBBox::row(m_loading, 8);
    loadingRow->addWidget(new RBProgressSpinner(RBControlSize::Small, m_loading));
    auto *loadingText = RBWidgets::textLabel(L10n::t("Loading…"), false, m_loading);
    CommsLook::font(loadingText, &Fs::callout);
    CommsLook::tint(loadingText, RB::secondaryLabel());
    loadingRow->addWidget(loadingText);
    loadingRow->addStretch(1);
    calRows->addWidget(m_loading);
    column->addWidget(footer(L10n::t("The link is private. Anyone with it can read your tour dates."), content));

    m_result = new RBInlineMessage(QString(), RBTone::Accent, QString(), content);
    // Stays out of sight until showResult() has something to say.
    m_result->hide();
    column->addWidget(m_result);
    column->addStretch(1);
    rbCanvas(this);

    // A permission change can arrive at any time, also from outside this page, so the status line
    // follows the notifier's signal.
    connect(&CommsNotifier::shared(), &CommsNotifier::authorizationChanged, this, &CommsNotificationSettingsView::refresh);
    // Has to come last: refresh() uses widgets from all three sections, and their pointers are not
    // set before this point.
    refresh();
}

// Permission and settings are looked up again each time the page is shown, as both can change
// while it is hidden. load() is started without being awaited, so the page appears at once and
// fills in when the answer comes.
void CommsNotificationSettingsView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    CommsNotifier::shared().refreshAuthorization(false);
    load();
}

QString CommsNotificationSettingsView::statusText() const
{
    // Checked before the permission, because no permission value means anything to the user when
    // notifications cannot be used at all.
    if (!CommsNotifier::shared().canUseCenter())
        return L10n::t("Not available in this build of the app.");
    switch (CommsNotifier::shared().authorization()) {
    // A Linux desktop asks no permission: its notification service shows what is sent, or
    // there is none.
    case CommsNotifier::Authorization::Authorized:
    case CommsNotifier::Authorization::Provisional:
        return L10n::t("Shown by the desktop's notification service");
    case CommsNotifier::Authorization::Denied:
        return L10n::t("Blocked in the system settings. Allow notifications for Roadbrindle there.");
    default:
        return L10n::t("No notification service is running on this desktop.");
    }
}

// Splits the desktop list, then takes the first table entry whose desktop is named and whose
// program is found. For "ubuntu:GNOME" the names are UBUNTU and GNOME; if find returns
// "/usr/bin/gnome-control-center", the result is that path followed by "notifications". An unknown
// desktop or a missing program gives an empty list.
QStringList CommsNotificationSettingsView::desktopSettingsCommand(const QString &desktop,
                                                                  const std::function<QString(const QString &)> &find)
{
    // XDG_CURRENT_DESKTOP is a list such as "ubuntu:GNOME" or "KDE".
    const QStringList names = desktop.toUpper().split(QLatin1Char(':'), Qt::SkipEmptyParts);
    struct Page {
        const char *desktop;
        const char *program;
        const char *argument;
    };
    // Order matters for KDE: systemsettings5 is tried only when systemsettings is not found. The
    // desktop names must be in capitals, because the list they are compared with has been
    // upper-cased.
    static constexpr Page pages[] = {{"GNOME", "gnome-control-center", "notifications"},
                                     {"KDE", "systemsettings", "kcm_notifications"},
                                     {"KDE", "systemsettings5", "kcm_notifications"}};
    for (const Page &page : pages) {
        // Compares whole list entries, not parts of them: "GNOME-Classic:GNOME" matches through
        // its second entry, while "GNOME-Classic" alone does not.
        if (!names.contains(QLatin1String(page.desktop)))
            continue;
        const QString program = find(QString::fromLatin1(page.program));
        if (!program.isEmpty())
            return {program, QString::fromLatin1(page.argument)};
    }
    return {};
}

// Applies the lookup to the running session. An unset variable reads as an empty string, which
// yields no names and so no command.
QStringList CommsNotificationSettingsView::desktopSettingsCommand()
{
    return desktopSettingsCommand(qEnvironmentVariable("XDG_CURRENT_DESKTOP"),
                                  [](const QString &name) { return QStandardPaths::findExecutable(name); });
}

QString CommsNotificationSettingsView::calendarText() const
{
    return m_link->text();
}

// Brings the widgets in line with the current state and can be called at any time, as often as
// needed. It sends nothing and leaves the ticks alone; those are set in apply().
void CommsNotificationSettingsView::refresh()
{
    const auto authorization = CommsNotifier::shared().authorization();
    const bool usable = CommsNotifier::shared().canUseCenter();
    QString symbol = QStringLiteral("bell");
    RBTone tone = RBTone::Neutral;
    if (authorization == CommsNotifier::Authorization::Authorized
        || authorization == CommsNotifier::Authorization::Provisional) {
        tone = RBTone::Accent;
    } else if (authorization == CommsNotifier::Authorization::Denied) {
        symbol = QStringLiteral("bell.slash");
        tone = RBTone::Danger;
    }
    m_status->setTitle(statusText());
    m_status->setSymbol(symbol, tone);
    // Hidden first, so permission states not handled below leave no button behind.
    m_permission->setVisible(false);
    if (authorization == CommsNotifier::Authorization::Denied) {
        // Shown only where the desktop has a notification settings page to open.
        m_permission->setText(L10n::t("Open notification settings"));
        m_permission->setVisible(!desktopSettingsCommand().isEmpty());
    } else if (authorization == CommsNotifier::Authorization::NotDetermined && usable) {
        // Looks for a notification service again (one started since).
        m_permission->setText(L10n::t("Check again"));
        m_permission->setVisible(true);
    }
    m_spinner->setVisible(m_busy);
    m_test->setEnabled(!m_busy);
    m_reset->setEnabled(!m_busy);
    m_changes->setEnabled(m_settings.has_value());
    m_reminders->setEnabled(m_settings.has_value());
    // Exactly one of these three is visible: the link rows once settings are known, the error
    // after a failed first load, or the loading line until then.
    m_calendarRows->setVisible(m_settings.has_value());
    m_loadError->setVisible(!m_settings && m_loadFailed);
    m_loading->setVisible(!m_settings && !m_loadFailed);
    if (m_settings) {
        m_link->setText(m_settings->calendarUrl);
        m_link->setToolTip(m_settings->calendarUrl);
    }
}

// There is one result line for all actions, so a new message replaces the previous one.
void CommsNotificationSettingsView::showResult(const QString &message, RBTone tone)
{
    m_result->setText(message);
    m_result->setTone(tone);
    m_result->show();
}

void CommsNotificationSettingsView::apply(const CommsSettings &settings)
{
    m_settings = settings;
    // setChecked() emits toggled at once when the value changes. Suppose both boxes are ticked and
    // the answer has both off: unticking the first would run save() while the second is still
    // ticked, and the old tick would be posted back as the user's wish. The flag prevents that.
    m_applying = true;
    m_changes->setChecked(settings.changes);
    m_reminders->setChecked(settings.reminders);
    m_applying = false;
    refresh();
}

QCoro::Task<> CommsNotificationSettingsView::load()
{
    // The view can be destroyed while the request is pending. The QPointer turns null then, and
    // the coroutine ends without touching any member.
    QPointer<CommsNotificationSettingsView> self = this;
    const QString path = QStringLiteral("/api/v1/settings/notifications"), key = QStringLiteral("comms-settings");
    const auto settings = co_await m_store.fetch<CommsSettings>(path, key);
    if (!self)
        co_return;
    if (settings) {
        apply(*settings);
        m_loadFailed = false;
    } else if (!m_settings) {
        // Reached only when no settings were ever received. A failed reload keeps the last known
        // settings on the page instead of replacing them with the error.
        m_loadFailed = true;
    }
    refresh();
}

QCoro::Task<> CommsNotificationSettingsView::save()
{
    if (!m_settings)
        co_return;
    const bool changes = m_changes->isChecked(), reminders = m_reminders->isChecked();
    // Compared with the last settings received: toggling a box back to its known value sends
    // nothing.
    if (changes == m_settings->changes && reminders == m_settings->reminders)
        co_return;
    QPointer<CommsNotificationSettingsView> self = this;
    QJsonObject body;
    // Both values are sent even if only one box was changed.
    body.insert(QStringLiteral("changes"), changes);
    body.insert(QStringLiteral("reminders"), reminders);
    const SettingsAnswer answer = co_await postSettings(m_store, QStringLiteral("/api/v1/settings/notifications"), body);
    if (!self)
        co_return;
    if (answer.settings) {
        // The page takes over what the service answered, not what was sent, so the ticks show what
        // is actually stored there.
        apply(*answer.settings);
        showResult(L10n::t("Saved"), RBTone::Accent);
    } else {
        showResult(answer.error, RBTone::Danger);
    }
}

QCoro::Task<> CommsNotificationSettingsView::sendTest()
{
    QPointer<CommsNotificationSettingsView> self = this;
    AppStore &store = m_store;
    // Set before the refresh that reads it: the spinner appears and the test and reset buttons are
    // disabled, so neither action can start while this one runs.
    m_busy = true;
    refresh();
    // Default wording, used unless the service's answer brings its own message.
    QString text = L10n::t("Test sent. It should appear in a few seconds.");
    const AppStore::Written<CommsOK> written
        = co_await store.write<CommsOK>(QStringLiteral("/api/v1/settings/notifications/test"), QStringLiteral("POST"));
    // Sent all the same when the answer does not say more.
    const std::optional<QString> failure = written.happened() ? std::nullopt : written.error;
    if (written.value && written.value->message)
        text = *written.value->message;
    // The lines between the answer and this check use local variables only, as the view may no
    // longer exist.
    if (!self)
        co_return;
    if (failure) {
        showResult(*failure, RBTone::Danger);
        // A failed test ends here without the wait and the poll, so the button is available again
        // at once.
        m_busy = false;
        refresh();
        co_return;
    }
    const bool macOn = CommsNotifier::macNotificationsOn();
    const auto authorization = CommsNotifier::shared().authorization();
    const bool shown = authorization == CommsNotifier::Authorization::Authorized
        || authorization == CommsNotifier::Authorization::Provisional;
    // The service may have accepted the test although this computer will not show it, so the
    // reason is added to the text. With the switch off, the first remark is added and the tone
    // becomes a warning, whatever the permission is; the second remark needs the switch on.
    if (!macOn)
        text += u' ' + L10n::t("Notifications on this computer are switched off.");
    else if (!shown)
        text += u' ' + L10n::t("No notification service is running on this desktop.");
    showResult(text, macOn && shown ? RBTone::Accent : RBTone::Warning);
    // Waits without blocking the event loop, by default 2000 ms, then polls so that the test is
    // fetched without waiting for the next regular check. The timer lives in the coroutine's
    // frame, and the poll goes through the shared notifier, so both work even if the view has
    // gone. The buttons stay disabled until the poll is done.
    QTimer wait;
    wait.setSingleShot(true);
    wait.start(m_pollDelay);
    co_await wait;
    co_await CommsNotifier::shared().poll();
    // A second check is needed because the view may have been destroyed during the wait or the
    // poll.
    if (!self)
        co_return;
    m_busy = false;
    refresh();
}

// Replacing the link cuts off calendars that use the old one, so the button comes here and reset()
// is started from the dialog.
void CommsNotificationSettingsView::confirmReset()
{
    Ask::destructive(this, L10n::t("Create a new link? Calendars using the old link stop updating."), QString(),
                     L10n::t("Create a new link"), this, [this] { reset(); });
}

QCoro::Task<> CommsNotificationSettingsView::reset()
{
    QPointer<CommsNotificationSettingsView> self = this;
    m_busy = true;
    refresh();
    const SettingsAnswer answer =
        co_await postSettings(m_store, QStringLiteral("/api/v1/settings/notifications/calendar-reset"), std::nullopt);
    if (!self)
        co_return;
    if (answer.settings) {
        // The answer carries the complete settings, so the shown link, the copy button and the
        // calendar button all move to the new address together.
        apply(*answer.settings);
        showResult(L10n::t("New calendar link created. The old one no longer works."), RBTone::Accent);
    } else {
        showResult(answer.error, RBTone::Danger);
    }
    // The refresh inside apply() ran while the busy flag was still set. Clearing it and refreshing
    // once more is what enables the buttons again, after success and failure alike.
    m_busy = false;
    refresh();
}
