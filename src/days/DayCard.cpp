/*
 * Forwards its arguments to RBCard with the padding fixed at 16.
 */
#include "days/DayCard.h"

DayCard::DayCard(const QString &title, const QString &icon, QWidget *content, QWidget *parent)
    : RBCard(title, icon, 16, content, nullptr, parent)
{
}
