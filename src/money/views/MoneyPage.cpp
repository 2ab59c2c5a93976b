#include "money/views/MoneyPage.h"

#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBPageHeader.h"
#include "design/RBReadableColumn.h"
#include "design/RBSurface.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

MoneyPage::MoneyPage(const QString &title, std::optional<QString> subtitle, std::optional<QString> intro, bool wide,
                     QWidget *content, QWidget *parent)
    : QScrollArea(parent), m_content(content)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    m_header = new RBPageHeader(title, subtitle);
    layout->addWidget(m_header);
    if (intro) {
        m_intro = RBWidgets::textLabel(*intro, true);
        m_intro->setFont(Fs::callout());
        RBWidgets::setForeground(m_intro, RB::secondaryLabel());
        layout->addWidget(m_intro);
    }
    layout->addWidget(content);
    layout->addStretch(1);

    auto *canvas = new QWidget;
    rbCanvas(canvas);
    auto *outer = new QVBoxLayout(canvas);
    outer->setContentsMargins(24, 20, 24, 24);
    outer->addWidget(new RBReadableColumn(column, wide ? std::optional<int>(Fs::scaled(1100)) : std::nullopt));
    setWidget(canvas);
}

QLabel *moneyColHead(const QString &title, bool trailing)
{
    QLabel *label = RBWidgets::textLabel(L10n::t(title), false);
    label->setFont(Fs::weighted(Fs::caption(), QFont::DemiBold));
    RBWidgets::setForeground(label, RB::secondaryLabel());
    label->setAlignment((trailing ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return label;
}
