/*
 * Lays out the history line and the company line used in the console's lists. Optional parts are
 * created only when there is something to show, so their pointers stay null otherwise.
 */
#include "admin/views/AdminRows.h"

#include "account/AccountFmt.h"
#include "admin/views/AdminUi.h"
#include "design/Fs.h"
#include "design/RBBox.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

AdminLogRow::AdminLogRow(const AdminLog &log, bool showOrg, QWidget *parent) : QWidget(parent)
{
    auto *column = RBBox::column(this, 1);
    auto *line = new QHBoxLayout;
    line->setSpacing(6);
    // The action keeps its width; the company's name wraps beside it when the line is short.
    QLabel *action = AdminUi::text(log.action, AdminUi::small(true, QFont::DemiBold));
    action->setMinimumWidth(0);
    action->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    line->addWidget(action, 0, Qt::AlignTop);
    if (showOrg && log.org) {
        m_org = AdminUi::text(*log.org, AdminUi::small(), false, true);
        line->addWidget(m_org, 1, Qt::AlignTop);
    } else {
        // Without a company label the stretch takes its place and keeps the time at the right
        // edge.
        line->addStretch(1);
    }
    m_time = AdminUi::text(AccountFmt::stamp(log.at), Fs::caption2(), true);
    m_time->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_time->setMinimumWidth(0);
    line->addWidget(m_time, 0, Qt::AlignTop);
    column->addLayout(line);
    // The second line exists only if the joined detail and user leave some text.
    const QString detail = accountJoin({log.detail, log.user});
    if (!detail.isEmpty()) {
        m_detail = AdminUi::text(detail, AdminUi::small(), true, true);
        // Caps the wrapped text at two lines plus 2 pixels: a line spacing of 16 gives 34, and
        // text beyond that is cut off.
        m_detail->setMaximumHeight(m_detail->fontMetrics().lineSpacing() * 2 + 2);
        column->addWidget(m_detail);
    }
}

AdminOrgLine::AdminOrgLine(const AdminOrgRow &org, QWidget *parent)
    : RBListRow(org.name, accountJoin({org.owners}), nullptr, std::nullopt, false, nullptr, nullptr, parent)
{
}
