/*
 * Shows the profile behind the sign-in gate as one of three pages: loading, failure or the form.
 * The profile comes from the shared AccountModel: load() has it fetched, modelChanged() builds a
 * form to match its sections, and fill() copies the values into the controls. Typing collects in
 * the name field and m_values until save() sends both in one PUT and passes the answer back to the
 * model. Both coroutines can outlive the tab, so they test a QPointer after waiting and before
 * touching members.
 */
#include "account/views/AccountProfileTab.h"

#include "account/AccountModel.h"
#include "design/AccountForm.h"
#include "account/views/AccountProfileFieldRow.h"
#include "account/views/AccountProfileIntro.h"
#include "account/views/AccountSignedInGate.h"
#include "design/CommsLook.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBEmptyState.h"
#include "design/RBIconLabel.h"
#include "design/RBInlineMessage.h"
#include "design/RBLoading.h"
#include "design/RBSaveBar.h"

#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Spaces and tabs only: a name of line breaks is still a typed name.
QString trimmedName(const QString &name)
{
    // Narrows the range from both ends, so "\t Ann " gives "Ann" and a name of blanks alone gives
    // an empty string. canSave() uses the result only as a test; body() sends the name as typed.
    qsizetype start = 0, end = name.size();
    while (start < end && (name.at(start) == u' ' || name.at(start) == u'\t'))
        ++start;
    while (end > start && (name.at(end - 1) == u' ' || name.at(end - 1) == u'\t'))
        --end;
    return name.mid(start, end - start);
}

} // namespace

AccountProfileTab::AccountProfileTab(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    auto *column = RBBox::column(this);
    m_pages = new QStackedWidget;
    m_loading = new RBLoading(L10n::t("Loading profile…"));
    m_failed = new RBEmptyState(u"wifi.exclamationmark"_s, L10n::t("Profile could not be loaded"),
                                L10n::t("Check your connection and try again."), L10n::t("Try again"),
                                u"arrow.clockwise"_s, false, [this] {
                                    // The flag is cleared before choosePage(), so the loading page
                                    // replaces the failure page while the new attempt runs.
                                    m_loadFailed = false;
                                    choosePage();
                                    load();
                                });
    m_formPage = new QWidget;
    auto *formColumn = RBBox::column(m_formPage, 0);
    m_saveBar = new RBSaveBar(L10n::t("Save"), [this] { save(); });
    formColumn->addWidget(m_saveBar);
    m_pages->addWidget(m_loading);
    m_pages->addWidget(m_failed);
    m_pages->addWidget(m_formPage);
    m_gate = new AccountSignedInGate(store, m_pages);
    column->addWidget(m_gate);

    connect(&AccountModel::shared(), &AccountModel::changed, this, &AccountProfileTab::modelChanged);
    // A failure seen by the previous user must not greet the next one. A hidden tab does not load
    // here but waits for showEvent().
    connect(&store, &AppStore::userChanged, this, [this] {
        m_loadFailed = false;
        choosePage();
        if (isVisible() && m_store.user() && !AccountModel::shared().profile())
            load();
    });
    // The model may already hold a profile when the tab is created, and no signal would announce
    // it.
    modelChanged();
}

AccountProfileTab::~AccountProfileTab() = default;

AccountProfileFieldRow *AccountProfileTab::row(const QString &key) const
{
    for (AccountProfileFieldRow *r : m_rows) {
        if (r->field().key == key)
            return r;
    }
    // Null for a key no section of the built form contains.
    return nullptr;
}

QWidget *AccountProfileTab::currentPage() const
{
    return m_pages->currentWidget();
}

bool AccountProfileTab::showsForm() const
{
    // The stack keeps its current page even while the gate covers it, so both conditions are
    // needed.
    return m_gate->showsContent() && m_pages->currentWidget() == m_formPage;
}

bool AccountProfileTab::showsLoadFailure() const
{
    return m_gate->showsContent() && m_pages->currentWidget() == m_failed;
}

bool AccountProfileTab::canSave() const
{
    // m_name is null until the first build(), so it is tested before its text is read. An
    // unreadable profile blocks saving, as the form does not show what is really stored.
    return !m_busy && !m_unreadableProfile && m_name && !trimmedName(m_name->text()).isEmpty();
}

void AccountProfileTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Coming back to the tab shows the held profile again, without unsaved edits.
    if (const auto &profile = AccountModel::shared().profile())
        fill(*profile);
    else if (m_store.user() && !m_loadFailed)
        load();
}

void AccountProfileTab::modelChanged()
{
    const auto &profile = AccountModel::shared().profile();
    // The form is rebuilt only for the first profile or for changed sections. Otherwise just the
    // counts are renewed, which leaves the user's unsaved typing alone.
    if (profile && (!m_form || profile->sections != m_builtSections)) {
        build(*profile);
        fill(*profile);
    } else if (profile && m_intro) {
        m_intro->setCounts(profile->filled, profile->total);
    }
    choosePage();
}

void AccountProfileTab::choosePage()
{
    // Both are needed: after the model drops its profile the old form still exists, but must not
    // be shown.
    if (AccountModel::shared().profile() && m_form)
        m_pages->setCurrentWidget(m_formPage);
    else
        m_pages->setCurrentWidget(m_loadFailed ? m_failed : m_loading);
}

QCoro::Task<> AccountProfileTab::load()
{
    // One load at a time; a second call returns at once and relies on the running one to choose
    // the page.
    if (m_loadingNow || !m_store.user())
        co_return;
    QPointer self = this;
    m_loadingNow = true;
    co_await AccountModel::shared().loadProfile(m_store);
    if (!self)
        co_return;
    m_loadingNow = false;
    // Failure means that the model holds no profile afterwards. If an earlier one is still held,
    // the form stays.
    m_loadFailed = !AccountModel::shared().profile();
    choosePage();
}

void AccountProfileTab::build(const AccountProfile &profile)
{
    // The name field, email label, intro and message go with the form and are created anew below.
    // The rows are children of the tab, not of the form, so they are deleted separately.
    delete m_form;
    qDeleteAll(m_rows);
    m_rows.clear();
    // Kept for modelChanged(), which compares it with the next profile to decide on a rebuild.
    m_builtSections = profile.sections;
    m_form = new AccountForm;
    // Index 0 puts the form above the save bar, and the stretch gives it the spare height.
    static_cast<QVBoxLayout *>(m_formPage->layout())->insertWidget(0, m_form, 1);

    AccountFormSection *first = m_form->addSection();
    m_intro = new AccountProfileIntro(profile.filled, profile.total);
    first->addRow(m_intro);
    m_unreadable = new RBInlineMessage(
        L10n::t("Your saved profile could not be read, so it cannot be changed right now. Nothing was lost – "
                "please contact us."),
        RBTone::Danger);
    first->addRow(m_unreadable);
    m_name = new QLineEdit;
    // fill() sets the name with setText(), which does not fire textEdited, so only real typing
    // takes "Saved" off the bar.
    connect(m_name, &QLineEdit::textEdited, this, [this] {
        m_saved = false;
        refreshBar();
    });
    first->addRow(L10n::t("Name"), m_name);
    m_email = new QLabel;
    m_email->setTextInteractionFlags(Qt::TextSelectableByMouse);
    first->addRow(L10n::t("Email"), m_email);
    auto *lockNote = new RBIconLabel(
        L10n::t("Locked fields are stored encrypted. Only the tour managers of your tours see them."), u"lock"_s);
    CommsLook::font(lockNote, Fs::caption);
    CommsLook::tint(lockNote, RB::secondaryLabel());
    first->setFooterWidget(lockNote);

    for (const AccountProfileSection &section : profile.sections) {
        AccountFormSection *group = m_form->addSection(L10n::t(section.title));
        for (const AccountProfileField &field : section.fields) {
            auto *row = new AccountProfileFieldRow(field, this);
            // A row without a label carries its title inside the control, so it takes the full
            // width.
            if (row->label())
                group->addRow(row->label(), row->control());
            else
                group->addRow(row->control());
            connect(row, &AccountProfileFieldRow::edited, this, [this](const QString &key, const QString &value) {
                m_values.insert(key, value);
                m_saved = false;
                refreshBar();
            });
            m_rows << row;
        }
    }
}

void AccountProfileTab::fill(const AccountProfile &profile)
{
    if (!m_form)
        build(profile);
    // m_values starts from all stored pairs, including keys the form has no row for; body() sends
    // those back with the rest.
    m_values.clear();
    for (const AccountKV &kv : profile.values)
        m_values.insert(kv.key, kv.value); // a later pair of the same key wins
    m_name->setText(profile.name);
    m_email->setText(profile.email.value_or(QString()));
    const bool hasEmail = profile.email.has_value();
    m_email->setVisible(hasEmail);
    // The label in front of the address is hidden with it, or "Email" would stand beside nothing.
    // The cast checks nothing: the address must sit directly in a QFormLayout.
    if (QWidget *label = m_email->parentWidget()->layout()
                             ? static_cast<QFormLayout *>(m_email->parentWidget()->layout())->labelForField(m_email)
                             : nullptr)
        label->setVisible(hasEmail);
    m_unreadable->setVisible(profile.unreadable);
    m_unreadableProfile = profile.unreadable;
    m_intro->setCounts(profile.filled, profile.total);
    // A key without a stored value gives an empty string, which clears what the row showed before.
    // setValue() emits no edit, so m_values is not changed during the loop.
    for (AccountProfileFieldRow *row : m_rows)
        row->setValue(m_values.value(row->field().key));
    refreshBar();
}

void AccountProfileTab::refreshBar()
{
    // The bar keeps no link to these members, so each change of m_busy, m_error, m_saved or the
    // name has to be followed by a call of this method.
    m_saveBar->setBusy(m_busy);
    m_saveBar->setError(m_error);
    m_saveBar->setInfo(m_saved ? std::optional<QString>(L10n::t("Saved")) : std::nullopt);
    m_saveBar->setCanSave(canSave());
}

QJsonObject AccountProfileTab::body() const
{
    QJsonObject data;
    for (auto it = m_values.begin(); it != m_values.end(); ++it)
        data.insert(it.key(), it.value());
    return QJsonObject{{u"name"_s, m_name->text()}, {u"data"_s, data}};
}

QCoro::Task<> AccountProfileTab::save()
{
    if (!canSave())
        co_return;
    QPointer self = this;
    m_busy = true;
    m_error.reset();
    refreshBar();
    // The reference lives in the coroutine's frame, so the store can be used after the wait even
    // if the tab is gone by then.
    AppStore &store = m_store;
    // Compared after the request: a different number means the answer belongs to a session that
    // has ended.
    const quint64 session = store.session();
    auto written = co_await store.write<AccountProfile>(u"/api/v1/me/profile"_s, u"PUT"_s, body());
    if (session != store.session()) {
        // Signed out meanwhile: the old user's profile stays away.
        if (self) {
            m_busy = false;
            refreshBar();
        }
        co_return;
    }
    if (written.value) {
        // Done before self is tested, because the model is shared and should get the saved profile
        // even if the tab was closed.
        AccountModel::shared().setProfile(written.value);
    } else if (written.unreadable) {
        // The service took the profile; what it stored comes with a fresh load, and the bar
        // says the answer could not be read rather than "Saved".
        co_await AccountModel::shared().loadProfile(store);
    }
    if (!self)
        co_return;
    m_busy = false;
    m_error = written.error;
    // When the write did not happen, fill() is skipped, so the typed values stay in the form next
    // to the error and can be sent again.
    if (written.happened()) {
        if (const auto &profile = AccountModel::shared().profile())
            fill(*profile);
        m_saved = !written.unreadable;
    }
    refreshBar();
}
