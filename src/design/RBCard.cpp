/*
 * Builds a card as a single column on its surface: the header when there is a title, then the
 * content.
 */
#include "design/RBCard.h"

#include "design/RBBox.h"
#include "design/RBSectionHeader.h"

#include <QtWidgets/QVBoxLayout>

RBCard::RBCard(std::optional<QString> title, const QString &icon, int padding, QWidget *content,
               QWidget *accessory, QWidget *parent)
    : RBSurface(12, parent), m_content(content)
{
    auto *column = RBBox::column(this, 12, {padding, padding, padding, padding});
    if (title) {
        m_header = new RBSectionHeader(*title, icon, accessory, this);
        column->addWidget(m_header);
    } else if (accessory) {
        accessory->hide(); // no header, so no accessory
    }
    // Adding the content to the column makes the card its parent; a null content adds nothing.
    if (m_content)
        column->addWidget(m_content);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}
