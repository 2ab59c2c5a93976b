/*
 * Builds a form with status, password, devices and email sections and sends their three actions
 * through run(), which keeps the busy flag and the outcome texts. refresh() derives what is
 * visible and enabled from the fields, those members and the account flags, so state is changed
 * first and refresh() called afterwards. Flags are requested when the tab is shown and when the
 * user changes while it is visible; the model's changed signal then leads back to refresh().
 */
#include "account/views/AccountSecurityTab.h"

#include "account/AccountModel.h"
#include "account/AccountPasswordRules.h"
#include "account/AccountRecords.h"
#include "design/AccountForm.h"
#include "design/AccountFormAction.h"
#include "account/views/AccountSignedInGate.h"
#include "design/AccountStatusLine.h"
#include "design/CommsLook.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBIconLabel.h"
#include "design/RBInlineMessage.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBWidgets.h"

#include <QtCore/QPointer>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QLineEdit *secureField()
{
    auto *field = new QLineEdit;
    field->setEchoMode(QLineEdit::Password);
    return field;
}

} // namespace

AccountSecurityTab::AccountSecurityTab(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    auto *column = RBBox::column(this);
    auto *form = new AccountForm;

    // This section has no title, so refresh() can hide it completely while there is neither an
    // error nor an info text.
    m_statusSection = form->addSection();
    m_status = new AccountStatusLine(false);
    m_statusSection->addRow(m_status);

    m_passwordSection = form->addSection(
        L10n::t("Change password"), L10n::t("At least 8 characters. Other devices are logged out afterwards."));
    m_old = secureField();
    m_new1 = secureField();
    m_new2 = secureField();
    m_passwordSection->addRow(L10n::t("Current password"), m_old);
    m_passwordSection->addRow(L10n::t("New password"), m_new1);
    m_passwordSection->addRow(L10n::t("Repeat new password"), m_new2);
    m_mismatch = new RBIconLabel(L10n::t("The passwords do not match."), u"exclamationmark.circle"_s, RBTone::Danger);
    CommsLook::font(m_mismatch, Fs::callout);
    m_passwordSection->addRow(m_mismatch);
    m_save = new QPushButton(L10n::t("Save password"));
    RBPrimaryButtonStyle::shared()->apply(m_save);
    connect(m_save, &QPushButton::clicked, this, [this] { savePassword(); });
    m_passwordSection->addRow(new AccountFormAction({m_save}));
    // Typing in one field can change both the mismatch notice and whether saving is allowed, so
    // all three lead to refresh().
    for (QLineEdit *field : {m_old, m_new1, m_new2})
        connect(field, &QLineEdit::textChanged, this, &AccountSecurityTab::refresh);

    AccountFormSection *devices = form->addSection(L10n::t("Devices"));
    auto *explain = RBWidgets::textLabel(
        L10n::t("Lost a phone or used a shared computer? Log out everywhere except here. Push notifications to "
                "the other devices stop and your calendar link is renewed."),
        true);
    CommsLook::font(explain, Fs::callout);
    CommsLook::tint(explain, RB::secondaryLabel());
    devices->addRow(explain);
    m_logout = new QPushButton(L10n::t("Log out other devices"));
    connect(m_logout, &QPushButton::clicked, this, [this] { logoutOthers(); });
    devices->addRow(new AccountFormAction({m_logout}));

    m_emailSection = form->addSection(L10n::t("Email address"));
    m_emailSection->addRow(
        new RBInlineMessage(L10n::t("Your email address is not confirmed yet."), RBTone::Warning, u"envelope.badge"_s));
    m_verify = new QPushButton(L10n::t("Send confirmation link"));
    connect(m_verify, &QPushButton::clicked, this, [this] { verify(); });
    m_emailSection->addRow(new AccountFormAction({m_verify}));

    // The whole form becomes the gate's content page; signed out, the placeholder stands in its
    // place and the fields keep existing.
    m_gate = new AccountSignedInGate(store, form);
    column->addWidget(m_gate);
    connect(&AccountModel::shared(), &AccountModel::changed, this, &AccountSecurityTab::refresh);
    // A hidden tab skips the request on a change of user; showEvent() makes up for it at the next
    // showing.
    connect(&store, &AppStore::userChanged, this, [this] {
        if (isVisible() && m_store.user())
            AccountModel::shared().loadFlags(m_store);
    });
    // Has to come last: refresh() uses the sections, fields, buttons and status line created
    // above.
    refresh();
}

void AccountSecurityTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_store.user())
        AccountModel::shared().loadFlags(m_store);
}

// Until the flags arrive the account counts as one with a password and a confirmed address.
bool AccountSecurityTab::currentNeeded() const
{
    const auto &flags = AccountModel::shared().flags();
    return !flags || flags->hasPassword;
}

// isHidden() tells only whether the field itself was hidden, so the answer is right even while the
// tab or its window is not on screen; isVisible() would be false then.
bool AccountSecurityTab::currentPasswordShown() const
{
    return !m_old->isHidden();
}

void AccountSecurityTab::refresh()
{
    const auto &flags = AccountModel::shared().flags();
    const bool needed = currentNeeded();
    m_passwordSection->setHeader(needed ? L10n::t("Change password") : L10n::t("Set a password"));
    m_old->setVisible(needed);
    // The row's label is a widget of its own; without this step "Current password" would stay
    // behind next to an empty place.
    if (QWidget *label = m_passwordSection->rows()->labelForField(m_old))
        label->setVisible(needed);
    m_mismatch->setVisible(AccountPasswordRules::mismatch(m_new1->text(), m_new2->text()));
    // Passing m_busy keeps the button disabled during a request even if the user goes on typing,
    // and needed tells the rules whether the current password counts.
    m_save->setEnabled(
        AccountPasswordRules::canSave(m_busy, m_old->text(), m_new1->text(), m_new2->text(), needed));
    m_logout->setEnabled(!m_busy);
    m_verify->setEnabled(!m_busy);
    m_emailSection->setVisible(flags && !flags->emailVerified);
    m_status->setState(m_error, m_info);
    m_statusSection->setVisible(m_error || m_info);
}

// The one path for all three actions: mark busy, send, work out either an error or an info text,
// run the follow-up, release. The arguments are taken by value because the coroutine still needs
// them after the caller's temporaries are gone.
QCoro::Task<> AccountSecurityTab::run(QString path, QString method, std::optional<QJsonObject> json,
                                      std::function<void()> then)
{
    // The tab may be destroyed while the answer is awaited; this pointer turns null then and is
    // tested before a member is touched again.
    QPointer self = this;
    AppStore &store = m_store;
    // Busy is set and the last outcome dropped before refresh(), so the buttons are disabled and
    // an old message disappears before the request leaves.
    m_busy = true;
    m_error.reset();
    m_info.reset();
    refresh();
    std::optional<QString> error;
    std::optional<QString> info;
    // Three endings are possible: a decoded answer, an answer that arrived but could not be read,
    // and a failure. Only locals are written until the tab is known to be alive.
    const auto written = co_await store.write<AccountMessage>(path, method, json);
    if (written.value) {
        // The service may refuse in a 200 answer; that is no success to report.
        if (written.value->ok == false)
            error = written.value->message.value_or(L10n::t("That did not work."));
        else
            info = written.value->message.value_or(L10n::t("Saved"));
    } else {
        // Failed, or done with an answer that could not be read: never "Saved".
        error = written.error;
    }
    // The service words a refused current password as a refused sign-in; here only the current
    // password can be meant.
    if (error && path == u"/api/v1/me/password"_s
        && (*error == u"Wrong email or password."_s || *error == L10n::t("Wrong email or password.")))
        error = L10n::t("The current password is wrong.");
    if (!self)
        co_return;
    // Stored before the follow-up runs: emptying the password fields fires textChanged and so
    // refresh(), which already shows this outcome while m_busy still keeps the buttons disabled.
    m_error = error;
    m_info = info;
    // The action went through when its answer says so or cannot be read: what follows it
    // (emptied password fields, fresh flags) follows it then too.
    if (then && (info || written.unreadable))
        then();
    // Released only after the follow-up, then one last refresh() enables whatever the fields and
    // flags allow.
    m_busy = false;
    refresh();
}

QCoro::Task<> AccountSecurityTab::savePassword()
{
    // The method is public and can be called without a click, so the button's state, which carries
    // the password rules and the busy flag, is checked here too.
    if (!m_save->isEnabled())
        co_return;
    // The texts are copied before the wait, so later typing does not alter the request. The
    // repeated password is only compared locally and is not sent; "old" goes along even when its
    // field is hidden.
    const QJsonObject body{{u"old"_s, m_old->text()}, {u"new"_s, m_new1->text()}};
    // Capturing this is sound because run() calls the follow-up only after finding the tab alive.
    // Fresh flags turn "Set a password" into "Change password" once a first password exists.
    co_await run(u"/api/v1/me/password"_s, u"POST"_s, body, [this] {
        m_old->clear();
        m_new1->clear();
        m_new2->clear();
        AccountModel::shared().loadFlags(m_store);
    });
}

// Sends no body and has no follow-up: the outcome text is all that changes in the tab.
QCoro::Task<> AccountSecurityTab::logoutOthers()
{
    co_await run(u"/api/v1/me/sessions/others"_s, u"DELETE"_s, std::nullopt, {});
}

// Asking for a link confirms nothing yet, so the section stays until loaded flags report the
// address as verified.
QCoro::Task<> AccountSecurityTab::verify()
{
    co_await run(u"/api/v1/me/verify-email"_s, u"POST"_s, std::nullopt, {});
}
