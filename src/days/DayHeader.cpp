/*
 * Builds the top of the day sheet once and refills it for each day that setDay() brings. The
 * header gives each entry an EntryLine, which shows the type and gives each place a LocationLine.
 * At both levels the lines sit in a list and are refilled by position, with new ones added when
 * the list is too short and spare ones hidden. The right to schedule is asked in setDay() and
 * passed down, and the prompt for a missing place comes from the header through a callback.
 */
#include "days/DayHeader.h"

#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "days/DayStepper.h"
#include "days/DayTypeMenu.h"
#include "design/DayUi.h"
#include "design/RBBox.h"
#include "design/TypeChip.h"
#include "design/Fs.h"
#include "design/RBEmptyCardLine.h"
#include "design/RBIconLabel.h"
#include "design/RBPill.h"
#include "design/RBTabOrder.h"
#include "design/RBWidgets.h"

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

// The labels start empty and setLocation() fills them, so a new line and a reused one get their
// values the same way.
LocationLine::LocationLine(const DayDetail::Location &location, QWidget *parent) : QWidget(parent)
{
    auto *column = RBBox::column(this, 2);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    m_name = DayUi::label(QString(), Fs::title3(), DayUi::Tone::Primary, true);
    titleRow->addWidget(m_name);
    m_map = DayUi::mapButton(QString());
    titleRow->addWidget(m_map);
    titleRow->addStretch();
    column->addLayout(titleRow);
    m_address = DayUi::label(QString(), Fs::callout(), DayUi::Tone::Secondary, true, true);
    column->addWidget(m_address);
    setLocation(location);
}

void LocationLine::setLocation(const DayDetail::Location &location)
{
    DayUi::setText(m_name, location.name.value_or(location.city.value_or(QString())));
    const QString query = mapsQuery(location);
    // A hidden button or address keeps its last value, which is replaced before the widget shows
    // again.
    if (!query.isEmpty())
        DayUi::setMapQuery(m_map, query);
    m_map->setVisible(!query.isEmpty());
    const QString address = location.address.value_or(QString());
    if (!address.isEmpty())
        DayUi::setText(m_address, address);
    m_address->setVisible(!address.isEmpty());
}

EntryLine::EntryLine(AppStore &store, std::function<QWidget *()> noPlaceLine, QWidget *parent)
    : QWidget(parent), m_store(store), m_noPlaceLine(std::move(noPlaceLine))
{
    m_row = RBBox::row(this, 8);
    m_places = new QVBoxLayout;
    m_places->setSpacing(2);
    m_row->addLayout(m_places, 1);
}

void EntryLine::setEntry(const DayDetail::Entry &entry, bool first, bool maySchedule)
{
    // The type: the menu on the first entry for users who may change it, else a chip.
    const std::optional<QString> &type = entry.type;
    // The first match wins: a first entry gets the menu even without a type if the user may
    // schedule, another entry with the type "A" gets a chip, and one with a missing or empty type
    // gets nothing.
    const TypeKind kind = first && maySchedule ? TypeKind::Menu : type && !type->isEmpty() ? TypeKind::Chip : TypeKind::None;
    // The cast holds because m_typeKind becomes Menu only after a DayTypeMenu was put in m_type.
    if (kind == TypeKind::Menu && m_typeKind == kind) {
        static_cast<DayTypeMenu *>(m_type)->setCurrent(type);
    } else if (kind != m_typeKind || (kind == TypeKind::Chip && type != m_chipType)) {
        // A chip is replaced when its text changes, while the menu above is updated in place.
        if (m_type) {
            m_row->removeWidget(m_type);
            RBWidgets::retire(m_type);
            m_type = nullptr;
        }
        if (kind == TypeKind::Menu)
            m_type = new DayTypeMenu(m_store, type);
        else if (kind == TypeKind::Chip)
            m_type = new TypeChip(*type);
        if (m_type) {
            m_row->insertWidget(0, m_type, 0, Qt::AlignTop);
            DayUi::showNow(m_type);
            // Made after the line, the menu would come last in the window's Tab order: it
            // comes where it shows, before the line's places.
            RBTabOrder::chain({m_type, this});
        }
        m_typeKind = kind;
        m_chipType = type;
    }

    const QList<DayDetail::Location> locations = entry.locations.value_or(QList<DayDetail::Location>());
    for (qsizetype i = 0; i < locations.size(); ++i) {
        if (i == m_lines.size()) {
            m_lines.append(new LocationLine(locations.at(i)));
            // Inserted at its index, a new line lands before the prompt for a missing place, which
            // may already stand at the end.
            m_places->insertWidget(int(i), m_lines.last());
            DayUi::showNow(m_lines.last());
        } else {
            m_lines[i]->setLocation(locations.at(i));
            m_lines[i]->show();
        }
    }
    // After a day with three places, a day with one refills the first line and hides the other
    // two.
    for (qsizetype i = locations.size(); i < m_lines.size(); ++i)
        m_lines[i]->hide();
    const bool noPlace = first && locations.isEmpty() && maySchedule;
    // The prompt is made the first time it is needed; after that it is just shown or hidden.
    if (noPlace && !m_noPlace) {
        m_noPlace = m_noPlaceLine();
        m_places->addWidget(m_noPlace);
    }
    if (m_noPlace)
        m_noPlace->setVisible(noPlace);
}

QString DayHeader::title(const QString &date)
{
    return DayFormat::iso(date) ? DayFormat::longText(date) : date;
}

std::optional<QString> DayHeader::zoneLine(const std::optional<QString> &tz, const QString &systemZone)
{
    // The raw names are compared before the underscores are replaced, since the computer's zone
    // name has them too.
    if (!tz || *tz == systemZone)
        return std::nullopt;
    return QString(*tz).replace(QLatin1Char('_'), QLatin1Char(' '));
}

DayHeader::DayHeader(AppStore &store, Open open, QWidget *parent)
    : QWidget(parent), m_store(store), m_open(std::move(open))
{
    auto *column = RBBox::column(this, 8, {0, 0, 0, 4});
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
    m_zone = new RBIconLabel(QString(), QStringLiteral("globe"));
    m_zone->setFont(Fs::caption());
    m_zone->hide();
    column->addWidget(m_zone);
}

QWidget *DayHeader::noPlaceLine()
{
    // It has no parent yet; the entry line's layout gives it one when it is added.
    return new RBEmptyCardLine(L10n::t("No place yet"), L10n::t("Set place"), QStringLiteral("mappin.and.ellipse"),
                               [this] { m_open(DaySheet::place()); });
}

void DayHeader::setDay(const DayDetail &day)
{
    DayUi::setText(m_title, title(day.date));
    m_today->setVisible(day.date == DayFormat::todayISO());
    // One line per entry, kept for the next day's entries. A day without entries still offers
    // its type and place to users who may set them, as an entry without either.
    const bool maySchedule = m_store.can(QStringLiteral("schedule"));
    QList<DayDetail::Entry> entries = day.entries.value_or(QList<DayDetail::Entry>());
    // The blank entry becomes the first one, so setEntry() gives it both the type menu and the
    // prompt for a place.
    if (entries.isEmpty() && maySchedule)
        entries.append(DayDetail::Entry());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (i == m_entries.size()) {
            // The line calls back into this header, which is its parent and so outlives it.
            m_entries.append(new EntryLine(m_store, [this] { return noPlaceLine(); }));
            m_rows->addWidget(m_entries.last());
        }
        m_entries[i]->setEntry(entries.at(i), i == 0, maySchedule);
        m_entries[i]->show();
    }
    for (qsizetype i = entries.size(); i < m_entries.size(); ++i)
        m_entries[i]->hide();
    const auto zone = zoneLine(day.tz, QString::fromUtf8(QTimeZone::systemTimeZoneId()));
    if (zone)
        m_zone->setTitle(*zone);
    m_zone->setVisible(zone.has_value());
}
