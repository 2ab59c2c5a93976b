/*
 * Builds the company header of the sidebar and the rows of its list of companies. Both take their
 * texts once, when constructed, and have no way to change them later. Only the header's logo stays
 * connected to the shared CompanyModel and follows its logo version.
 */
#include "company/views/CompanyHeader.h"

#include "account/AccountFmt.h"
#include "design/AccountRemoteImage.h"
#include "company/CompanyModel.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBSurface.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

CompanyHeader::CompanyHeader(AppStore &store, const CompanyInfo &info, QWidget *parent) : QWidget(parent)
{
    auto *row = RBBox::row(this, 12, {8, 4, 8, 4});
    const int side = Fs::scaled(34);
    // Whether a logo or the building symbol shows is settled here once; later model changes only
    // reach an existing logo.
    if (info.hasLogo) {
        m_logo = new AccountRemoteImage(store, info.logoUrl, CompanyModel::shared().logoVersion(), side);
        m_logo->setFixedSize(side, side);
        QPointer<AccountRemoteImage> logo = m_logo;
        // The logo is the context object, so the connection ends with it. The path is captured as
        // a copy because info is a reference that need not outlive the constructor. The path stays
        // the same; the version is read anew at each change.
        connect(&CompanyModel::shared(), &CompanyModel::changed, m_logo, [logo, path = info.logoUrl] {
            logo->setSource(path, CompanyModel::shared().logoVersion());
        });
        row->addWidget(m_logo);
    } else {
        auto *square = new RBSurface(8);
        square->setFixedSize(side, side);
        auto *inner = RBBox::column(square);
        auto *symbol = new RBSymbolView(u"building.2"_s);
        symbol->setSymbolSize(Fs::scaled(15));
        symbol->setColor(RB::secondaryLabel());
        inner->addWidget(symbol, 0, Qt::AlignCenter);
        row->addWidget(square);
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_name = new QLabel(info.name);
    m_name->setFont(Fs::headline());
    m_name->setToolTip(info.name);
    m_role = new QLabel(accountRoleLabel(info.role));
    m_role->setFont(Fs::caption());
    RBWidgets::setForeground(m_role, RB::secondaryLabel());
    texts->addWidget(m_name);
    texts->addWidget(m_role);
    row->addLayout(texts, 1);
}

CompanyOrgRow::CompanyOrgRow(const QString &name, const QString &role, bool current, QWidget *parent)
    : QWidget(parent), m_current(current)
{
    auto *row = RBBox::row(this, 8, {8, 2, 8, 2});
    auto *title = new QLabel(name);
    title->setToolTip(name);
    // A small minimum lets the label shrink below the width of its text, so a long name cannot
    // force the column wider; the tooltip still gives it in full.
    title->setMinimumWidth(20);
    row->addWidget(title, 1);
    m_role = new QLabel(accountRoleLabel(role));
    m_role->setFont(Fs::caption());
    RBWidgets::setForeground(m_role, RB::secondaryLabel());
    row->addWidget(m_role);
    if (current) {
        // The check mark exists only in the current company's row, and its object name allows it
        // to be looked up there.
        auto *check = new RBSymbolView(u"checkmark"_s);
        check->setObjectName(u"currentCompany"_s);
        check->setSymbolSize(Fs::scaled(10));
        check->setColor(RB::accent());
        row->addWidget(check);
    }
}
