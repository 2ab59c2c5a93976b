/*
 * Shows the day's check-outs and the hotels of its night as cards, and moves from day to day by
 * refilling them. A hotel card keeps a copy of its hotel and builds its inner widgets only when
 * the fold card asks for content; from then on each new hotel is written into the same widgets.
 * The check-out cards are rebuilt only when their list changes, while hotel cards are reused by
 * position and hidden when a day needs fewer.
 */
#include "days/DayStayCards.h"

#include "core/L10n.h"
#include "days/DayCard.h"
#include "days/DayFoldCard.h"
#include "days/DayText.h"
#include "design/DayUi.h"
#include "design/PhoneLink.h"
#include "design/Fs.h"
#include "design/RBBox.h"
#include "design/RBCopyButton.h"
#include "design/RBHoverRowModifier.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

QString LodgingCard::stayText(const QString &day, const std::optional<QString> &time)
{
    QString text = DayText::shortDay(day);
    if (time)
        text += QStringLiteral(", ") + *time;
    return text;
}

// The city stands in only when no address is set. With neither, the text is empty, which hides the
// address row.
QString LodgingCard::addressText(const DayDetail::Lodging &hotel)
{
    return hotel.address ? *hotel.address : hotel.city.value_or(QString());
}

// The fold card must exist before setHotel(), which writes its summary, and the hotel is stored
// before the content maker is set, so the maker finds it whenever it runs.
LodgingCard::LodgingCard(const DayDetail::Lodging &hotel, QWidget *parent) : QWidget(parent)
{
    auto *layout = RBBox::column(this);
    m_card = new DayFoldCard(QStringLiteral("hotel"), L10n::t("Hotel"), QStringLiteral("bed.double"));
    layout->addWidget(m_card);
    setHotel(hotel);
    m_card->setContentMaker([this] { return makeContent(); });
}

// Creates the widgets without texts and lets showHotel() fill them, so the first hotel and later
// ones take the same path. Setting m_column marks the content as made for setHotel(), and every
// widget showHotel() touches has to exist before the call at the end.
QWidget *LodgingCard::makeContent()
{
    auto *content = new QWidget;
    m_column = RBBox::column(content, 6);
    m_name = DayUi::label(QString(), Fs::headline(), DayUi::Tone::Primary, true);
    m_column->addWidget(m_name);
    m_addressRow = new QWidget;
    auto *row = RBBox::row(m_addressRow, 6);
    m_address = DayUi::label(QString(), Fs::body(), DayUi::Tone::Secondary, true, true);
    row->addWidget(m_address, 1);
    m_map = DayUi::mapButton(QString());
    row->addWidget(m_map);
    m_column->addWidget(m_addressRow);
    auto *grid = RBBox::grid(nullptr, 16, 4);
    // The row numbers are shared with showHotel(): 0 is check-in, 1 check-out and 2 the
    // confirmation.
    const QString names[] = {L10n::t("Check-in"), L10n::t("Check-out"), L10n::t("Confirmation")};
    for (int r = 0; r < 3; ++r) {
        m_times[r].first = DayUi::label(names[r], Fs::body(), DayUi::Tone::Secondary);
        grid->addWidget(m_times[r].first, r, 0);
    }
    // Just the first two values are plain labels; the third is a row widget holding the number and
    // its copy button, stored in the same array so that it can be hidden alike.
    for (int r = 0; r < 2; ++r) {
        m_times[r].second = DayUi::label(QString(), Fs::body());
        grid->addWidget(m_times[r].second, r, 1);
    }
    m_confirmationRow = new QWidget;
    auto *value = RBBox::row(m_confirmationRow, 6);
    m_confirmation = DayUi::label(QString(), Fs::monospaced(Fs::scaled(13)), DayUi::Tone::Primary, false, true);
    value->addWidget(m_confirmation);
    m_copy = new RBCopyButton(QString());
    value->addWidget(m_copy);
    value->addStretch();
    m_times[2].second = m_confirmationRow;
    grid->addWidget(m_confirmationRow, 2, 1);
    grid->setColumnStretch(1, 1);
    // The grid was made without a parent; adding it here hands it to the column.
    m_column->addLayout(grid);
    showHotel();
    return content;
}

// Before the content is made only the copy and the folded summary change; makeContent() later
// reads the copy.
void LodgingCard::setHotel(const DayDetail::Lodging &hotel)
{
    m_hotel = hotel;
    if (m_column)
        showHotel();
    m_card->setSummary(hotel.name, false);
}

void LodgingCard::showHotel()
{
    // The card's widgets stay and take the next hotel's texts: the night's hotel changes with
    // almost every day.
    const DayDetail::Lodging &hotel = m_hotel;
    DayUi::setText(m_name, hotel.name.value_or(QString()));
    const QString address = addressText(hotel);
    // Without an address the old text and map query stay in the widgets, which does no harm to the
    // display because the whole row is hidden below.
    if (!address.isEmpty()) {
        DayUi::setText(m_address, address);
        DayUi::setMapQuery(m_map, address);
    }
    m_addressRow->setVisible(!address.isEmpty());
    // A time counts only together with its day: a check-in time without a check-in day leaves the
    // entry empty and its row hidden.
    const std::optional<QString> stays[] = {
        hotel.checkIn ? std::optional(stayText(*hotel.checkIn, hotel.checkInTime)) : std::nullopt,
        hotel.checkOut ? std::optional(stayText(*hotel.checkOut, hotel.checkOutTime)) : std::nullopt,
    };
    for (int r = 0; r < 2; ++r) {
        if (stays[r])
            DayUi::setText(static_cast<QLabel *>(m_times[r].second), *stays[r]);
    }
    const QString confirmation = hotel.confirmation.value_or(QString());
    // Label, copy button and copyable row change together, so comparing the label is enough. A
    // hidden row keeps its last number: going from "A1" to none and back to "A1" sets nothing
    // again, only the visibility.
    if (!confirmation.isEmpty() && confirmation != m_confirmation->text()) {
        m_confirmation->setText(confirmation);
        m_copy->setText(confirmation);
        rbCopyable(m_confirmationRow, confirmation);
    }
    const bool shown[] = {stays[0].has_value(), stays[1].has_value(), !confirmation.isEmpty()};
    // Caption and value are hidden together, so no caption stands without its value.
    for (int r = 0; r < 3; ++r) {
        m_times[r].first->setVisible(shown[r]);
        m_times[r].second->setVisible(shown[r]);
    }
    const QString phone = hotel.phone.value_or(QString());
    // The second test compares whether the widget is missing with whether the number is. No widget
    // and a number gives true != false, so one is made; no widget and no number gives true !=
    // true, so nothing happens.
    if (phone != m_phoneNumber || !m_phone != phone.isEmpty()) {
        if (m_phone) {
            m_column->removeWidget(m_phone);
            RBWidgets::retire(m_phone);
            // Cleared at once, so that a hotel without a phone leaves no pointer to the retired
            // widget for the next call.
            m_phone = nullptr;
        }
        if (!phone.isEmpty()) {
            m_phone = PhoneLink::create(phone);
            // Added at the end of the column, which keeps a replaced phone link below the grid.
            m_column->addWidget(m_phone, 0, Qt::AlignLeft);
            DayUi::showNow(m_phone);
        }
        m_phoneNumber = phone;
    }
}

DayStayCards::DayStayCards(const DayDetail &day, QWidget *parent) : QWidget(parent)
{
    m_layout = RBBox::column(this, 16);
    setDay(day);
}

void DayStayCards::setDay(const DayDetail &day)
{
    const auto checkouts = day.checkout.value_or(QList<DayDetail::Checkout>());
    // An unchanged list keeps its cards. Without a widget the block is always entered, but an
    // empty list then builds nothing.
    if (!m_checkouts || checkouts != m_shownCheckouts) {
        if (m_checkouts) {
            m_layout->removeWidget(m_checkouts);
            RBWidgets::retire(m_checkouts);
            m_checkouts = nullptr;
        }
        if (!checkouts.isEmpty()) {
            m_checkouts = new QWidget;
            auto *column = RBBox::column(m_checkouts, 16);
            for (const DayDetail::Checkout &checkout : checkouts) {
                auto *content = new QWidget;
                auto *row = RBBox::row(content);
                row->addWidget(DayUi::label(checkout.name.value_or(QString()), Fs::headline()), 1);
                if (checkout.checkOutTime)
                    row->addWidget(DayUi::label(*checkout.checkOutTime, Fs::time()));
                column->addWidget(new DayCard(L10n::t("Check-out today"), QStringLiteral("door.left.hand.open"), content));
            }
            // Inserted at the top because hotel cards from an earlier day may already be in the
            // layout, and check-outs belong above them.
            m_layout->insertWidget(0, m_checkouts);
            DayUi::showNow(m_checkouts);
        }
        m_shownCheckouts = checkouts;
    }
    // One card per hotel of the night, kept for the next day's hotels.
    const auto hotels = day.lodging.value_or(QList<DayDetail::Lodging>());
    // Cards are matched by position. For days with 2, 1 and 3 hotels, the first makes two cards,
    // the second refills one and hides the other, and the third refills and shows both and makes
    // one more.
    for (qsizetype i = 0; i < hotels.size(); ++i) {
        if (i < m_hotels.size()) {
            m_hotels[i]->setHotel(hotels.at(i));
            m_hotels[i]->show();
        } else {
            m_hotels.append(new LodgingCard(hotels.at(i)));
            m_layout->addWidget(m_hotels.last());
            DayUi::showNow(m_hotels.last());
        }
    }
    // Surplus cards keep their old hotel while hidden; setHotel() replaces it before they are
    // shown again.
    for (qsizetype i = hotels.size(); i < m_hotels.size(); ++i)
        m_hotels[i]->hide();
    // With neither check-outs nor hotels the whole widget hides, so it takes no room in a layout
    // around it.
    setVisible(!checkouts.isEmpty() || !hotels.isEmpty());
}
