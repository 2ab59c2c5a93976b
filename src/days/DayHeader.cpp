#include "days/DayHeader.h"

#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "days/DayStepper.h"
#include "days/DayTypeMenu.h"
#include "days/DayUi.h"
#include "days/TypeChip.h"
#include "design/Fs.h"
#include "design/RBEmptyCardLine.h"
#include "design/RBIconLabel.h"
#include "design/RBPill.h"

#include <QtCore/QTimeZone>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

QString LocationLine::mapsQuery(const DayDetail::Location &location)
{
    if (location.address)
        return *location.address;
    return location.city.value_or(QString());
}

LocationLine::LocationLine(const DayDetail::Location &location, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    titleRow->addWidget(
        DayUi::label(location.name.value_or(location.city.value_or(QString())), Fs::title3(), DayUi::Tone::Primary, true));
    const QString query = mapsQuery(location);
    if (!query.isEmpty())
        titleRow->addWidget(DayUi::mapButton(query));
    titleRow->addStretch();
    column->addLayout(titleRow);
    if (location.address && !location.address->isEmpty())
        column->addWidget(DayUi::label(*location.address, Fs::callout(), DayUi::Tone::Secondary, true, true));
}

QString DayHeader::title(const QString &date)
{
    return DayFormat::iso(date) ? DayFormat::longText(date) : date;
}

std::optional<QString> DayHeader::zoneLine(const std::optional<QString> &tz, const QString &systemZone)
{
    if (!tz || *tz == systemZone)
        return std::nullopt;
    return QString(*tz).replace(QLatin1Char('_'), QLatin1Char(' '));
}

DayHeader::DayHeader(AppStore &store, Open open, QWidget *parent)
    : QWidget(parent), m_store(store), m_open(std::move(open))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 4);
    column->setSpacing(8);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    m_title = DayUi::label(QString(), Fs::largeTitle(), DayUi::Tone::Primary, true);
    titleRow->addWidget(m_title, 0, Qt::AlignVCenter);
    m_today = new RBPill(L10n::t("Today"), RBTone::Accent, {}, RBPill::Style::Solid);
    titleRow->addWidget(m_today, 0, Qt::AlignVCenter);
    titleRow->addStretch(1);
    titleRow->addSpacing(8);
    titleRow->addWidget(new DayStepper(store), 0, Qt::AlignVCenter);
    column->addLayout(titleRow);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(8);
    column->addLayout(m_rows);
}

QWidget *DayHeader::noPlaceLine()
{
    return new RBEmptyCardLine(L10n::t("No place yet"), L10n::t("Set place"), QStringLiteral("mappin.and.ellipse"),
                               [this] { m_open(DaySheet::place()); });
}

QWidget *DayHeader::typeWidget(const std::optional<QString> &type, bool first)
{
    if (first && m_store.can(QStringLiteral("schedule")))
        return new DayTypeMenu(m_store, type);
    if (type && !type->isEmpty())
        return new TypeChip(*type);
    return nullptr;
}

void DayHeader::setDay(const DayDetail &day)
{
    m_title->setText(title(day.date));
    m_today->setVisible(day.date == DayFormat::todayISO());
    DayUi::clear(m_rows);
    const bool maySchedule = m_store.can(QStringLiteral("schedule"));
    const QList<DayDetail::Entry> entries = day.entries.value_or(QList<DayDetail::Entry>());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const DayDetail::Entry &entry = entries.at(i);
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        if (QWidget *type = typeWidget(entry.type, i == 0))
            row->addWidget(type, 0, Qt::AlignTop);
        auto *places = new QVBoxLayout;
        places->setSpacing(2);
        const QList<DayDetail::Location> locations = entry.locations.value_or(QList<DayDetail::Location>());
        for (const DayDetail::Location &location : locations)
            places->addWidget(new LocationLine(location));
        if (i == 0 && locations.isEmpty() && maySchedule)
            places->addWidget(noPlaceLine());
        row->addLayout(places, 1);
        m_rows->addLayout(row);
    }
    if (entries.isEmpty() && maySchedule) {
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(new DayTypeMenu(m_store, std::nullopt), 0, Qt::AlignTop);
        row->addWidget(noPlaceLine(), 1);
        m_rows->addLayout(row);
    }
    if (const auto zone = zoneLine(day.tz, QString::fromUtf8(QTimeZone::systemTimeZoneId()))) {
        auto *line = new RBIconLabel(*zone, QStringLiteral("globe"));
        line->setFont(Fs::caption());
        m_rows->addWidget(line);
    }
}
