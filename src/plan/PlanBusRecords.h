#pragma once

#include "core/Json.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The bunk plan of one tour (GET …/bunks, and the answer of every bunk plan write): the
// vehicles with their deck drawings and bunks, the people and groups that can be placed, the
// signed-in user's own bunks and the layouts the vehicle editor offers. Decoded only; the
// service computes every layout, the client only draws and sends slot maps.

// The parameters of an own layout, as last saved.
struct PlanVehicleCustom {
    std::optional<int> bunks;
    std::optional<int> decks;
    std::optional<int> tiers;
    std::optional<int> lower;

    static PlanVehicleCustom decode(const Json::Object &o);
    bool operator==(const PlanVehicleCustom &) const = default;
};

// One bunk of a stack in the drawing.
struct PlanBunkTier {
    QString slot;
    QString tier;
    std::optional<QString> name;
    std::optional<bool> me;

    static PlanBunkTier decode(const Json::Object &o);
    bool operator==(const PlanBunkTier &) const = default;
};

// The bunk of a suite block.
struct PlanBusSuite {
    QString slot;
    std::optional<QString> name;
    std::optional<bool> me;

    static PlanBusSuite decode(const Json::Object &o);
    bool operator==(const PlanBusSuite &) const = default;
};

// What stands along one wall of a block: a stack of bunks ("bunk") or a fixture.
struct PlanBusSide {
    QString type;
    std::optional<QString> item;
    std::optional<int> row;
    std::optional<QString> side;
    std::optional<QList<PlanBunkTier>> tiers;

    static PlanBusSide decode(const Json::Object &o);
    bool operator==(const PlanBusSide &) const = default;
};

// One section of a deck between two positions along its length (deck units).
struct PlanBusBlock {
    double a0 = 0;
    double a1 = 0;
    QString kind;
    std::optional<QString> label;
    std::optional<bool> door;
    std::optional<bool> table;
    std::optional<PlanBusSuite> suite;
    std::optional<PlanBusSide> left;
    std::optional<PlanBusSide> right;

    static PlanBusBlock decode(const Json::Object &o);
    bool operator==(const PlanBusBlock &) const = default;
};

// The floor plan of one deck, in deck units.
struct PlanBusDeck {
    double length = 0;
    double width = 0;
    double side = 0;
    QList<PlanBusBlock> blocks;

    static PlanBusDeck decode(const Json::Object &o);
    bool operator==(const PlanBusDeck &) const = default;
};

// One bunk of a vehicle with whoever is placed in it. Taken with a member; else a guest's
// when the guest name is not empty; else free.
struct PlanBunkSlot {
    QString slot;
    int deck = 0;
    QString side;
    int row = 0;
    QString tier;
    std::optional<QString> memberId;
    std::optional<QString> guestName;
    std::optional<QString> name;

    static PlanBunkSlot decode(const Json::Object &o);
    bool operator==(const PlanBunkSlot &) const = default;
};

struct PlanVehicle {
    QString id;
    QString name;
    std::optional<QString> notes;
    std::optional<QString> startDate;
    std::optional<QString> endDate;
    std::optional<QString> company;
    std::optional<QString> preset;
    std::optional<QString> presetName;
    std::optional<bool> presetCompany;
    int decks = 0;
    int taken = 0;
    int total = 0;
    QList<PlanBusDeck> drawing;
    QList<PlanBunkSlot> slotList; // "slots" (a reserved word of Qt)
    std::optional<PlanVehicleCustom> custom;

    static PlanVehicle decode(const Json::Object &o);
    bool operator==(const PlanVehicle &) const = default;
};

// A person that can be placed in a bunk.
struct PlanBunkPerson {
    QString id;
    QString name;
    std::optional<QString> role;
    std::optional<QString> group;
    std::optional<QString> color;
    std::optional<QString> wish;

    static PlanBunkPerson decode(const Json::Object &o);
    bool operator==(const PlanBunkPerson &) const = default;
};

struct PlanGroup {
    QString id;
    QString name;

    static PlanGroup decode(const Json::Object &o);
    bool operator==(const PlanGroup &) const = default;
};

// One bunk of the signed-in user.
struct PlanMyBunk {
    QString vehicle;
    QString slot;
    std::optional<int> decks;

    static PlanMyBunk decode(const Json::Object &o);
    bool operator==(const PlanMyBunk &) const = default;
};

// A layout the vehicle editor offers; a standard layout has an empty company.
struct PlanBusPreset {
    QString key;
    QString company;
    QString name;
    std::optional<QString> base;
    std::optional<int> bunks;
    std::optional<int> decks;

    static PlanBusPreset decode(const Json::Object &o);
    bool operator==(const PlanBusPreset &) const = default;
};

struct PlanBunks {
    bool canEdit = false;
    std::optional<int> maxBunks;
    QList<PlanVehicle> vehicles;
    QList<PlanBunkPerson> people;
    QList<PlanGroup> groups;
    QList<PlanMyBunk> mine;
    QList<PlanBusPreset> presets;
    std::optional<int> placed;
    std::optional<int> left;
    std::optional<int> cleared;
    std::optional<QString> created;

    static PlanBunks decode(const Json::Object &o);
};
