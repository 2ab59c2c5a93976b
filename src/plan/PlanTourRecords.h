#pragma once

#include "core/Json.h"
#include "plan/PlanKeyLabel.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The answers behind the tour page and the tour book page: the tour's settings, the archived
// tours and the choices for the tour's PDFs. Decoded only; a value of the wrong type fails the
// whole answer.

// GET …/settings; every field may be missing.
struct PlanSettings {
    std::optional<QString> homeCurrency;
    std::optional<bool> fxEnabled;
    std::optional<QString> sheetText;
    std::optional<QString> sheetBand;
    std::optional<QString> tz;
    std::optional<bool> hideOffDays;
    std::optional<QList<QString>> currencies;
    std::optional<bool> admin;

    static PlanSettings decode(const Json::Object &o);
    bool operator==(const PlanSettings &) const = default;
};

// One tour in the archive, identified by its id.
struct PlanArchivedTour {
    QString id;
    QString name;
    std::optional<QString> artist;
    QString startDate;
    QString endDate;

    static PlanArchivedTour decode(const Json::Object &o);
    bool operator==(const PlanArchivedTour &) const = default;
};

// GET /api/v1/tours/archived.
struct PlanArchivedResponse {
    QList<PlanArchivedTour> tours;

    static PlanArchivedResponse decode(const Json::Object &o);
};

// A group or a person a PDF can be printed for, identified by its id. `key` is what the tour
// book sends for it; people who run the tour are marked `admin`.
struct PlanPerson {
    QString id;
    std::optional<QString> key;
    QString name;
    std::optional<QString> group;
    std::optional<bool> admin;

    static PlanPerson decode(const Json::Object &o);
    bool operator==(const PlanPerson &) const = default;
};

// GET …/tourbook-options: every list is required, an empty one is fine.
struct PlanTourbookOptions {
    QList<PlanKeyLabel> parts;
    QList<PlanKeyLabel> sheets;
    QList<PlanPerson> groups;
    QList<PlanPerson> members;

    static PlanTourbookOptions decode(const Json::Object &o);
};
