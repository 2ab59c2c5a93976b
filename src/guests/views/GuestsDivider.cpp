#include "guests/views/GuestsDivider.h"

#include "design/RB.h"

#include <QtWidgets/QFrame>

QFrame *guestsDivider()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(QColor(RB::separator()).name(QColor::HexArgb)));
    return line;
}
