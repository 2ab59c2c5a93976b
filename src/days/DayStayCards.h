#pragma once

#include "core/DayDetail.h"

#include <QtWidgets/QWidget>

// Where the crew leaves and sleeps: a small card per check-out of the day, then a foldable
// card per hotel of the night (all hotel cards fold together). Nothing without either.
class DayStayCards : public QWidget {
    Q_OBJECT

public:
    explicit DayStayCards(const DayDetail &day, QWidget *parent = nullptr);
};

// One hotel of the night: name, address with a map button, check-in and check-out,
// confirmation number to copy, phone.
class LodgingCard : public QWidget {
    Q_OBJECT

public:
    explicit LodgingCard(const DayDetail::Lodging &hotel, QWidget *parent = nullptr);

    // "Fri 6 Jun, 15:00": the day of a check-in or check-out value (raw when unreadable) and
    // its time as sent.
    static QString stayText(const QString &day, const std::optional<QString> &time);
    // The address line's text: the address, else the city; empty means none.
    static QString addressText(const DayDetail::Lodging &hotel);
};
