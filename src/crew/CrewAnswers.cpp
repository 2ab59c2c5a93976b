/*
 * Supplies the decoders for the crew answers, each listing the fields it reads from the service's
 * JSON object. A field added to a struct but not to its list here keeps its initial value,
 * whatever the service sends.
 */
#include "crew/CrewAnswers.h"

#include "core/JsonFields.h"

RB_JSON_DECODE(CrewAddResponse, member, invite)

RB_JSON_DECODE(CrewInviteResponse, invite, member)

RB_JSON_DECODE(CrewSuggestResponse::Hit, name, email, phone, org)

RB_JSON_DECODE(CrewSuggestResponse, results)

RB_JSON_DECODE(CrewProfileForm::Field, key, label, kind, hint, value, required, sensitive, locked, options)

RB_JSON_DECODE(CrewProfileForm::Section, key, title, fields)

RB_JSON_DECODE(CrewProfileForm, memberId, name, connected, filled, total, unreadable, sections)

RB_JSON_DECODE(CrewImportResponse::SourceTour, id, name, artist, startDate, endDate, archived, nPeople)

RB_JSON_DECODE(CrewImportResponse::Person, id, name, role, email, groupName, groupColor, connected, already)

RB_JSON_DECODE(CrewImportResponse, tours, sourceId, people)

RB_JSON_DECODE(CrewImportResult, added, mailed, source)
