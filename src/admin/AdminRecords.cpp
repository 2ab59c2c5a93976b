/*
 * Supplies the decode functions that the admin records declare, with one macro line for each
 * record naming the struct and then the members to read. A record built from others, such as
 * AdminOverview with its recent rows, log, usage, chat and settings, relies on the lines of those
 * types for its inner parts.
 */
#include "admin/AdminRecords.h"

#include "core/JsonFields.h"

using namespace Qt::StringLiterals;

// The lists follow the struct definitions member for member. A member added to a record has to be
// named in its line here as well, since the macro knows only the names it is given.
RB_JSON_DECODE(AdminKeyLabel, key, label)

RB_JSON_DECODE(AdminUsage, n, cost)

RB_JSON_DECODE(AdminChat, n, cost, limit, on)

RB_JSON_DECODE(AdminSettings, signupOpen, aiMonthlyLimit, chatEnabled, chatMonthlyLimit)

RB_JSON_DECODE(AdminLog, at, action, detail, user, org, orgId)

RB_JSON_DECODE(AdminOrgRow, id, name, nTours, nToursAll, nTeam, nUsers, lastLogin, owners, createdAt, xrvLink, isDemo)

RB_JSON_DECODE(AdminOverview, nOrgs, mrr, paidMonth, nUsers, nActiveUsers, nTours, recent, log, ai, chat, settings)

RB_JSON_DECODE(AdminOrgsResponse, orgs)

RB_JSON_DECODE(AdminMember, userId, name, email, role, lastLogin)

RB_JSON_DECODE(AdminOrgDetail, id, name, xrvLink, isDemo, createdAt, nTours, nTeam, members, invites, tours, log)

RB_JSON_DECODE(AdminActionResult, message, deleted, link, mailed, org)

RB_JSON_DECODE(AdminCreateResult, id, link, existing, mailed)

RB_JSON_DECODE(AdminUser, id, name, email, lastLoginAt, createdAt, emailVerifiedAt, hasPw, orgs, nTours)

RB_JSON_DECODE(AdminUsersResponse, users)

RB_JSON_DECODE(AdminError, id, ref, method, path, message, trace, mailed, createdAt, userName, userEmail, nSame)

RB_JSON_DECODE(AdminErrorsResponse, errors)

RB_JSON_DECODE(AdminFeedback, id, kind, message, page, status, createdAt, userName, userEmail, tourName, errorRef)

RB_JSON_DECODE(AdminFeedbackResponse, feedback, kinds)

RB_JSON_DECODE(AdminMailCheck, key, label, ok, value, hint)

RB_JSON_DECODE(AdminMail, via, from, domain, host, port, user, replyTo, dev, ownDomain, checks, smtpOk)
