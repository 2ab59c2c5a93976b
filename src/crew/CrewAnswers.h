/*
 * Gives typed form to the service's answers that CrewModel decodes for one caller at a time, apart
 * from the crew it keeps. Nested types decode themselves, so that an outer type can hold lists of
 * them. Optional members keep a value that is not there apart from an empty one.
 */
#pragma once

#include "crew/CrewRecords.h"

// Answers that single crew screens read: adding a person, an invitation, suggestions, the
// profile form, the import list and an import's result.

struct CrewAddResponse {
    CrewMember member;
    // Without one, CrewModel::addPerson() may ask for a link in a second request.
    std::optional<CrewInvite> invite;
    static CrewAddResponse decode(const Json::Object &o);
};

// CrewModel takes only the invitation from here; the member's new state comes with the reload that
// follows.
struct CrewInviteResponse {
    std::optional<CrewInvite> invite;
    CrewMember member;
    static CrewInviteResponse decode(const Json::Object &o);
};

struct CrewSuggestResponse {
    struct Hit {
        QString name;
        QString email;
        QString phone;
        QString org;
        static Hit decode(const Json::Object &o);
        bool operator==(const Hit &) const = default;
    };
    QList<Hit> results;
    static CrewSuggestResponse decode(const Json::Object &o);
};

// The profile form the service describes; the client knows no field in advance.
struct CrewProfileForm {
    // The value is text whatever the kind, just as CrewModel::saveProfile() sends texts by key.
    struct Field {
        QString key;
        QString label;
        QString kind; // "select", "textarea", "date"; anything else is a line of text
        std::optional<QString> hint;
        QString value;
        bool required = false;
        bool sensitive = false;
        bool locked = false;
        std::optional<QStringList> options;
        static Field decode(const Json::Object &o);
        bool operator==(const Field &) const = default;
    };
    struct Section {
        QString key;
        QString title;
        QList<Field> fields;
        static Section decode(const Json::Object &o);
        bool operator==(const Section &) const = default;
    };
    QString memberId;
    QString name;
    bool connected = false;
    int filled = 0;
    int total = 0;
    bool unreadable = false;
    QList<Section> sections;
    static CrewProfileForm decode(const Json::Object &o);
};

// Answers CrewModel::loadImport() both with and without a source tour named in the request.
struct CrewImportResponse {
    struct SourceTour {
        QString id;
        QString name;
        std::optional<QString> artist;
        std::optional<QString> startDate;
        std::optional<QString> endDate;
        bool archived = false;
        int nPeople = 0;
        static SourceTour decode(const Json::Object &o);
        bool operator==(const SourceTour &) const = default;
    };
    struct Person {
        QString id;
        QString name;
        std::optional<QString> role;
        std::optional<QString> email;
        std::optional<QString> groupName;
        std::optional<QString> groupColor;
        bool connected = false;
        bool already = false;
        static Person decode(const Json::Object &o);
        bool operator==(const Person &) const = default;
    };
    QList<SourceTour> tours;
    std::optional<QString> sourceId;
    QList<Person> people;
    static CrewImportResponse decode(const Json::Object &o);
};

// The counts choose between the singular and plural phrases in CrewModel::runImport(): 3 added and
// 1 mailed read as "3 people added from …" followed by "1 invite emailed".
struct CrewImportResult {
    int added = 0;
    int mailed = 0;
    QString source;
    static CrewImportResult decode(const Json::Object &o);
};
