/*
 * Edits the platform's sign-up switch and its limits. The form is built once and stays behind a
 * loading or failed state until AdminModel has an overview; refresh() then has fill() copy the
 * settings into the fields, a single time. save() sends all four values together and reloads the
 * overview, and the refresh() that follows from overviewChanged leaves the fields alone.
 */
#include "admin/views/AdminSettingsPane.h"

#include "account/AccountFmt.h"
#include "admin/AdminModel.h"
#include "admin/views/AdminLoadFailed.h"
#include "admin/views/AdminPage.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/RBBox.h"
#include "design/RBCard.h"
#include "design/RBLoadStates.h"
#include "design/RBLoading.h"
#include "design/RBSaveBar.h"

#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

AdminSettingsPane::AdminSettingsPane(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    m_form = new QWidget;
    auto *column = RBBox::column(m_form, 0);
    auto *page = new AdminPage;
    auto *signup = new QWidget;
    auto *signupForm = new QFormLayout(signup);
    m_signup = new QCheckBox(L10n::t("Self sign-up open"));
    m_signup->setObjectName(u"signupOpen"_s);
    signupForm->addRow(m_signup);
    page->addWidget(new RBCard(L10n::t("Sign-up"), u"person.badge.plus"_s, 16, signup));
    auto *limits = new QWidget;
    auto *limitsForm = new QFormLayout(limits);
    m_ai = new QLineEdit(u"100"_s);
    m_ai->setObjectName(u"aiLimit"_s);
    m_chat = new QCheckBox(L10n::t("Chat assistant on"));
    m_chat->setObjectName(u"chatOn"_s);
    m_chat->setChecked(true);
    m_chatLimit = new QLineEdit(u"1000"_s);
    m_chatLimit->setObjectName(u"chatLimit"_s);
    limitsForm->addRow(L10n::t("AI imports per company and month"), m_ai);
    limitsForm->addRow(m_chat);
    limitsForm->addRow(L10n::t("Chat answers per month (all)"), m_chatLimit);
    page->addWidget(new RBCard(L10n::t("Limits"), u"slider.horizontal.3"_s, 16, limits));
    column->addWidget(page, 1);
    m_bar = new RBSaveBar(L10n::t("Save"), [this] { save(); });
    column->addWidget(m_bar);
    // The retry handler starts a coroutine lambda that gets the store as a parameter, not as a
    // capture. Parameters are copied into the coroutine's frame, while captures live in the lambda
    // object, which is gone as soon as the handler returns.
    m_states = new RBLoadStates({new RBLoading(L10n::t("Loading settings…")), new AdminLoadFailed([this] {
                                     [](AppStore *store) -> QCoro::Task<> {
                                         co_await AdminModel::shared().loadOverview(*store);
                                     }(&m_store);
                                 }),
                                 nullptr, m_form},
                                this);

    connect(&AdminModel::shared(), &AdminModel::overviewChanged, this, &AdminSettingsPane::refresh);
    // The overview may have been loaded before this pane was made; without this call the form
    // would then wait for the next change signal.
    refresh();
}

bool AdminSettingsPane::showsForm() const
{
    return m_states->currentWidget() == m_form;
}

void AdminSettingsPane::refresh()
{
    const auto &overview = AdminModel::shared().overview();
    if (!overview) {
        m_states->showFailedOr(AdminModel::shared().failure(u"overview"_s), m_states->loading());
        return;
    }
    // Filled before it is shown, so the form does not appear with the constructor's preset values
    // in place of the stored ones.
    fill(overview->settings);
    m_states->showContent();
}

void AdminSettingsPane::fill(const AdminSettings &settings)
{
    // Once per pane: later reloads never replace what the operator typed.
    if (m_filled)
        return;
    m_filled = true;
    m_signup->setChecked(settings.signupOpen);
    m_chat->setChecked(settings.chatEnabled);
    // A limit that is absent and one that accountInt() cannot turn into a number both end as "100"
    // in the field, while a stored 250 shows "250".
    const std::optional<qint64> ai = settings.aiMonthlyLimit ? accountInt(*settings.aiMonthlyLimit) : std::nullopt;
    m_ai->setText(ai ? QString::number(*ai) : u"100"_s);
    m_chatLimit->setText(QString::number(settings.chatMonthlyLimit));
}

QCoro::Task<> AdminSettingsPane::save()
{
    // The pane may be gone when the answer comes, so the widgets are touched only after asking
    // self, and the store is kept as a local pointer for the reload.
    QPointer self = this;
    AppStore *store = &m_store;
    m_bar->setBusy(true);
    m_bar->setError(std::nullopt);
    m_bar->setInfo(std::nullopt);
    // The limits go as typed; the service decides what it accepts.
    const QJsonObject body{{u"signup_open"_s, m_signup->isChecked()},
                           {u"ai_monthly_limit"_s, m_ai->text()},
                           {u"chat_enabled"_s, m_chat->isChecked()},
                           {u"chat_monthly_limit"_s, m_chatLimit->text()}};
    const auto written = co_await store->write<AdminSettings>(u"/api/v1/admin/settings"_s, u"PUT"_s, body);
    // Nothing was stored, so the overview is not reloaded and the typed values stay for another
    // try.
    if (!written.happened()) {
        if (self) {
            m_bar->setError(written.error);
            m_bar->setBusy(false);
        }
        co_return;
    }
    // Stored either way; an answer that is no settings record is said as such, never "Saved".
    if (self) {
        if (written.unreadable)
            m_bar->setError(written.error);
        else
            m_bar->setInfo(L10n::t("Saved"));
    }
    // Awaited even without the pane, as the overview is shared and should carry the new settings.
    // The bar stays busy until this is done.
    co_await AdminModel::shared().loadOverview(*store);
    if (self)
        m_bar->setBusy(false);
}
