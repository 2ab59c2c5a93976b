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

// The tour of the call's {tour} segment when the caller is one of its members. Otherwise
// nullptr, with `refusal` set: 404 for an unknown tour, 403 for a tour the user isn't on.
Tour *memberTour(Call &call, Answer &refusal);

// The day sheet of the call's {date} in the member's tour (see memberTour), with the tour in
// `tour`. Otherwise nullptr, with `refusal` set as there, or 404 for a date without a sheet.
QJsonObject *memberSheet(Call &call, Answer &refusal, Tour *&tour);

} // namespace standin
