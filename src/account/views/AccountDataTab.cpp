/*
 * Shows who is signed in, exports the user's data to a file and deletes the account. The widgets
 * are built once; after that refreshSignedIn() and refreshPlan() bring them in line with the
 * store, the account model and the deletion plan. Showing the tab or changing the user loads the
 * plan, and the plan decides whether the delete controls appear and what they ask for. Loading,
 * deleting and exporting are coroutines that may outlive the tab, so they check a QPointer before
 * touching members after a wait.
 */
#include "account/views/AccountDataTab.h"

#include "design/FileDialogs.h"
#include "design/Ask.h"
#include "account/AccountFmt.h"
#include "account/AccountModel.h"
#include "design/AccountForm.h"
#include "design/AccountFormAction.h"
#include "account/views/AccountSignedInGate.h"
#include "design/AccountStatusLine.h"
#include "design/CommsLook.h"
#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBInlineMessage.h"
#include "design/RBProgressSpinner.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"

#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtCore/QStandardPaths>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// One chooser for the whole process, shared by every tab; while it is empty, exportData() opens
// the real save dialog.
AccountDataTab::FileChooser &fileChooser()
{
    // Tests answer in place of the save panel.
    static AccountDataTab::FileChooser chooser;
    return chooser;
}

// The font comes as a function such as Fs::callout, not as a finished QFont.
QLabel *secondaryText(const QString &text, QFont (*font)())
{
    auto *label = RBWidgets::textLabel(text, true);
    CommsLook::font(label, font);
    CommsLook::tint(label, RB::secondaryLabel());
    return label;
}

} // namespace

void AccountDataTab::setFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}


// The name contains the day but no time, so two exports on one day suggest the same file name.
QString AccountDataTab::exportName()
{
    return u"roadbrindle-my-data-"_s + DayFormat::todayISO() + u".json"_s;
}

// The store is kept by reference and must outlive the tab as well as its running requests.
AccountDataTab::AccountDataTab(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    auto *column = RBBox::column(this);
    auto *form = new AccountForm;

    AccountFormSection *signedIn = form->addSection(L10n::t("Signed in"));
    auto *who = new QWidget;
    auto *whoColumn = RBBox::column(who, 2);
    m_who = new QLabel;
    m_who->setTextFormat(Qt::PlainText);
    whoColumn->addWidget(m_who);
    m_email = secondaryText(QString(), Fs::callout);
    whoColumn->addWidget(m_email);
    signedIn->addRow(L10n::t("Signed in as"), who);
    m_company = new QLabel;
    m_company->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    signedIn->addRow(L10n::t("Company"), m_company);
    // addRow() made this title label itself; it is looked up here so that refreshSignedIn() can
    // hide it together with the value. The cast may give null, which is checked there.
    m_companyTitle = qobject_cast<QLabel *>(signedIn->rows()->labelForField(m_company));
    m_signOut = new QPushButton(L10n::t("Sign out"));
    connect(m_signOut, &QPushButton::clicked, this, [this] { m_store.logout(); });
    signedIn->addRow(new AccountFormAction({m_signOut}));

    AccountFormSection *data = form->addSection(
        L10n::t("Your data"),
        L10n::t("Download everything we store about you as a JSON file: account, profile, tours, messages and "
                "devices."));
    m_export = new QPushButton(RBSymbol::icon(u"arrow.down.doc"_s), L10n::t("Download my data"));
    connect(m_export, &QPushButton::clicked, this, [this] { exportData(); });
    m_exportStatus = new AccountStatusLine(true);
    data->addRow(new AccountFormAction({m_exportStatus, m_export}));

    AccountFormSection *remove = form->addSection(L10n::t("Delete account"));
    remove->addBlock(secondaryText(
        L10n::t("Deleting is final. Your account, your profile and your logins are removed right away. On tours "
                "of other companies you stay listed with name and role only."),
        Fs::callout));
    m_checking = new QWidget;
    auto *checking = RBBox::row(m_checking, 8);
    checking->addWidget(new RBProgressSpinner);
    checking->addWidget(secondaryText(L10n::t("Checking…"), Fs::callout), 1);
    remove->addBlock(m_checking);
    m_planFailedLine = new RBInlineMessage(L10n::t("Could not load. Check your connection."), RBTone::Warning);
    remove->addBlock(m_planFailedLine);
    m_removeOrgs = new RBInlineMessage(QString(), RBTone::Warning);
    remove->addBlock(m_removeOrgs);
    auto *blockers = new QWidget;
    m_blockerColumn = RBBox::column(blockers);
    remove->addBlock(blockers);

    m_controls = new QWidget;
    auto *controls = new QFormLayout(m_controls);
    controls->setContentsMargins(0, 0, 0, 0);
    m_confirm = new QLineEdit;
    controls->addRow(L10n::t("Type your email address to confirm"), m_confirm);
    m_password = new QLineEdit;
    m_password->setEchoMode(QLineEdit::Password);
    m_passwordTitle = new QLabel(L10n::t("Password"));
    controls->addRow(m_passwordTitle, m_password);
    m_noPassword =
        secondaryText(L10n::t("You have no password: sign out, sign in again and delete within 15 minutes."), Fs::caption);
    controls->addRow(m_noPassword);
    m_delete = new QPushButton(L10n::t("Delete account…"));
    CommsLook::tint(m_delete, RB::danger());
    connect(m_delete, &QPushButton::clicked, this, &AccountDataTab::confirmAndDelete);
    controls->addRow(new AccountFormAction({m_delete}));
    // Typing in either field re-evaluates canDelete(), so the button follows the input without a
    // plan refresh.
    for (QLineEdit *field : {m_confirm, m_password})
        connect(field, &QLineEdit::textChanged, this, &AccountDataTab::refreshButton);
    remove->addBlock(m_controls);
    m_errorLine = new RBInlineMessage(QString(), RBTone::Danger);
    remove->addBlock(m_errorLine);

    m_gate = new AccountSignedInGate(store, form);
    column->addWidget(m_gate);
    connect(&AccountModel::shared(), &AccountModel::changed, this, &AccountDataTab::refreshSignedIn);
    // A hidden tab doesn't ask for the plan here; showEvent() does so once it is opened.
    connect(&store, &AppStore::userChanged, this, [this] {
        refreshSignedIn();
        if (isVisible() && m_store.user())
            loadPlan();
    });
    // These two come last because they touch nearly all the widgets built above.
    refreshSignedIn();
    refreshPlan();
}

void AccountDataTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_store.user())
        loadPlan();
}

// The name and email come from the store's user, the company from the flags in AccountModel, which
// arrive separately; hence both signals lead here. Without a user the old name and email stay in
// their labels, and without a company its row is hidden, title included.
void AccountDataTab::refreshSignedIn()
{
    if (const auto &user = m_store.user()) {
        const QString name = user->name.value_or(QString());
        m_who->setText(name);
        m_who->setVisible(!name.isEmpty());
        m_email->setText(user->email);
    }
    const auto &flags = AccountModel::shared().flags();
    const bool hasOrg = flags && flags->org;
    if (hasOrg)
        m_company->setText(flags->org->name + u" · "_s + accountRoleLabel(flags->org->role));
    m_company->setVisible(hasOrg);
    if (m_companyTitle)
        m_companyTitle->setVisible(hasOrg);
}

// Each call gets a run number, and only the answer of the newest run is applied. If the tab is
// shown twice quickly, run 1 may answer after run 2 and is then dropped. An earlier plan stays
// visible during a reload, since m_plan is replaced only when the answer arrives.
QCoro::Task<> AccountDataTab::loadPlan()
{
    QPointer self = this;
    const quint64 run = ++m_planRun;
    m_planFailed = false;
    refreshPlan();
    // No cache key: what deletion would remove is never shown from an old copy.
    const std::optional<AccountDeletePlan> plan =
        co_await m_store.fetch<AccountDeletePlan>(u"/api/v1/me/delete-plan"_s);
    // self has to be tested first: m_planRun is a member and can't be read once the tab is gone.
    if (!self || run != m_planRun)
        co_return;
    // A failed reload also discards the earlier plan, so deletion can't go ahead on outdated
    // terms.
    m_plan = plan;
    m_planFailed = !plan;
    refreshPlan();
}

// Derives the whole deletion section from m_plan, m_planFailed and m_error, so it can be called
// after any change to them. No plan and no failure shows the spinner, no plan after a failure
// shows the warning, and a plan shows its companies, blockers and controls.
void AccountDataTab::refreshPlan()
{
    m_checking->setVisible(!m_plan && !m_planFailed);
    m_planFailedLine->setVisible(!m_plan && m_planFailed);
    // The blocker lines are rebuilt on every call; without deleting the old ones they would pile
    // up. Deleting a widget also takes it out of its layout.
    qDeleteAll(m_blockers);
    m_blockers.clear();
    if (!m_plan) {
        m_removeOrgs->hide();
        m_controls->hide();
    } else {
        QStringList names;
        for (const auto &org : m_plan->removeOrgs)
            names << org.name;
        m_removeOrgs->setText(L10n::t("These companies are deleted too (you are the only member):") + u' '
                              + names.join(u", "_s));
        m_removeOrgs->setVisible(!names.isEmpty());
        for (const auto &blocker : m_plan->blockers) {
            const QString why = blocker.why == u"xrv"_s
                                    ? L10n::t("This company is linked to XRV and cannot be deleted here.")
                                    : L10n::t("First make someone else owner of your company, or remove the other "
                                              "people.");
            auto *line = new RBInlineMessage(blocker.org + u": "_s + why, RBTone::Danger, u"hand.raised.fill"_s);
            m_blockerColumn->addWidget(line);
            m_blockers << line;
        }
        // A single blocker hides the controls altogether, and canDelete() refuses as well.
        m_controls->setVisible(m_plan->blockers.isEmpty());
        m_confirm->setPlaceholderText(m_plan->email);
        m_password->setVisible(m_plan->needsPassword);
        m_passwordTitle->setVisible(m_plan->needsPassword);
        m_noPassword->setVisible(!m_plan->needsPassword);
    }
    m_errorLine->setVisible(m_error.has_value());
    m_errorLine->setText(m_error.value_or(QString()));
    refreshButton();
}

// The one condition for both the button state and confirmAndDelete(): no deletion running, a plan
// without blockers, a matching email and, if the plan asks for it, a password.
bool AccountDataTab::canDelete() const
{
    if (m_busy || !m_plan || !m_plan->blockers.isEmpty())
        return false;
    // Blanks at the ends and differences in case are forgiven in the comparison.
    if (accountTrimBlanks(m_confirm->text()).toLower() != m_plan->email.toLower())
        return false;
    return !m_plan->needsPassword || !m_password->text().isEmpty();
}

void AccountDataTab::refreshButton()
{
    m_delete->setEnabled(canDelete());
}

void AccountDataTab::confirmAndDelete()
{
    if (!canDelete())
        return;
    // Nothing is sent yet; the deletion is passed along as the action to run on confirmation.
    Ask::destructive(this, L10n::t("Delete your account for good?"), L10n::t("This cannot be undone."),
                     L10n::t("Delete account"), this, [this] { deleteAccount(); });
}

QCoro::Task<> AccountDataTab::deleteAccount()
{
    QPointer self = this;
    // A local reference, because m_store can't be reached through this once the tab has been
    // destroyed during the wait.
    AppStore &store = m_store;
    // Set before refreshPlan(), which then disables the button, so a second deletion can't be
    // started while this one runs.
    m_busy = true;
    m_error.reset();
    refreshPlan();
    const QJsonObject body{{u"password"_s, m_password->text()}, {u"confirm_email"_s, m_confirm->text()}};
    std::optional<QString> error;
    try {
        co_await store.send(u"/api/v1/me"_s, u"DELETE"_s, body);
    } catch (const std::exception &e) {
        error = describeError(e);
    }
    // Comes before the check of self: the account is gone, so the session must end even if the tab
    // was closed meanwhile.
    if (!error)
        store.logout();
    if (!self)
        co_return;
    m_busy = false;
    m_error = error;
    // After success the typed email, the password and the plan are dropped, so that none of them
    // is left in the tab for the next sign-in. After an error they stay for another try.
    if (!error) {
        m_confirm->clear();
        m_password->clear();
        m_plan.reset();
    }
    refreshPlan();
}

// Asks for the path first and downloads afterwards, so cancelling costs no request. Errors go to
// the store rather than the tab, which may be closed by then.
QCoro::Task<> AccountDataTab::exportData()
{
    QPointer self = this;
    AppStore &store = m_store;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    // Saved where the user chooses, never into the cache that sign-out and deletion wipe.
    const QString suggested = QDir(folder).filePath(exportName());
    QString path;
    if (fileChooser())
        path = fileChooser()(this, suggested);
    else
        path = co_await FileDialogs::saveFileAwait(this, L10n::t("Save my data"), suggested, u"JSON (*.json)"_s);
    // An empty path means that no file was chosen.
    if (path.isEmpty() || !self)
        co_return;
    // Noted just before the request, to be compared with the session once the answer is here.
    const quint64 session = store.session();
    QByteArray bytes;
    try {
        bytes = co_await store.send(u"/settings/my-data.json"_s, u"GET"_s);
    } catch (const std::exception &e) {
        store.handle(e);
        co_return;
    }
    if (session != store.session())
        co_return; // signed out meanwhile: the old account's data stays off the disk
    // The account's data is the user's alone: the file is readable by nobody else.
    const bool written = !Cache::writeAtomically(path, bytes).has_value();
    // writeAtomically() returns a value when it fails, hence the negation above.
    if (!written)
        store.setBanner(L10n::t("The file could not be written."));
    // The file is complete at this point; only the status line needs the tab to be alive.
    if (!self)
        co_return;
    if (written) {
        QString saved = L10n::t("Saved to %@");
        // Native separators make the path read as the platform writes it, with backslashes on
        // Windows.
        saved.replace(u"%@"_s, QDir::toNativeSeparators(path));
        m_exportStatus->setState(std::nullopt, saved);
    }
}
