#pragma once

#include "core/DayDetail.h"
#include "days/DaySheet.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class AppStore;
class QVBoxLayout;

// One place of a day: its name (or city), a map button, and its address.
class LocationLine : public QWidget {
    Q_OBJECT

public:
    explicit LocationLine(const DayDetail::Location &location, QWidget *parent = nullptr);
    void setLocation(const DayDetail::Location &location);
    // The map search of a place: the address, else the city; empty means no map button (a
    // present but empty address gives none, even with a city).
    static QString mapsQuery(const DayDetail::Location &location);

private:
    class QLabel *m_name;
    class QToolButton *m_map;
    class QLabel *m_address;
};

// One entry of a day in the header: its type (a menu on the first entry for users who may
// change it, else a chip) and its places, or the prompt to set a place.
class EntryLine : public QWidget {
    Q_OBJECT

public:
    EntryLine(AppStore &store, std::function<QWidget *()> noPlaceLine, QWidget *parent = nullptr);
    void setEntry(const DayDetail::Entry &entry, bool first, bool maySchedule);

private:
    enum class TypeKind { None, Menu, Chip };
    AppStore &m_store;
    std::function<QWidget *()> m_noPlaceLine;
    class QHBoxLayout *m_row;
    QVBoxLayout *m_places;
    TypeKind m_typeKind = TypeKind::None;
    std::optional<QString> m_chipType;
    QWidget *m_type = nullptr;
    QList<LocationLine *> m_lines;
    QWidget *m_noPlace = nullptr;
};

// The top of the day sheet: the long date with the "Today" mark and the day stepper, one row
// per entry of the day (its type and places), the prompt to set a place, and the day's time
// zone when it differs from the computer's.
class DayHeader : public QWidget {
    Q_OBJECT

public:
    using Open = std::function<void(const DaySheet &)>;
    DayHeader(AppStore &store, Open open, QWidget *parent = nullptr);
    void setDay(const DayDetail &day);

    // The long date of a day string; the raw text when it is not a day.
    static QString title(const QString &date);
    // "America/New York" for a zone that differs from the computer's; nothing otherwise.
    static std::optional<QString> zoneLine(const std::optional<QString> &tz, const QString &systemZone);

private:
    QWidget *typeWidget(const std::optional<QString> &type, bool first);
    QWidget *noPlaceLine();
    AppStore &m_store;
    Open m_open;
    QVBoxLayout *m_rows;
    class QLabel *m_title;
    class RBPill *m_today;
    QList<EntryLine *> m_entries;
    class RBIconLabel *m_zone;
};
