/*
 * Builds the settings pane for language, time format, version, server and update check. The
 * language is read from and written to local settings, while the time format comes from the shared
 * account model and goes back to the service by request. Showing the pane, or a change of user
 * while it is visible, starts a load, and picks are ignored until that load has filled the picker.
 * Loads can overlap, so a run counter lets only the newest one touch the picker.
 */
#include "account/views/AccountGeneralTab.h"

#include "account/AccountModel.h"
#include "design/AccountForm.h"
#include "design/AccountFormAction.h"
#include "design/RBBox.h"
#include "app/Updater.h"
#include "core/AppInfo.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "core/Settings.h"

#include <QtCore/QPointer>
#include <QtCore/QSysInfo>
#include <QtCore/QTimer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

AccountGeneralTab::AccountGeneralTab(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    auto *column = RBBox::column(this);
    auto *form = new AccountForm;
    column->addWidget(form);

    AccountFormSection *language =
        form->addSection(L10n::t("Language & region"), L10n::t("Language changes apply after a restart."));
    m_language = new QComboBox;
    m_language->addItem(L10n::t("System"), u"system"_s);
    m_language->addItem(u"English"_s, u"en"_s); // language names stay in their own language
    m_language->addItem(u"Deutsch"_s, u"de"_s);
    const QString stored = Settings::value(u"language"_s, u"system"_s).toString();
    // findData answers -1 for a stored value outside the list; qMax turns that into 0, so "System"
    // is shown.
    m_language->setCurrentIndex(qMax(0, m_language->findData(stored)));
    connect(m_language, &QComboBox::activated, this,
            [this] { Settings::setValue(u"language"_s, m_language->currentData().toString()); });
    language->addRow(L10n::t("Language"), m_language);

    m_timeFormat = new QComboBox;
    m_timeFormat->addItem(u"24h · 18:30"_s, u"24h"_s);
    m_timeFormat->addItem(u"12h · 6:30 pm"_s, u"12h"_s);
    // Unlike activated above, this signal also fires when load() sets the index, so
    // timeFormatPicked has to tell the two apart by m_ready and m_applying.
    connect(m_timeFormat, &QComboBox::currentIndexChanged, this, &AccountGeneralTab::timeFormatPicked);
    language->addRow(L10n::t("Time format"), m_timeFormat);
    m_timeFormatLabel = language->rows()->labelForField(m_timeFormat);

    AccountFormSection *about = form->addSection(L10n::t("About"));
    m_version = new QLabel(AppInfo::version() + u" · "_s + QSysInfo::currentCpuArchitecture());
    m_version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    about->addRow(L10n::t("Version"), m_version);
    m_server = new QLabel;
    m_server->setTextInteractionFlags(Qt::TextSelectableByMouse);
    about->addRow(L10n::t("Server"), m_server);
    m_update = new QPushButton(L10n::t("Check for updates…"));
    connect(m_update, &QPushButton::clicked, this, [this] { Updater::shared().check(m_store, true); });
    // A build whose updates come from the package manager offers no check.
    if (Updater::enabled())
        about->addRow(new AccountFormAction({m_update}));

    connect(&store, &AppStore::userChanged, this, &AccountGeneralTab::userChanged);
    refreshServer();
    // Not visible yet, so this only shows or hides the time format; the first load comes with
    // showEvent.
    userChanged();
}

bool AccountGeneralTab::timeFormatShown() const
{
    return !m_timeFormat->isHidden();
}

void AccountGeneralTab::refreshServer()
{
    const QString server = Settings::value(u"server"_s).toString();
    m_server->setText(server.isEmpty() ? AppInfo::defaultServer() : server);
}

void AccountGeneralTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refreshServer();
    load();
}

void AccountGeneralTab::userChanged()
{
    const bool signedIn = m_store.user().has_value();
    m_timeFormat->setVisible(signedIn);
    if (m_timeFormatLabel)
        m_timeFormatLabel->setVisible(signedIn);
    if (isVisible())
        load();
}

QCoro::Task<> AccountGeneralTab::load()
{
    // The tab may be destroyed during the wait, so self is tested before m_run is read. If run 1
    // is still waiting when run 2 starts, m_run is 2 and run 1 leaves the picker alone.
    QPointer self = this;
    const quint64 run = ++m_run;
    m_ready = false;
    co_await AccountModel::shared().loadFlags(m_store);
    if (!self || run != m_run)
        co_return;
    const auto &flags = AccountModel::shared().flags();
    // A failed load leaves the model's last flags in place; "24h" is used where there are none or
    // they carry no format.
    const QString format = flags && flags->timeFormat ? *flags->timeFormat : u"24h"_s;
    m_applying = true;
    const int index = m_timeFormat->findData(format);
    m_timeFormat->setCurrentIndex(index >= 0 ? index : 0);
    m_applying = false;
    // Ready only after this turn, so the value just applied is never sent back.
    QTimer::singleShot(0, this, [this, run] {
        // If another load began before this timer fired, m_ready stays false until that one is
        // done.
        if (run == m_run)
            m_ready = true;
    });
}

void AccountGeneralTab::timeFormatPicked()
{
    if (!m_ready || m_applying)
        return;
    const QJsonObject body{{u"time_format"_s, m_timeFormat->currentData().toString()}};
    // The answer is not used; the next load shows what the service holds.
    [](AppStore &store, QJsonObject json) -> QCoro::Task<> {
        // Store and body are parameters because the coroutine keeps those across the wait;
        // captures would be gone with the temporary lambda.
        co_await store.trySend(u"/api/v1/me/settings"_s, u"PUT"_s, json);
    }(m_store, body);
}
