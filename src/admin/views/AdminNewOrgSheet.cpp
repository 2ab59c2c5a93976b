/*
 * Collects a company's name and its owner's details, posts them and then turns into a page with
 * the access link. Each edit of a text field runs refresh(), which decides whether saving is
 * allowed. save() posts, calls showLink() on a readable answer, then reloads the shared companies
 * list and selects the new entry. That reload goes on even when the sheet is closed meanwhile.
 */
#include "admin/views/AdminNewOrgSheet.h"

#include "admin/AdminRecords.h"
#include "admin/AdminModel.h"
#include "admin/views/AdminUi.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/RBBox.h"
#include "design/SheetFrame.h"
#include "design/Fs.h"
#include "design/RBCopyButton.h"

#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

AdminNewOrgSheet::AdminNewOrgSheet(AppStore &store, QWidget *parent) : QDialog(parent), m_store(store)
{
    setObjectName(u"newOrgSheet"_s);
    m_frame = new SheetFrame(this, L10n::t("New company"), L10n::t("Add"));
    m_name = new QLineEdit;
    m_email = new QLineEdit;
    m_owner = new QLineEdit;
    m_frame->form()->addRow(L10n::t("Company name"), m_name);
    m_frame->form()->addRow(L10n::t("Owner email"), m_email);
    m_frame->form()->addRow(L10n::t("Owner name"), m_owner);
    m_send = SheetFrame::addCheck(m_frame->addSection(QString()), L10n::t("Send invite email"));
    m_send->setChecked(true);
    for (QLineEdit *field : {m_name, m_email, m_owner})
        connect(field, &QLineEdit::textChanged, this, &AdminNewOrgSheet::refresh);
    m_frame->setOnSave([this] { save(); });
    refresh();
}

// The owner name is optional, and the email merely needs an @: "a@" is enough here, "a" is not.
// Once m_made is set, no further typing can enable saving again.
void AdminNewOrgSheet::refresh()
{
    // Nothing is trimmed: a name of blanks counts as a name; the service decides.
    m_frame->setCanSave(!m_made && !m_name->text().isEmpty() && m_email->text().contains(u'@'));
}

QCoro::Task<> AdminNewOrgSheet::save()
{
    // The sheet may be closed during a co_await, so members are used afterwards only once self has
    // been checked, and the store is reached through a pointer taken beforehand.
    QPointer self = this;
    AppStore *store = &m_store;
    m_frame->setBusy(true);
    m_frame->setError(std::nullopt);
    const QJsonObject body{{u"name"_s, m_name->text()},
                           {u"owner_email"_s, m_email->text()},
                           {u"owner_name"_s, m_owner->text()},
                           {u"send"_s, m_send->isChecked()}};
    const auto written = co_await store->write<AdminCreateResult>(u"/api/v1/admin/orgs"_s, u"POST"_s, body);
    // No company was made: the input stays and the sheet is usable again for another try.
    if (!written.happened()) {
        if (self) {
            m_frame->setError(written.error);
            m_frame->setBusy(false);
        }
        co_return;
    }
    if (written.value && self)
        showLink(written.value->link);
    co_await AdminModel::shared().loadOrgs(*store);
    // Selected after the reload, so that the list has had the chance to learn of the new id.
    if (written.value)
        AdminModel::shared().setSelectedOrg(written.value->id);
    if (!self)
        co_return;
    m_frame->setBusy(false);
    if (written.unreadable) {
        // The company exists all the same: the list has learnt of it, the sheet stays to say
        // that its access link could not be read, and offers no second, duplicate request.
        m_made = true;
        refresh();
        m_frame->setError(written.error);
    }
}

void AdminNewOrgSheet::showLink(const QString &link)
{
    m_link = link;
    m_frame->setTitle(L10n::t("Company created."));
    // Takes save() off the frame, so the finished sheet cannot create the company twice.
    m_frame->setOnSave({});
    m_frame->setError(std::nullopt);
    auto *done = new QWidget;
    auto *column = RBBox::column(done);
    column->addWidget(AdminUi::text(L10n::t("Access link (also for WhatsApp)"), Fs::headline()));
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    QLabel *text = AdminUi::text(link, Fs::monospaced(Fs::callout().pixelSize()), false, true);
    text->setObjectName(u"accessLink"_s);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(text, 1);
    row->addWidget(new RBCopyButton(link));
    column->addLayout(row);
    column->addStretch(1);
    m_frame->setPlaceholder(done);
}
