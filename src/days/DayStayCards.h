#pragma once

#include "core/DayDetail.h"

#include <QtWidgets/QWidget>

#include <utility>

// Where the crew leaves and sleeps: a small card per check-out of the day, then a foldable
// card per hotel of the night (all hotel cards fold together). Nothing without either.
class DayStayCards : public QWidget {
    Q_OBJECT

public:
    explicit DayStayCards(const DayDetail &day, QWidget *parent = nullptr);
    // Shows another day's stay, keeping the cards that can show it.
    void setDay(const DayDetail &day);

private:
    class QVBoxLayout *m_layout;
    QWidget *m_checkouts = nullptr;
    QList<DayDetail::Checkout> m_shownCheckouts;
    QList<class LodgingCard *> m_hotels;
};

// One hotel of the night: name, address with a map button, check-in and check-out,
// confirmation number to copy, phone.
class LodgingCard : public QWidget {
    Q_OBJECT

public:
    explicit LodgingCard(const DayDetail::Lodging &hotel, QWidget *parent = nullptr);
    // Shows another hotel in the same card.
    void setHotel(const DayDetail::Lodging &hotel);

    // "Fri 6 Jun, 15:00": the day of a check-in or check-out value (raw when unreadable) and
    // its time as sent.
    static QString stayText(const QString &day, const std::optional<QString> &time);
    // The address line's text: the address, else the city; empty means none.
    static QString addressText(const DayDetail::Lodging &hotel);

private:
    // The lines under the header, made when the card is first open.
    QWidget *makeContent();
    void showHotel();
    DayDetail::Lodging m_hotel;
    class DayFoldCard *m_card;
    class QVBoxLayout *m_column = nullptr;
    class QLabel *m_name = nullptr;
    QWidget *m_addressRow = nullptr;
    class QLabel *m_address = nullptr;
    class QToolButton *m_map = nullptr;
    std::pair<QWidget *, QWidget *> m_times[3] = {}; // check-in, check-out, confirmation: label and value
    QWidget *m_confirmationRow = nullptr;
    class QLabel *m_confirmation = nullptr;
    class RBCopyButton *m_copy = nullptr;
    QWidget *m_phone = nullptr;
    QString m_phoneNumber;
};
