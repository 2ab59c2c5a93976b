#pragma once

#include "standin/Router.h"

// The families of exchanges the stand-in answers, one file each. A new family adds its
// file here, declares its add function below and calls it from addAllRoutes (Routes.cpp).
namespace standin {

void addSessionRoutes(Router &router);   // sign-in by password and by link
void addTourRoutes(Router &router);      // tours, rights, day list, day sheet and its edits
void addWebRoutes(Router &router);       // web pages and the day sheet PDF
void addDaySheetRoutes(Router &router);  // day visibility; today's outlook of the guest list
void addDayEditRoutes(Router &router);   // day options, schedule items, notes, contacts, place, type, show, templates, place search

void addFilesRoutes(Router &router);     // the files of a tour: listing, multipart uploads, edits, versions, content
void addMerchRoutes(Router &router);     // merch overview, items and the merch access page
void addTravelRoutes(Router &router);  // travel overview, options, hotel nights, deletes, flight status, CSV files

void addMeRoutes(Router &router);       // the signed-in account's own records
void addCrewRoutes(Router &router);     // roster, options, people, profiles, groups, tags, calendars, import
void addGuestsRoutes(Router &router);   // the guest list: overview, show lists, requests, check-in, rules, limits, door lists
void addAdvanceRoutes(Router &router);  // advance overview and sheets, venue links, applying to the day sheet
void addCommsRoutes(Router &router);    // inbox, crew messages, notification settings, help chat, feedback
void addMoneyRoutes(Router &router);    // money overview, budget, invoices, shows, papers and access
void addPlanRoutes(Router &router);     // the plan overview of a tour
void addPlanImportRoutes(Router &router); // file and pasted imports with mapping, apply and undo; the assisted import
void addPlanBusRoutes(Router &router);  // bunk plan (vehicles, assignments, auto-fill, PDF and CSV) and gear list (lines, copy, carnet, paste)
void addPlanBookRoutes(Router &router); // tour details, settings, archive, tour book, day-sheet designer
void addCompanyRoutes(Router &router);  // the current company: settings, logo, team, artists, day types, invoices
void addAdminRoutes(Router &router);    // the platform console: companies, users, errors, feedback, mail, limits, books

void addAllRoutes(Router &router);

// One part of a multipart/form-data body, in the order sent.
struct FormPart {
    QString name;
    QString filename; // empty for a text field
    QString contentType;
    QByteArray body;
};
// The parts of a multipart/form-data request; empty when it does not parse.
QList<FormPart> formParts(const Request &request);

// The groups and tags of the tour's day options that `keys` name, as a day sheet and a file
// show them: {"key", "name"} each, in the order of `keys` (a key the options do not know keeps
// no name).
QJsonArray audienceRecords(const State &state, const QString &tourId, const QJsonArray &keys);

// Sets the place of a day as the day editor sends it ({"type", "venue", "city", "address", "lat",
// "lng", "cc", "tz"}; a missing text clears it): the sheet's first entry and location, and the
// day list's type, place and city. Nothing for a date without a sheet.
void placeDay(Tour &tour, const QString &date, const QJsonObject &place);
// The place of a day in the form placeDay() takes ({"type", "venue", "city", "address"}).
QJsonObject placeOf(const Tour &tour, const QString &date);
// Adds a schedule item to a day's sheet as the editor sends it ({"name", "start", "end", "note",
// "day_part", "tbc", "audience"}; times as typed) and answers its id; empty for a date without a
// sheet. The schedule stays in time order.
QString addScheduleItem(State &state, Tour &tour, const QString &date, const QJsonObject &fields);

// The tour of the call's {tour} segment when the caller is one of its members. Otherwise
// nullptr, with `refusal` set: 404 for an unknown tour, 403 for a tour the user isn't on.
Tour *memberTour(Call &call, Answer &refusal);

// The day sheet of the call's {date} in the member's tour (see memberTour), with the tour in
// `tour`. Otherwise nullptr, with `refusal` set as there, or 404 for a date without a sheet.
QJsonObject *memberSheet(Call &call, Answer &refusal, Tour *&tour);

} // namespace standin
