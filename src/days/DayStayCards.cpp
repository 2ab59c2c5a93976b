#include "days/DayStayCards.h"

#include "core/L10n.h"
#include "days/DayCard.h"
#include "days/DayFoldCard.h"
#include "days/DayText.h"
#include "days/DayUi.h"
#include "days/PhoneLink.h"
#include "design/Fs.h"
#include "design/RBCopyButton.h"
#include "design/RBHoverRowModifier.h"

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

QString LodgingCard::addressText(const DayDetail::Lodging &hotel)
{
    return hotel.address ? *hotel.address : hotel.city.value_or(QString());
}

LodgingCard::LodgingCard(const DayDetail::Lodging &hotel, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *card = new DayFoldCard(QStringLiteral("hotel"), L10n::t("Hotel"), QStringLiteral("bed.double"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(DayUi::label(hotel.name.value_or(QString()), Fs::headline(), DayUi::Tone::Primary, true));
    const QString address = addressText(hotel);
    if (!address.isEmpty()) {
        auto *row = new QHBoxLayout;
        row->setSpacing(6);
        row->addWidget(DayUi::label(address, Fs::body(), DayUi::Tone::Secondary, true, true), 1);
        row->addWidget(DayUi::mapButton(address));
        column->addLayout(row);
    }
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(4);
    int r = 0;
    if (hotel.checkIn) {
        grid->addWidget(DayUi::label(L10n::t("Check-in"), Fs::body(), DayUi::Tone::Secondary), r, 0);
        grid->addWidget(DayUi::label(stayText(*hotel.checkIn, hotel.checkInTime), Fs::body()), r++, 1);
    }
    if (hotel.checkOut) {
        grid->addWidget(DayUi::label(L10n::t("Check-out"), Fs::body(), DayUi::Tone::Secondary), r, 0);
        grid->addWidget(DayUi::label(stayText(*hotel.checkOut, hotel.checkOutTime), Fs::body()), r++, 1);
    }
    if (hotel.confirmation && !hotel.confirmation->isEmpty()) {
        grid->addWidget(DayUi::label(L10n::t("Confirmation"), Fs::body(), DayUi::Tone::Secondary), r, 0);
        auto *value = new QWidget;
        auto *row = new QHBoxLayout(value);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        QLabel *number = DayUi::label(*hotel.confirmation, Fs::monospaced(Fs::scaled(13)), DayUi::Tone::Primary, false, true);
        row->addWidget(number);
        row->addWidget(new RBCopyButton(*hotel.confirmation));
        row->addStretch();
        rbCopyable(value, *hotel.confirmation);
        grid->addWidget(value, r++, 1);
    }
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    if (hotel.phone && !hotel.phone->isEmpty())
        column->addWidget(PhoneLink::create(*hotel.phone), 0, Qt::AlignLeft);
    card->setContent(content);
    card->setSummary(hotel.name, false);
    layout->addWidget(card);
}

DayStayCards::DayStayCards(const DayDetail &day, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    for (const DayDetail::Checkout &checkout : day.checkout.value_or(QList<DayDetail::Checkout>())) {
        auto *content = new QWidget;
        auto *row = new QHBoxLayout(content);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(DayUi::label(checkout.name.value_or(QString()), Fs::headline()), 1);
        if (checkout.checkOutTime)
            row->addWidget(DayUi::label(*checkout.checkOutTime, Fs::time()));
        layout->addWidget(new DayCard(L10n::t("Check-out today"), QStringLiteral("door.left.hand.open"), content));
    }
    for (const DayDetail::Lodging &hotel : day.lodging.value_or(QList<DayDetail::Lodging>()))
        layout->addWidget(new LodgingCard(hotel));
    setVisible(layout->count() > 0);
}
