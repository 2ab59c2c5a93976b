#include "design/RBBox.h"
#include "design/RBListRow.h"

#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBFitLabel.h"
#include "design/RBPill.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"

#include <QtGui/QAccessible>

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace {

// What readers hear of a widget: its name, else what its children say (a symbol with a text).
QString spoken(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface)
        return {};
    QString name = iface->text(QAccessible::Name);
    if (!name.isEmpty())
        return name;
    QStringList parts;
    for (int i = 0; i < iface->childCount(); ++i) {
        if (QAccessibleInterface *child = iface->child(i); child && !child->state().invisible)
            parts << child->text(QAccessible::Name);
    }
    parts.removeAll(QString());
    return parts.join(u' ');
}

} // namespace

RBListRow::RBListRow(const QString &title, std::optional<QString> detail, RBPill *pill, std::optional<QString> help,
                     bool dimmed, QWidget *leading, QWidget *trailing, QWidget *parent)
    : QWidget(parent), m_hasDetail(detail && !detail->isEmpty()), m_dimmed(dimmed), m_pill(pill),
      m_trailing(trailing)
{
    auto *row = RBBox::row(this, 8, {0, 2, 0, 2});
    if (leading) {
        // The title says what the row is; its symbol only goes with it.
        if (auto *symbol = qobject_cast<RBSymbolView *>(leading))
            symbol->setDecorative(true);
        row->addWidget(leading, 0, Qt::AlignVCenter);
    }

    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    m_title = new RBFitLabel(title, this);
    m_title->setMinimumScale(1.0); // one line, truncated at the tail
    texts->addWidget(m_title);
    if (m_hasDetail || m_pill) {
        m_detailLine = new QWidget(this);
        auto *line = RBBox::row(m_detailLine, 6);
        if (m_hasDetail) {
            m_detail = new RBFitLabel(*detail, m_detailLine);
            m_detail->setMinimumScale(1.0);
            m_detail->setColorSource([] { return QColor(RB::secondaryLabel()); });
            line->addWidget(m_detail, 1);
        }
        if (m_pill) {
            m_pill->setParent(m_detailLine);
            line->addWidget(m_pill, 0, Qt::AlignVCenter);
        }
        if (!m_hasDetail)
            line->addStretch(1);
        texts->addWidget(m_detailLine);
    }
    row->addLayout(texts, 1);
    row->addSpacing(4);
    if (m_trailing) {
        // The holder gives the trailing content the callout font and the secondary colour as
        // defaults; widgets in it that choose their own keep them.
        m_holder = new QWidget(this);
        auto *hold = RBBox::row(m_holder);
        hold->addWidget(m_trailing);
        row->addWidget(m_holder, 0, Qt::AlignVCenter);
        // Rows alike have the same trailing controls: readers hear which row each acts on.
        RBAccessible::nameAfter(m_trailing, title);
    }

    RBAccessible::setRow(this, [this] {
        QStringList details;
        if (m_detail)
            details << m_detail->text();
        if (m_pill)
            details << m_pill->text();
        if (m_trailing)
            details << spoken(m_trailing);
        return RBAccessible::Row{m_title->text(), details};
    });
    RBWidgets::setPlainToolTip(this, help ? *help : title);
    RBWidgets::setOpacity(this, dimmed ? 0.55 : 1.0);
    connect(&AppLook::shared(), &AppLook::changed, this, &RBListRow::applyLook);
    applyLook();
}

void RBListRow::applyLook()
{
    m_title->setFont(Fs::weighted(Fs::body(), QFont::Medium));
    m_title->updateGeometry();
    if (m_detail) {
        m_detail->setFont(Fs::callout());
        m_detail->updateGeometry();
    }
    if (m_holder) {
        m_holder->setFont(Fs::callout());
        RBWidgets::setForeground(m_holder, RB::secondaryLabel());
    }
}
