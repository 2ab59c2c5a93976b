#pragma once

#include "design/RBCard.h"

// The plain card of the day sheet (check-outs): a title with a symbol over the content,
// padded 16.
class DayCard : public RBCard {
    Q_OBJECT

public:
    DayCard(const QString &title, const QString &icon, QWidget *content, QWidget *parent = nullptr);
};
