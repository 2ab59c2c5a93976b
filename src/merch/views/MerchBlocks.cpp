#include "merch/views/MerchBlocks.h"

#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBIconLabel.h"
#include "design/RBPageHeader.h"
#include "design/RBReadableColumn.h"
#include "design/RBSurface.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

MerchPane::MerchPane(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    auto *content = new QWidget;
    m_blocks = new QVBoxLayout(content);
    m_blocks->setContentsMargins(24, 24, 24, 24);
    m_blocks->setSpacing(16);
    m_blocks->addStretch(1);
    auto *column = new RBReadableColumn(content, columnWidth());
    rbCanvas(column);
    setWidget(column);
    rbCanvas(viewport());
}

void MerchPane::addBlock(QWidget *block)
{
    m_blocks->insertWidget(m_blocks->count() - 1, block);
}

int MerchPane::columnWidth()
{
    double s = Fs::textScale();
    if (s <= 0)
        s = 1.15;
    return Fs::round(760 * std::max(s, 1.0)) + Fs::round(120 * s);
}

QWidget *merchHeader(const QString &title, std::optional<QString> subtitle, std::optional<QString> intro, QWidget *accessory)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(new RBPageHeader(title, subtitle, QString(), accessory));
    if (intro && !intro->isEmpty()) {
        QLabel *label = RBWidgets::textLabel(*intro, true);
        label->setFont(Fs::callout());
        RBWidgets::setForeground(label, RB::secondaryLabel());
        layout->addWidget(label);
    }
    return box;
}

QWidget *merchNote(const QString &text, const QString &icon)
{
    auto *note = new RBIconLabel(text, icon);
    note->titleLabel()->setFont(Fs::callout());
    RBWidgets::setForeground(note->titleLabel(), RB::secondaryLabel());
    return note;
}
