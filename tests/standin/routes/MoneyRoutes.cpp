/*
 * Serves the money requests of a tour. Each handler gets the tour's JSON from moneyFile, which
 * checks the caller's right to see it and makes or completes the file where needed. Most changes
 * go through changeShow, changeBudget, changeInvoice or changeReceipts: they copy a section out,
 * let a callback edit or refuse it, put it back and store the file, and those for shows, budget
 * and receipts settle the figures too. Qt's JSON objects are values, so an edited copy counts only
 * once it is inserted back, level by level. addMoneyRoutes ties the paths to the handlers.
 */
#include "standin/routes/Routes.h"

#include "standin/routes/MoneyFigures.h"
#include "standin/routes/TourFile.h"

#include <QtCore/QDate>
#include <QtCore/QJsonArray>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrlQuery>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

// The money of a tour, from "money/*.json": one file per tour,
//   {"tour", "overview", "budget", "invoices", "shows": {"<day>|<artist>": show},
//    "invoice_pages": {"<id>": invoice}, "papers", "access", "files": {"<id>": {"name", "mime", "text"}},
//    "copy_sources": {"<tour id>": {"lines": [line], "rates": n}},
//    "invoice_template": the fields a new draft starts with (customer, countries, modes, max_lines),
//    "fx": {"<currency>": rate}, "receipt_read": the fields a read receipt file gives}
// Only members whose rights grant the area "money" get in; everyone else gets 403 with a
// message, which the client shows as its refusal. The figures the service works out (box
// office, payout, the list's rows and totals, the settlement column of the contracts matrix,
// the budget) follow every change (MoneyFigures.h); a file without the overview's "totals" has
// them worked out before its first answer. Amounts that cannot be read are refused with 422.
namespace standin {

namespace {

// Handed to TourFile::openOrMake by moneyFile; the one place that says where the money files lie.
const QLatin1String kMoneyFolder("money/");

// Builds an array rather than an object because QJsonObject sorts its keys, while the array keeps
// the choices in the order they are written at the call.
QJsonArray keyLabels(std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    // Each pair becomes one {"key", "label"} object, so the client gets the stored value next to
    // its wording.
    QJsonArray list;
    for (const auto &[key, label] : pairs)
        list.append(QJsonObject{{QStringLiteral("key"), QLatin1String(key)}, {QStringLiteral("label"), QLatin1String(label)}});
    return list;
}

// The artist of a tour made by a user: one artist, its id made from its name.
QJsonObject tourArtist(const Tour &tour)
{
    const QString name = tour.record.value(QLatin1String("artist")).toString();
    QString id = name.toLower();
    // A whole run of other characters becomes one hyphen, at the ends too: "Night & Day!" is first
    // lowered to "night & day!" and then gives "night-day-". The id is part of the show keys, so a
    // different rule here would make followShowDays take days it already has for new ones and add
    // them again.
    id.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
    // Only an empty name leaves the id empty, since any other character turns into at least a
    // hyphen. The fixed word keeps the show keys from ending in a bare "|".
    return {{QStringLiteral("id"), id.isEmpty() ? QStringLiteral("artist") : id},
            {QStringLiteral("name"), name},
            {QStringLiteral("primary"), true}};
}

// The money of a tour that has none yet (one a user made): nothing planned, nothing spent, no
// invoice, every right of its administrator, in euros. Its shows follow the tour's show days
// (see followShowDays), so that each can be given a deal.
QJsonObject newTourMoney(const Tour &tour, const QJsonObject &rights)
{
    const bool admin = rights.value(QLatin1String("admin")).toBool();
    // An administrator may edit even where the record has no "edit" of its own; the flag then
    // feeds the several edit rights below.
    const bool edit = admin || rights.value(QLatin1String("edit")).toBool();
    const QJsonObject artist = tourArtist(tour);
    // The id goes into a link, so characters with a meaning in a path have to be percent-encoded
    // first.
    const QString tourPath = QStringLiteral("/api/v1/tours/") + QString::fromLatin1(QUrl::toPercentEncoding(tour.id()));
    // The overview is made without "totals" on purpose of the check in moneyFile: their absence is
    // what makes it run settleMoney on the new file.
    QJsonObject overview{
        {QStringLiteral("rights"),
         QJsonObject{{QStringLiteral("use"), true}, {QStringLiteral("edit"), edit}, {QStringLiteral("admin"), admin},
                     {QStringLiteral("multi"), false}, {QStringLiteral("all_artists"), true},
                     {QStringLiteral("artists"), QJsonArray{artist}}, {QStringLiteral("tour_artists"), 1},
                     {QStringLiteral("budget"), true}, {QStringLiteral("budget_edit"), edit}, {QStringLiteral("invoices"), true},
                     {QStringLiteral("invoices_edit"), edit}, {QStringLiteral("counts_edit"), edit},
                     {QStringLiteral("tickets_import"), edit}, {QStringLiteral("reopen"), admin}, {QStringLiteral("ai"), false},
                     {QStringLiteral("base_currency"), QStringLiteral("EUR")}}},
        {QStringLiteral("rows"), QJsonArray()}};
    // "base" is the currency fillReceipt compares each receipt with; it has to agree with the
    // overview's "base_currency" and with the entry of rate 1 in "fx".
    QJsonObject budget{{QStringLiteral("base"), QStringLiteral("EUR")},
                       {QStringLiteral("other_currencies"), QJsonArray()},
                       {QStringLiteral("cats"), QJsonArray()},
                       {QStringLiteral("lines"), QJsonArray()},
                       {QStringLiteral("crew"), QJsonArray()},
                       {QStringLiteral("receipts"), QJsonArray()},
                       {QStringLiteral("categories"), keyLabels({{"travel", "Travel"}, {"hotel", "Hotel"}, {"catering", "Catering"},
                                                                 {"backline", "Backline"}, {"other", "Other"}})},
                       {QStringLiteral("rights"), QJsonObject{{QStringLiteral("edit"), edit}}},
                       {QStringLiteral("ai"), false},
                       {QStringLiteral("tour"), QJsonObject{{QStringLiteral("start_date"), tour.record.value(QLatin1String("start_date"))},
                                                            {QStringLiteral("end_date"), tour.record.value(QLatin1String("end_date"))}}},
                       {QStringLiteral("sources"), QJsonArray()}};
    // Gives the empty budget its sums and totals before it is first stored, so a reader finds the
    // same figures there as in a budget that has been edited.
    settleBudget(budget);
    QJsonObject invoices{{QStringLiteral("rows"), QJsonArray()},
                         {QStringLiteral("shows"), QJsonArray()},
                         {QStringLiteral("issuer"), QJsonObject{{QStringLiteral("ready"), false}}},
                         {QStringLiteral("edit"), edit},
                         {QStringLiteral("multi"), false},
                         {QStringLiteral("statuses"), keyLabels({{"draft", "Draft"}, {"issued", "Issued"}, {"paid", "Paid"}})},
                         {QStringLiteral("csv"), tourPath + QStringLiteral("/money/invoices.csv")}};
    QJsonObject papers{{QStringLiteral("rows"), QJsonArray()},
                       {QStringLiteral("shows"), QJsonArray()},
                       {QStringLiteral("totals"), QJsonArray()},
                       {QStringLiteral("kinds"), keyLabels({{"contract", "Contract"}, {"rider", "Rider"}, {"stageplot", "Stage plot"},
                                                            {"settlement", "Settlement"}})},
                       {QStringLiteral("statuses"), QJsonArray()}};
    QJsonObject access{{QStringLiteral("rows"), QJsonArray()}, {QStringLiteral("artists"), QJsonArray{artist}}};
    return {{QStringLiteral("overview"), overview}, {QStringLiteral("budget"), budget},
            {QStringLiteral("invoices"), invoices}, {QStringLiteral("shows"), QJsonObject()},
            {QStringLiteral("invoice_pages"), QJsonObject()}, {QStringLiteral("papers"), papers},
            {QStringLiteral("access"), access}, {QStringLiteral("files"), QJsonObject()},
            {QStringLiteral("fx"), QJsonObject{{QStringLiteral("EUR"), 1}}},
            {QStringLiteral("_follows_days"), true}};
}

// A money file made here gives every show day of its tour a show without a deal, and a row in
// the list, as soon as the day is a show day.
void followShowDays(TourFile &f)
{
    QJsonObject &money = f.data();
    // A file without the mark, such as a fixture with its own shows, is left exactly as it is.
    if (!money.value(QLatin1String("_follows_days")).toBool())
        return;
    const QJsonObject artist = tourArtist(f.tour());
    QJsonObject shows = money.value(QLatin1String("shows")).toObject();
    QJsonObject overview = money.value(QLatin1String("overview")).toObject();
    QJsonArray rows = overview.value(QLatin1String("rows")).toArray();
    // The edit and reopen rights are copied from the overview into each new show, because
    // changeShow asks the show itself for the right and not the overview.
    const bool edit = overview.value(QLatin1String("rights")).toObject().value(QLatin1String("edit")).toBool();
    const bool reopen = overview.value(QLatin1String("rights")).toObject().value(QLatin1String("reopen")).toBool();
    // Remembers whether there is anything to write. moneyFile calls this on every request, so
    // without the flag each plain read would sort, settle and store the file again.
    bool added = false;
    for (const QJsonValue &value : f.tour().days.value(QLatin1String("days")).toArray()) {
        const QJsonObject day = value.toObject();
        const QString date = day.value(QLatin1String("date")).toString();
        // The same "<day>|<artist id>" form is put together in show and changeShow from the
        // request, so the parts and the separator must stay alike in all three.
        const QString key = date + QLatin1Char('|') + artist.value(QLatin1String("id")).toString();
        // The type is searched for "show" rather than compared, so a longer type that contains the
        // word counts as well. A key that exists is skipped, which keeps deals and counts already
        // entered and makes repeated calls harmless to them. Nothing is removed here when a day
        // stops being a show day.
        if (!day.value(QLatin1String("type")).toString().contains(QLatin1String("show")) || shows.contains(key))
            continue;
        QJsonObject show{{QStringLiteral("date"), date},
                         {QStringLiteral("artist"), artist},
                         {QStringLiteral("type"), QStringLiteral("show")},
                         {QStringLiteral("counts"), QJsonArray()},
                         {QStringLiteral("deal_types"),
                          QJsonArray{QJsonObject{{QStringLiteral("key"), QStringLiteral("guarantee")},
                                                 {QStringLiteral("label"), QStringLiteral("Guarantee (flat fee)")},
                                                 {QStringLiteral("hint"), QStringLiteral("A fixed fee, no matter how many tickets are sold.")}},
                                     QJsonObject{{QStringLiteral("key"), QStringLiteral("versus")},
                                                 {QStringLiteral("label"), QStringLiteral("Guarantee vs. %")},
                                                 {QStringLiteral("hint"), QStringLiteral("The guarantee or the percentage of the net after costs – whichever is higher.")}},
                                     QJsonObject{{QStringLiteral("key"), QStringLiteral("plus")},
                                                 {QStringLiteral("label"), QStringLiteral("Guarantee plus %")},
                                                 {QStringLiteral("hint"), QStringLiteral("Guarantee plus a bonus: a percentage of everything above the split point.")}},
                                     QJsonObject{{QStringLiteral("key"), QStringLiteral("door")},
                                                 {QStringLiteral("label"), QStringLiteral("Door deal")},
                                                 {QStringLiteral("hint"), QStringLiteral("Only a percentage of the net after costs, no guarantee.")}}}},
                         {QStringLiteral("max_extras"), 6},
                         {QStringLiteral("rights"), QJsonObject{{QStringLiteral("edit"), edit}, {QStringLiteral("counts_edit"), edit},
                                                                {QStringLiteral("reopen"), reopen}}}};
        QJsonObject row{{QStringLiteral("date"), date}, {QStringLiteral("artist"), artist},
                        {QStringLiteral("has_deal"), false}, {QStringLiteral("settled"), false}};
        // A field that is no text is left out of both records instead of being stored as null, so
        // show and row agree on what is known of the place.
        for (const char *field : {"city", "place"}) {
            if (day.value(QLatin1String(field)).isString()) {
                show.insert(QLatin1String(field), day.value(QLatin1String(field)));
                row.insert(QLatin1String(field), day.value(QLatin1String(field)));
            }
        }
        shows.insert(key, show);
        rows.append(row);
        added = true;
    }
    if (!added)
        return;
    // The rows are unpacked into a list of plain objects for sorting and packed into a fresh array
    // afterwards.
    QList<QJsonObject> ordered;
    for (const QJsonValue &row : std::as_const(rows))
        ordered.append(row.toObject());
    // Dates are compared as texts, which puts them in time order as long as they are written year,
    // month, day with leading zeros. The stable sort keeps rows of the same date in the order they
    // had.
    std::stable_sort(ordered.begin(), ordered.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(QLatin1String("date")).toString() < b.value(QLatin1String("date")).toString();
    });
    rows = QJsonArray();
    for (const QJsonObject &row : std::as_const(ordered))
        rows.append(row);
    // rows, overview and shows are copies, so each has to be put back into its parent before
    // settleMoney reads the file; otherwise it would work on the state without the new days.
    overview.insert(QStringLiteral("rows"), rows);
    money.insert(QStringLiteral("overview"), overview);
    money.insert(QStringLiteral("shows"), shows);
    settleMoney(money);
    f.store();
}

// The money file of the call's tour when the caller may see its money, or nothing with
// `refusal` set. A file whose overview gives no totals leaves its figures to the service: they
// are worked out on first use (see settleMoney). A tour without money yet starts with none
// planned (newTourMoney).
std::optional<TourFile> moneyFile(Call &call, Answer &refusal)
{
    Tour *tour = memberTour(call, refusal);
    if (!tour)
        return std::nullopt;
    // A user without an entry gives an empty object here, and every right read from an empty
    // object is false, so the test below refuses them too.
    const QJsonObject rights = tour->access.value(call.user->id);
    if (!rights.value(QLatin1String("can")).toObject().value(QLatin1String("money")).toBool()) {
        refusal = Answer::message(403, QStringLiteral("Only people with the area Money see the money of this tour."));
        return std::nullopt;
    }
    // The starting record is an argument and is therefore built on every call, also when the tour
    // has its file already; keep newTourMoney free of side effects.
    auto f = TourFile::openOrMake(call, kMoneyFolder, refusal, newTourMoney(*tour, rights));
    // Runs before the test for totals, so shows added for new days are part of the figures. When
    // days were added the file has been settled and stored by the time the test is reached.
    if (f)
        followShowDays(*f);
    // An array under "totals" is the sign that the figures exist, even an empty one. A new tour
    // without show days gets its figures here, as followShowDays returns early for it.
    if (f && !f->at({u"overview"_s, u"totals"_s}).isArray()) {
        settleMoney(f->data());
        f->store();
    }
    return f;
}

// What the service sends of a record: without the stand-in's own keys.
QJsonObject shown(QJsonObject record)
{
    // keys() gives a list of its own, so removing entries during the loop does not disturb it.
    // Only the top level is stripped; a key with an underscore inside a nested object stays.
    for (const QString &key : record.keys()) {
        if (key.startsWith(QLatin1Char('_')))
            record.remove(key);
    }
    return record;
}

// Answers one section of the money file just as it is stored, without the stripping that entry
// does. A section that is absent or not an object gives 404, so each section served this way has
// to be an object.
Answer part(Call &call, const QString &key)
{
    Answer refusal;
    auto f = moneyFile(call, refusal);
    if (!f)
        return refusal;
    const QJsonValue value = f->data().value(key);
    return value.isObject() ? Answer::json(value.toObject()) : Answer::notFound();
}

// Looks one record up by its id in a section that maps ids to records, which serves single shows
// and invoices alike. Keys with a leading underscore are taken out of the copy that is sent, not
// out of the file.
Answer entry(Call &call, const QString &key, const QString &id)
{
    Answer refusal;
    auto f = moneyFile(call, refusal);
    if (!f)
        return refusal;
    const QJsonValue value = f->at({key, id});
    return value.isObject() ? Answer::json(shown(value.toObject())) : Answer::notFound();
}

// Reads one show without changing it. The day comes from the path and the artist from the query,
// as two artists can play on the same day.
Answer show(Call &call)
{
    const QString artist = QUrlQuery(call.request.query).queryItemValue(QStringLiteral("artist"), QUrl::FullyDecoded);
    // Tested before the lookup, so a forgotten artist is told apart from a show that does not
    // exist, which is a 404 from entry.
    if (artist.isEmpty())
        return Answer::message(422, QStringLiteral("Name the artist of the show."));
    return entry(call, QStringLiteral("shows"), call.param(QStringLiteral("date")) + QLatin1Char('|') + artist);
}

// Stores one member's money rights and answers the whole access list, as the service does.
// {"reset": true} returns the member to full access; otherwise "can_edit" (a flag) and
// "artists" (identifiers; empty = all) are both required.
Answer saveAccess(Call &call)
{
    Answer refusal;
    auto f = moneyFile(call, refusal);
    if (!f)
        return refusal;
    Tour *tour = &f->tour();
    // The right is taken from the tour's access record of the caller, not from the list in the
    // money file that is edited below, so changing that list cannot by itself let a member pass
    // this test.
    if (!tour->access.value(call.user->id).value(QLatin1String("admin")).toBool())
        return Answer::message(403, QStringLiteral("Only tour admins change money access."));
    const QJsonObject body = call.request.json();
    const bool reset = body.value(QLatin1String("reset")).toBool();
    // Both fields must be there with their right type, because a missing one would otherwise read
    // as false or as an empty list, and an empty list means all artists. A reset needs neither.
    if (!reset && (!body.value(QLatin1String("can_edit")).isBool() || !body.value(QLatin1String("artists")).isArray()))
        return Answer::message(422, QStringLiteral("Say whether the member can change money and which artists they see."));

    QJsonObject &money = f->data();
    QJsonObject access = money.value(QLatin1String("access")).toObject();
    QJsonArray rows = access.value(QLatin1String("rows")).toArray();
    const QString member = call.param(QStringLiteral("member"));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        if (row.value(QLatin1String("member_id")).toString() != member)
            continue;
        // An administrator's row is refused even for a reset, so their access cannot be narrowed
        // through this call.
        if (row.value(QLatin1String("admin")).toBool())
            return Answer::message(422, QStringLiteral("Tour admins always have full access."));
        // "has_row" records that the member now has an entry of their own. A reset sets it as
        // well, with editing allowed and no limit on artists.
        row.insert(QStringLiteral("has_row"), true);
        row.insert(QStringLiteral("can_edit"), reset ? true : body.value(QLatin1String("can_edit")).toBool());
        row.insert(QStringLiteral("artist_ids"), reset ? QJsonArray() : body.value(QLatin1String("artists")).toArray());
        rows.replace(i, row);
        // The row is a copy in an array that is a copy in an object that is a copy; all three
        // steps back up are needed before the store.
        access.insert(QStringLiteral("rows"), rows);
        money.insert(QStringLiteral("access"), access);
        f->store();
        return Answer::json(access);
    }
    // Reached when no row carries the member's id. Rows are only changed here, not added.
    return Answer::notFound();
}

// A change of one show's money: the show of the call's {date} and ?artist= is changed in the
// money file by `edit` (which may refuse), its figures and what follows from them are worked
// out again, and the whole show is the answer.
Answer changeShow(Call &call, const QString &right, const std::function<std::optional<Answer>(QJsonObject &show)> &edit)
{
    Answer refusal;
    auto f = moneyFile(call, refusal);
    if (!f)
        return refusal;
    const QString artist = QUrlQuery(call.request.query).queryItemValue(QStringLiteral("artist"), QUrl::FullyDecoded);
    const QString key = call.param(QStringLiteral("date")) + QLatin1Char('|') + artist;
    QJsonObject &money = f->data();
    QJsonObject shows = money.value(QLatin1String("shows")).toObject();
    // The existence test comes before the right, since the right is kept in the show itself. An
    // empty artist gives a key ending in "|", which is not found either.
    if (!shows.contains(key))
        return Answer::notFound();
    QJsonObject show = shows.value(key).toObject();
    // The name of the right is the caller's choice: "edit" for deal and settlement, "counts_edit"
    // for ticket counts and "reopen" for unlocking a settlement.
    if (!show.value(QLatin1String("rights")).toObject().value(right).toBool())
        return Answer::message(403, QStringLiteral("You can see the numbers but not change them."));
    // The callback works on a copy of the show, so when it refuses, even halfway through, the file
    // keeps its old show and is not stored.
    if (std::optional<Answer> refused = edit(show))
        return *refused;
    settleShow(show);
    // The settled show has to be back in the file before followShow runs, because followShow is
    // given only the key and finds the show in the money object.
    shows.insert(key, show);
    money.insert(QStringLiteral("shows"), shows);
    followShow(money, key);
    f->store();
    return Answer::json(shown(show));
}

// Serves as the lock for saveDeal, saveSettlement and deleteDeal. A show without a settlement
// reads as not settled, because absent members come back as empty objects and false.
bool isSettled(const QJsonObject &show)
{
    return show.value(QLatin1String("settlement")).toObject().value(QLatin1String("settled")).toBool();
}

// The settlement and the payout go together with the deal they were based on; changeShow then
// works the figures out from what is left, and the list's row follows through followShow.
Answer deleteDeal(Call &call)
{
    return changeShow(call, QStringLiteral("edit"), [](QJsonObject &show) -> std::optional<Answer> {
        if (isSettled(show))
            return Answer::message(422, QStringLiteral("Settled shows are locked. A tour admin can reopen them."));
        show.remove(QStringLiteral("deal"));
        show.remove(QStringLiteral("settlement"));
        show.remove(QStringLiteral("result"));
        return std::nullopt;
    });
}

// Only the flag is turned off, and the amounts of the settlement stay for correcting. This is the
// way past the lock that isSettled puts on a show, so it asks for a right of its own instead of
// "edit".
Answer reopenSettlement(Call &call)
{
    return changeShow(call, QStringLiteral("reopen"), [](QJsonObject &show) -> std::optional<Answer> {
        QJsonObject settlement = show.value(QLatin1String("settlement")).toObject();
        settlement.insert(QStringLiteral("settled"), false);
        show.insert(QStringLiteral("settlement"), settlement);
        return std::nullopt;
    });
}

// Removes one count by its id, and changeShow derives the box office and the differences between
// counts again from the rest. Unlike deal and settlement, counts can still change on a settled
// show. An unknown id gives 404 and stores nothing.
Answer deleteCount(Call &call)
{
    const QString id = call.param(QStringLiteral("count"));
    return changeShow(call, QStringLiteral("counts_edit"), [id](QJsonObject &show) -> std::optional<Answer> {
        QJsonArray counts = show.value(QLatin1String("counts")).toArray();
        for (qsizetype i = 0; i < counts.size(); ++i) {
            if (counts.at(i).toObject().value(QLatin1String("id")).toString() == id) {
                counts.removeAt(i);
                show.insert(QStringLiteral("counts"), counts);
                return std::nullopt;
            }
        }
        return Answer::notFound();
    });
}

// A number typed in an editor, as the service reads it: blanks dropped, a decimal comma taken
// as a point; empty or unreadable gives null.
QJsonValue typedNumber(const QJsonValue &value)
{
    // toString() gives an empty text for a JSON number, so this function reads texts only; a
    // caller that may get real numbers has to test isDouble() first, as readAmounts does.
    QString text = value.toString();
    text.remove(QLatin1Char(' '));
    // "1 200,50" becomes "1200.50" and reads as 1200.5. With both marks, as in "1.200,50", the
    // text ends up with two points and gives null.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok && std::isfinite(number) ? QJsonValue(number) : QJsonValue(QJsonValue::Null);
}

// The typed amounts of `keys` in `body`, read into `into`: an empty one is null, one that is no
// number refuses the whole save (the service keeps nothing it cannot read), as does a negative
// one unless `signedOk`, or one with a fraction where `whole`.
std::optional<Answer> readAmounts(const QJsonObject &body, std::initializer_list<const char *> keys, QJsonObject &into,
                                  bool whole = false, bool signedOk = false)
{
    for (const char *key : keys) {
        const QJsonValue typed = body.value(QLatin1String(key));
        // A key that is absent or null has an empty text too, so it is stored as null just like a
        // field left blank. The test for a number comes first because a number's text is empty as
        // well.
        if (!typed.isDouble() && typed.toString().trimmed().isEmpty()) {
            into.insert(QLatin1String(key), QJsonValue::Null);
            continue;
        }
        // Tickets are counted whole, so in "1.215" or "1,215" the mark only groups thousands.
        static const QRegularExpression grouped(QStringLiteral("^\\s*\\d{1,3}([.,]\\d{3})+\\s*$"));
        // Takes the marks out only where whole numbers are wanted and the text has full groups of
        // three: "1.215" gives "1215", while "12,5" does not match, is read as 12.5 and is refused
        // below as a fraction. Without `whole`, "1.215" stays 1.215.
        const QJsonValue plain = whole && !typed.isDouble() && grouped.match(typed.toString()).hasMatch()
                                     ? QJsonValue(typed.toString().remove(QLatin1Char('.')).remove(QLatin1Char(',')))
                                     : typed;
        const QJsonValue number = plain.isDouble() ? plain : typedNumber(plain);
        if (number.isNull())
            return Answer::message(422, QStringLiteral("“%1” is not a number.").arg(typed.toString().trimmed()));
        if (!signedOk && number.toDouble() < 0)
            return Answer::message(422, QStringLiteral("Amounts and counts can't be below zero."));
        // Comparing the number with its truncated self finds a fraction; it also makes the
        // conversion to qint64 below drop nothing after the point.
        if (whole && std::trunc(number.toDouble()) != number.toDouble())
            return Answer::message(422, QStringLiteral("Tickets are whole numbers."));
        // Values read before a later refusal are already in `into`. The callers pass an object of
        // their own and drop it when refused, so half a form does not reach the file.
        into.insert(QLatin1String(key), whole ? QJsonValue(qint64(number.toDouble())) : number);
    }
    return std::nullopt;
}

// An empty text is stored as null, so that a cleared field and one never filled look the same. A
// value that is no text, such as a number or a list, has an empty toString() and turns into null
// as well.
QJsonValue typedText(const QJsonValue &value)
{
    return value.toString().isEmpty() ? QJsonValue(QJsonValue::Null) : value;
}

// A new ticket count: "counted_on", "sold", "comps", "gross" and "note", each as typed. Tickets
// are whole numbers of zero or more.
Answer addCount(Call &call)
{
    const QJsonObject body = call.request.json();
    return changeShow(call, QStringLiteral("counts_edit"), [&call, body](QJsonObject &show) -> std::optional<Answer> {
        // readAmounts would accept an empty "sold" and store null, but a count without tickets
        // sold has no meaning, so it is refused before that.
        if (typedNumber(body.value(QLatin1String("sold"))).isNull())
            return Answer::message(422, QStringLiteral("Enter the tickets sold as a number."));
        // The lambda may hold `call` by reference because changeShow runs it before addCount
        // returns.
        QJsonObject count{{QStringLiteral("id"), call.state.newId(QStringLiteral("count-"))},
                          {QStringLiteral("counted_on"), typedText(body.value(QLatin1String("counted_on")))},
                          {QStringLiteral("note"), typedText(body.value(QLatin1String("note")))}};
        if (auto refused = readAmounts(body, {"sold", "comps"}, count, true))
            return refused;
        if (auto refused = readAmounts(body, {"gross"}, count))
            return refused;
        // Complimentary tickets are optional: the key is dropped when left blank, while a blank
        // "gross" stays in the record as null.
        if (count.value(QLatin1String("comps")).isNull())
            count.remove(QStringLiteral("comps"));
        QJsonArray counts = show.value(QLatin1String("counts")).toArray();
        // New counts go to the front, so the list runs from the last one added to the first. The
        // order is that of entry; "counted_on" is not looked at.
        counts.prepend(count);
        show.insert(QStringLiteral("counts"), counts);
        return std::nullopt;
    });
}

// The whole deal, every amount as typed; the show's artist comes along as "artist".
Answer saveDeal(Call &call)
{
    const QJsonObject body = call.request.json();
    return changeShow(call, QStringLiteral("edit"), [body](QJsonObject &show) -> std::optional<Answer> {
        if (isSettled(show))
            return Answer::message(422, QStringLiteral("Settled shows are locked. A tour admin can reopen them."));
        // The deal is built from nothing and replaces the old one, so a field the request leaves
        // out ends up as null rather than keeping its former value.
        QJsonObject deal;
        if (auto refused = readAmounts(body, {"guarantee", "percent", "break_even", "production", "buyouts", "deposit",
                                              "withholding_pct", "agency_pct", "management_pct"}, deal))
            return refused;
        for (const char *key : {"deal_type", "currency", "merch_terms", "notes", "contract_status", "contract_sent_on",
                                "contract_signed_on"})
            deal.insert(QLatin1String(key), typedText(body.value(QLatin1String(key))));
        // A flag rather than a typed text: anything but a JSON true counts as not paid.
        deal.insert(QStringLiteral("deposit_paid"), body.value(QLatin1String("deposit_paid")).toBool());
        show.insert(QStringLiteral("deal"), deal);
        return std::nullopt;
    });
}

// The whole settlement, every amount as typed; "extras" is a list of {"label", "amount"}.
Answer saveSettlement(Call &call)
{
    const QJsonObject body = call.request.json();
    return changeShow(call, QStringLiteral("edit"), [body](QJsonObject &show) -> std::optional<Answer> {
        // The test looks at the stored settlement, not at the one being sent, so the save that
        // sets "settled" still passes and only the next one is refused.
        if (isSettled(show))
            return Answer::message(422, QStringLiteral("Settled shows are locked. A tour admin can reopen them."));
        QJsonObject settlement;
        if (auto refused = readAmounts(body, {"sold", "comps"}, settlement, true))
            return refused;
        if (auto refused = readAmounts(body, {"gross", "ticket_tax", "ticket_fees", "expenses", "paid_cash", "paid_transfer"}, settlement))
            return refused;
        // Extra lines may take off as well as add; one whose amount is no number is refused.
        for (const QJsonValue &extra : body.value(QLatin1String("extras")).toArray()) {
            const QJsonValue amount = extra.toObject().value(QLatin1String("amount"));
            // A line whose amount is absent, null or blank is let through, so a line can be kept
            // with its label alone.
            const bool empty = amount.isNull() || amount.isUndefined() || (amount.isString() && amount.toString().trimmed().isEmpty());
            // Not-a-number is passed as the fallback because no amount read from a text like "50"
            // or "-50" equals it. With 0 as fallback, an unreadable "abc" could not be told from a
            // real zero.
            if (!empty && std::isnan(amountOf(amount, std::nan(""))))
                return Answer::message(422, QStringLiteral("“%1” is not a number.").arg(amount.toString().trimmed()));
        }
        settlement.insert(QStringLiteral("notes"), typedText(body.value(QLatin1String("notes"))));
        // The lines are stored as they were sent, amounts as typed; the loop above only tests
        // them.
        settlement.insert(QStringLiteral("extras"), body.value(QLatin1String("extras")).toArray());
        // Storing true here is what locks the deal and the settlement until reopenSettlement turns
        // it off.
        settlement.insert(QStringLiteral("settled"), body.value(QLatin1String("settled")).toBool());
        show.insert(QStringLiteral("settlement"), settlement);
        return std::nullopt;
    });
}

// Reading a report: the dataset's "tickets_read" answer, whatever the report says; a report
// without text and file is refused.
Answer readTickets(Call &call)
{
    Answer refusal;
    auto f = moneyFile(call, refusal);
    if (!f)
        return refusal;
    const QJsonObject body = call.request.json();
    if (body.value(QLatin1String("text")).toString().isEmpty() && !body.value(QLatin1String("file")).isObject())
        return Answer::message(422, QStringLiteral("Paste a report or choose a file."));
    const QJsonValue read = f->data().value(QLatin1String("tickets_read"));
    // A file without a prepared answer gives two empty lists, so the client still gets the shape
    // it expects. Nothing is stored by reading; applyTickets does that in a second call.
    return read.isObject() ? Answer::json(read.toObject()) : Answer::json({{QStringLiteral("rows"), QJsonArray()},
                                                                           {QStringLiteral("shows"), QJsonArray()}});
}

// Applying a report: one count per row on the first show of that day; {"added": n}.
Answer applyTickets(Call &call)
{
    Answer refusal;
    auto f = moneyFile(call, refusal);
    if (!f)
        return refusal;
    const QJsonObject body = call.request.json();
    QJsonObject &money = f->data();
    QJsonObject shows = money.value(QLatin1String("shows")).toObject();
    // The counts as read, grouping and all ("1.934" is 1934 tickets).
    QList<QJsonObject> counted;
    for (const QJsonValue &value : body.value(QLatin1String("rows")).toArray()) {
        QJsonObject read;
        if (auto refused = readAmounts(value.toObject(), {"sold"}, read, true))
            return *refused;
        // One entry is added for each row, in order, so counted.at(i) below belongs to rows.at(i);
        // skipping a row here would shift all later numbers.
        counted.append(read);
    }
    int added = 0;
    QStringList changed;
    const QJsonArray rows = body.value(QLatin1String("rows")).toArray();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows.at(i).toObject();
        const QString day = row.value(QLatin1String("day")).toString();
        // QJsonObject gives its keys sorted, so the first match of a day with several artists is
        // the one whose id sorts first. The keys are a list of their own, which allows changing
        // `shows` inside the loop. A row whose day has no show is passed over and not counted in
        // "added".
        for (const QString &key : shows.keys()) {
            if (!key.startsWith(day + QLatin1Char('|')))
                continue;
            QJsonObject show = shows.value(key).toObject();
            QJsonArray counts = show.value(QLatin1String("counts")).toArray();
            // An empty "sold" was read as null and becomes 0 here. Two rows of one day both land
            // on the same show, the later one in front.
            counts.prepend(QJsonObject{{QStringLiteral("id"), call.state.newId(QStringLiteral("count-"))},
                                       {QStringLiteral("counted_on"), typedText(body.value(QLatin1String("counted_on")))},
                                       {QStringLiteral("sold"), counted.at(i).value(QLatin1String("sold")).toInteger()},
                                       {QStringLiteral("source"), typedText(body.value(QLatin1String("source")))}});
            show.insert(QStringLiteral("counts"), counts);
            settleShow(show);
            shows.insert(key, show);
            changed << key;
            ++added;
            break;
        }
    }
    // followShow reads the shows from the money object, so it has to wait until all of them are
    // put back.
    money.insert(QStringLiteral("shows"), shows);
    for (const QString &key : std::as_const(changed))
        followShow(money, key);
    f->store();
    return Answer::json({{QStringLiteral("added"), added}});
}

// A document of the contracts-and-riders matrix, as the file it is.
Answer paperFile(Call &call)
{
    Answer refusal;
    auto f = moneyFile(call, refusal);
    if (!f)
        return refusal;
    // Looks among all files of the money file. Receipts uploaded through addReceipt are kept there
    // too and are fetched by this same path, with the receipt's id.
    const QJsonObject doc = f->object({u"files"_s, call.param(QStringLiteral("id"))});
    if (doc.isEmpty())
        return Answer::notFound();
    Answer answer;
    answer.body = doc.value(QLatin1String("text")).toString().toUtf8();
    // A document without a type is sent as plain bytes, which a client takes as a file to save.
    answer.contentType = doc.value(QLatin1String("mime")).toString(QStringLiteral("application/octet-stream")).toUtf8();
    return answer;
}


// --- The budget ---------------------------------------------------------------------------
// The service works every figure out; the stand-in does the same in small: category sums from
// the lines and receipts, the totals from those and the crew fees.

double numberOr0(const QJsonValue &value)
{
    // Takes JSON numbers only; a text such as "12" gives 0, unlike amountOf, which reads texts as
    // well. It suits fields that were stored through typedNumber, where an empty one is null.
    return value.isDouble() ? value.toDouble() : 0;
}

// A change of the tour's budget: `edit` changes it (or refuses), the figures are worked out
// again and `answer` gives the reply (the whole budget when it gives none).
Answer changeBudget(Call &call, const std::function<std::optional<Answer>(QJsonObject &budget)> &edit)
{
    Answer refusal;
    auto f = moneyFile(call, refusal);
    if (!f)
        return refusal;
    QJsonObject &money = f->data();
    QJsonObject budget = money.value(QLatin1String("budget")).toObject();
    // The right is read from the budget's own "rights", apart from those of the single shows.
    if (!budget.value(QLatin1String("rights")).toObject().value(QLatin1String("edit")).toBool())
        return Answer::message(403, QStringLiteral("You can see the numbers but not change them."));
    // The callback gets a copy of the budget; when it refuses, the stored budget stays as it was.
    if (std::optional<Answer> refused = edit(budget))
        return *refused;
    // Settling comes before the insert, so the stored budget and the answer carry the same fresh
    // sums. Success is answered with status 200, which copyBudget relies on.
    settleBudget(budget);
    money.insert(QStringLiteral("budget"), budget);
    f->store();
    return Answer::json(budget);
}

// The typical lines of a bus tour, without amounts; lines of the same name are not doubled.
Answer budgetTemplate(Call &call)
{
    return changeBudget(call, [&call](QJsonObject &budget) -> std::optional<Answer> {
        QJsonArray lines = budget.value(QLatin1String("lines")).toArray();
        const QList<QPair<QString, QString>> typical{{QStringLiteral("Nightliner incl. driver"), QStringLiteral("transport")},
                                                     {QStringLiteral("Fuel"), QStringLiteral("fuel")},
                                                     {QStringLiteral("Hotels"), QStringLiteral("hotel")},
                                                     {QStringLiteral("Backline rental"), QStringLiteral("backline")}};
        for (const auto &[label, category] : typical) {
            // Names are compared exactly, with case and blanks. Applying the template twice
            // therefore adds nothing the second time, but a line that was renamed is added again
            // under its typical name.
            const bool there = std::any_of(lines.cbegin(), lines.cend(), [&](const QJsonValue &line) {
                return line.toObject().value(QLatin1String("label")).toString() == label;
            });
            if (!there)
                lines.append(QJsonObject{{QStringLiteral("id"), call.state.newId(QStringLiteral("line-"))},
                                         {QStringLiteral("label"), label},
                                         {QStringLiteral("category"), category}});
        }
        budget.insert(QStringLiteral("lines"), lines);
        return std::nullopt;
    });
}

// A budget line as typed: "label" (required), "category", "planned", "note".
std::optional<Answer> fillLine(QJsonObject &line, const QJsonObject &body)
{
    if (body.value(QLatin1String("label")).toString().trimmed().isEmpty())
        return Answer::message(422, QStringLiteral("Give the line a name."));
    const QString planned = body.value(QLatin1String("planned")).toString();
    const QJsonValue amount = typedNumber(planned);
    // typedNumber gives null both for an empty and for an unreadable text, so the text itself has
    // to tell them apart: empty means no plan yet, anything else is refused.
    if (!planned.trimmed().isEmpty() && amount.isNull())
        return Answer::message(422, QStringLiteral("Enter the planned amount as a number."));
    // The line is written only after both tests have passed, and other members, such as its id,
    // stay untouched. Category and note become null when they are not sent.
    line.insert(QStringLiteral("label"), body.value(QLatin1String("label")).toString());
    line.insert(QStringLiteral("category"), typedText(body.value(QLatin1String("category"))));
    line.insert(QStringLiteral("planned"), amount);
    line.insert(QStringLiteral("note"), typedText(body.value(QLatin1String("note"))));
    return std::nullopt;
}

// The id is given before the fields are filled and is the handle for later changes and for
// receipts that name the line in "line_id". The new line goes to the end of the list.
Answer addLine(Call &call)
{
    const QJsonObject body = call.request.json();
    return changeBudget(call, [&call, body](QJsonObject &budget) -> std::optional<Answer> {
        QJsonObject line{{QStringLiteral("id"), call.state.newId(QStringLiteral("line-"))}};
        if (std::optional<Answer> refused = fillLine(line, body))
            return refused;
        QJsonArray lines = budget.value(QLatin1String("lines")).toArray();
        lines.append(line);
        budget.insert(QStringLiteral("lines"), lines);
        return std::nullopt;
    });
}

// Changes (a body) or deletes (none) the line of the call's {line}.
Answer changeLine(Call &call, bool remove)
{
    const QString id = call.param(QStringLiteral("line"));
    const QJsonObject body = call.request.json();
    return changeBudget(call, [id, body, remove](QJsonObject &budget) -> std::optional<Answer> {
        QJsonArray lines = budget.value(QLatin1String("lines")).toArray();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QJsonObject line = lines.at(i).toObject();
            // Lines are found by id and not by place, as the places shift when one is deleted.
            if (line.value(QLatin1String("id")).toString() != id)
                continue;
            if (remove) {
                lines.removeAt(i);
            } else {
                // A refusal leaves before the array is touched, so the old line survives a bad
                // edit.
                if (std::optional<Answer> refused = fillLine(line, body))
                    return refused;
                lines.replace(i, line);
            }
            budget.insert(QStringLiteral("lines"), lines);
            return std::nullopt;
        }
        return Answer::notFound();
    });
}

// A member's fee rates, each as typed ("show_rate", "off_rate", "travel_rate", "per_diem",
// "first_day", "last_day", "note"); all four rates empty removes the fee. The member's days
// stay as the fixture gives them; the sums follow the rates.
Answer savePay(Call &call)
{
    const QString member = call.param(QStringLiteral("member"));
    const QJsonObject body = call.request.json();
    return changeBudget(call, [member, body](QJsonObject &budget) -> std::optional<Answer> {
        QJsonArray crew = budget.value(QLatin1String("crew")).toArray();
        for (qsizetype i = 0; i < crew.size(); ++i) {
            QJsonObject person = crew.at(i).toObject();
            if (person.value(QLatin1String("member_id")).toString() != member)
                continue;
            QJsonObject pay;
            // Tells whether at least one rate was given. A typed 0 is a number and counts, so a
            // fee of zero is kept, while four blank fields remove the fee.
            bool any = false;
            for (const char *key : {"show_rate", "off_rate", "travel_rate", "per_diem"}) {
                const QString typed = body.value(QLatin1String(key)).toString();
                const QJsonValue number = typedNumber(typed);
                if (!typed.trimmed().isEmpty() && number.isNull())
                    return Answer::message(422, QStringLiteral("Enter the rates as numbers."));
                // Blank rates are stored as null next to the others, which lets the form show them
                // empty again and lets the travel rate be told from a zero below.
                any = any || !number.isNull();
                pay.insert(QLatin1String(key), number);
            }
            for (const char *key : {"first_day", "last_day", "note"})
                pay.insert(QLatin1String(key), typedText(body.value(QLatin1String(key))));
            // Without a rate both the fee and its sum go, since a sum left behind would still be
            // there for the budget to add. The days stay for a later fee.
            if (!any) {
                person.remove(QStringLiteral("pay"));
                person.remove(QStringLiteral("sum"));
            } else {
                const QJsonObject days = person.value(QLatin1String("days")).toObject();
                const double offRate = numberOr0(pay.value(QLatin1String("off_rate")));
                // A blank travel rate means travel days are paid like days off; a typed 0 means
                // they are not paid.
                const double travelRate = pay.value(QLatin1String("travel_rate")).isDouble()
                                              ? pay.value(QLatin1String("travel_rate")).toDouble()
                                              : offRate;
                // With 300 per show, 100 per day off, a blank travel rate and days of 10 shows, 3
                // off and 2 travel, the fees are 3000 + 300 + 200 = 3500.
                const double fees = numberOr0(pay.value(QLatin1String("show_rate"))) * numberOr0(days.value(QLatin1String("show")))
                                    + offRate * numberOr0(days.value(QLatin1String("off")))
                                    + travelRate * numberOr0(days.value(QLatin1String("travel")));
                // Per diems go by "all" days and not by the three kinds: 40 a day over 15 days
                // gives 600, and with fees of 3500 a total of 4100.
                const double perDiems = numberOr0(pay.value(QLatin1String("per_diem"))) * numberOr0(days.value(QLatin1String("all")));
                person.insert(QStringLiteral("pay"), pay);
                person.insert(QStringLiteral("sum"), QJsonObject{{QStringLiteral("fees"), fees},
                                                                {QStringLiteral("per_diems"), perDiems},
                                                                {QStringLiteral("total"), fees + perDiems}});
            }
            crew.replace(i, person);
            budget.insert(QStringLiteral("crew"), crew);
            return std::nullopt;
        }
        return Answer::notFound();
    });
}

// Copies the budget of an earlier tour: {"source": id, "amounts": flag}; the lines come from
// the fixture's "copy_sources" {"<id>": {"lines": [...], "rates": n}}, lines of a name that is
// already there are skipped. Answers {"lines": copied, "rates": taken over}.
Answer copyBudget(Call &call)
{
    const QJsonObject body = call.request.json();
    if (!body.value(QLatin1String("amounts")).isBool())
        return Answer::message(422, QStringLiteral("Say whether the amounts come along."));
    Answer refusal;
    // This opening is only for reading the source and checking the caller; changeBudget opens the
    // file itself and does the change and the store.
    auto f = moneyFile(call, refusal);
    if (!f)
        return refusal;
    // The source comes from the caller's own money file, from what the fixture put under
    // "copy_sources"; the other tour's file is not opened.
    const QJsonObject source = f->at({u"copy_sources"_s, body.value(QLatin1String("source")).toString()})
                                   .toObject();
    if (source.isEmpty())
        return Answer::message(404, QStringLiteral("That tour has no budget to copy."));
    const bool amounts = body.value(QLatin1String("amounts")).toBool();
    qint64 copied = 0;
    // `copied` lives outside the callback because changeBudget answers with the whole budget,
    // while this call has to answer with the number of lines.
    Answer changed = changeBudget(call, [&](QJsonObject &budget) -> std::optional<Answer> {
        QJsonArray lines = budget.value(QLatin1String("lines")).toArray();
        for (const QJsonValue &value : source.value(QLatin1String("lines")).toArray()) {
            QJsonObject line = value.toObject();
            const QString label = line.value(QLatin1String("label")).toString();
            // `lines` grows during the loop, so a name that stands twice in the source is copied
            // once.
            if (std::any_of(lines.cbegin(), lines.cend(),
                            [&](const QJsonValue &l) { return l.toObject().value(QLatin1String("label")).toString() == label; }))
                continue;
            // The copied line gets a new id in place of the one from the source, so ids stay
            // distinct within this budget.
            line.insert(QStringLiteral("id"), call.state.newId(QStringLiteral("line-")));
            if (!amounts)
                line.remove(QStringLiteral("planned"));
            lines.append(line);
            ++copied;
        }
        budget.insert(QStringLiteral("lines"), lines);
        return std::nullopt;
    });
    // Any other status is a refusal from changeBudget, such as a caller without the right to edit,
    // and is passed on as it is.
    if (changed.status != 200)
        return changed;
    // "rates" is the number the fixture states for the source; no fee is written here. Without
    // amounts it is 0.
    return Answer::json({{QStringLiteral("lines"), copied},
                         {QStringLiteral("rates"), amounts ? source.value(QLatin1String("rates")).toInteger() : 0}});
}


// --- Invoices -----------------------------------------------------------------------------
// The invoice pages are the records; the list's rows follow them. New drafts take the
// customer, countries, VAT modes and line limit of the fixture's "invoice_template".

void totals(QJsonObject &invoice)
{
    double net = 0;
    // A line without a readable quantity counts once, and one without a readable price counts as
    // 0, so an unfinished line does not spoil the sum.
    for (const QJsonValue &line : invoice.value(QLatin1String("lines")).toArray())
        net += amountOf(line.toObject().value(QLatin1String("qty")), 1) * amountOf(line.toObject().value(QLatin1String("price")), 0);
    // VAT is charged in the "domestic" mode only; every other mode gives 0 whatever rate is
    // stored. The rate is in percent.
    const double rate = invoice.value(QLatin1String("vat_mode")).toString() == QLatin1String("domestic")
                            ? numberOr0(invoice.value(QLatin1String("vat_rate")))
                            : 0;
    // Multiplying by the percentage gives the tax in cents, which is rounded and then brought back
    // by the division. For a net of 33.33 at 7 percent: 233.31 becomes 233 and then 2.33. For 1000
    // at 19 percent it is 190, with a gross of 1190.
    const double vat = std::round(net * rate) / 100;
    invoice.insert(QStringLiteral("net"), net);
    invoice.insert(QStringLiteral("vat"), vat);
    invoice.insert(QStringLiteral("gross"), net + vat);
}

// The list shows a part of the page's fields. Keys the page lacks are left out, so when "overdue"
// is removed from a page it goes from the row as well, since storeInvoice replaces the row whole.
QJsonObject rowOf(const QJsonObject &invoice)
{
    QJsonObject row;
    for (const char *key : {"id", "number", "kind", "ref_number", "status", "is_proforma", "issue_date", "due_date", "paid_on",
                            "customer_name", "customer_country", "day", "artist_name", "currency", "net", "vat", "gross",
                            "overdue"}) {
        if (invoice.contains(QLatin1String(key)))
            row.insert(QLatin1String(key), invoice.value(QLatin1String(key)));
    }
    return row;
}

// Stores one invoice page (or removes it, for none) and brings the list's row in line.
void storeInvoice(QJsonObject &money, const QString &id, const std::optional<QJsonObject> &invoice)
{
    QJsonObject pages = money.value(QLatin1String("invoice_pages")).toObject();
    QJsonObject list = money.value(QLatin1String("invoices")).toObject();
    QJsonArray rows = list.value(QLatin1String("rows")).toArray();
    // Stays at -1 when the list has no row of this id, which is the normal case for a new invoice.
    qsizetype at = -1;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).toObject().value(QLatin1String("id")).toString() == id)
            at = i;
    }
    // A known invoice keeps its place in the list and a new one goes to the front. Removing a page
    // whose row is already gone is no error.
    if (invoice) {
        pages.insert(id, *invoice);
        if (at >= 0)
            rows.replace(at, rowOf(*invoice));
        else
            rows.prepend(rowOf(*invoice));
    } else {
        pages.remove(id);
        if (at >= 0)
            rows.removeAt(at);
    }
    // `list` was taken from the money file in this call, so other members of it, such as the
    // running number set by nextNumber just before, are written back unchanged.
    list.insert(QStringLiteral("rows"), rows);
    money.insert(QStringLiteral("invoice_pages"), pages);
    money.insert(QStringLiteral("invoices"), list);
}

// A change of the call's invoice: `edit` changes it (or refuses) and may add further records
// to the money file; the answer is `answerId`'s invoice (the changed one when empty).
Answer changeInvoice(Call &call, const std::function<std::optional<Answer>(QJsonObject &money, QJsonObject &invoice, QString &answerId)> &edit)
{
    Answer refusal;
    auto f = moneyFile(call, refusal);
    if (!f)
        return refusal;
    QJsonObject &money = f->data();
    if (!money.value(QLatin1String("invoices")).toObject().value(QLatin1String("edit")).toBool())
        return Answer::message(403, QStringLiteral("You can see the invoices but not change them."));
    const QString id = call.param(QStringLiteral("id"));
    const QJsonValue page = money.value(QLatin1String("invoice_pages")).toObject().value(id);
    if (!page.isObject())
        return Answer::notFound();
    // A copy that `edit` changes. `edit` may write other records straight into `money`, but not
    // this one: whatever it stored under this id would be overwritten below.
    QJsonObject invoice = page.toObject();
    QString answerId;
    if (std::optional<Answer> refused = edit(money, invoice, answerId))
        return *refused;
    // Page and row are written together, after `edit`, so records that `edit` stored itself are
    // already in the list by then.
    storeInvoice(money, id, invoice);
    f->store();
    // creditNote sets an id here to answer with the record it made; the other edits leave it empty
    // and the changed invoice is sent.
    if (answerId.isEmpty())
        return Answer::json(invoice);
    return Answer::json(money.value(QLatin1String("invoice_pages")).toObject().value(answerId).toObject());
}

// Hands out the next invoice number and moves the counter in `money` at once. Call it after the
// last test that can refuse, so that a refused request takes no number. Invoices and credit notes
// share the counter.
QString nextNumber(QJsonObject &money)
{
    QJsonObject list = money.value(QLatin1String("invoices")).toObject();
    // A list without a counter starts at 15; from then on the stored value counts.
    const qint64 next = list.value(QLatin1String("next_number")).toInteger(15);
    list.insert(QStringLiteral("next_number"), next + 1);
    money.insert(QStringLiteral("invoices"), list);
    // The counter is padded to three digits, so 15 gives "015" behind the year and a hyphen; from
    // 1000 on it simply gets longer. The year is today's, and the counter does not start again
    // with a new one.
    return QStringLiteral("%1-%2").arg(QDate::currentDate().year()).arg(next, 3, 10, QLatin1Char('0'));
}

// A draft for a show of the list's "shows": {"date", "artist", "lang"}.
Answer createInvoice(Call &call)
{
    Answer refusal;
    auto f = moneyFile(call, refusal);
    if (!f)
        return refusal;
    QJsonObject &money = f->data();
    const QJsonObject list = money.value(QLatin1String("invoices")).toObject();
    if (!list.value(QLatin1String("edit")).toBool())
        return Answer::message(403, QStringLiteral("You can see the invoices but not change them."));
    const QJsonObject body = call.request.json();
    const QString date = body.value(QLatin1String("date")).toString();
    const QString artist = body.value(QLatin1String("artist")).toString();
    QJsonObject show;
    // Only shows that the invoice list offers can be billed, and both day and artist have to
    // match.
    for (const QJsonValue &value : list.value(QLatin1String("shows")).toArray()) {
        const QJsonObject candidate = value.toObject();
        if (candidate.value(QLatin1String("date")).toString() == date
            && candidate.value(QLatin1String("artist")).toObject().value(QLatin1String("id")).toString() == artist)
            show = candidate;
    }
    if (show.isEmpty())
        return Answer::message(422, QStringLiteral("That show has no deal to invoice."));
    // The offered show carries the names, but the fee is in the deal of the show's own record. If
    // that has no deal the object is empty, and the defaults below apply: euros and a price of 0.
    const QJsonObject deal = money.value(QLatin1String("shows")).toObject().value(date + QLatin1Char('|') + artist).toObject().value(QLatin1String("deal")).toObject();
    // The template comes first, so the values set below replace any of the same name in it.
    QJsonObject invoice = money.value(QLatin1String("invoice_template")).toObject();
    const QString id = call.state.newId(QStringLiteral("inv-"));
    const QString city = show.value(QLatin1String("city")).toString();
    invoice.insert(QStringLiteral("id"), id);
    invoice.insert(QStringLiteral("status"), QStringLiteral("draft"));
    invoice.insert(QStringLiteral("kind"), QStringLiteral("invoice"));
    invoice.insert(QStringLiteral("day"), date);
    invoice.insert(QStringLiteral("lang"), body.value(QLatin1String("lang")).toString(QStringLiteral("en")));
    invoice.insert(QStringLiteral("artist_name"), show.value(QLatin1String("artist")).toObject().value(QLatin1String("name")));
    invoice.insert(QStringLiteral("currency"), deal.value(QLatin1String("currency")).toString(QStringLiteral("EUR")));
    // Both texts go into one arg() call, so a "%2" within a city's name is not taken for a
    // placeholder. A guarantee that is null gives a price of 0; one of 2500 gives one line with a
    // net of 2500.
    invoice.insert(QStringLiteral("lines"), QJsonArray{QJsonObject{
        {QStringLiteral("label"), QStringLiteral("Show fee %1 %2").arg(city, date)},
        {QStringLiteral("qty"), 1},
        {QStringLiteral("price"), deal.value(QLatin1String("guarantee")).isDouble() ? deal.value(QLatin1String("guarantee")) : QJsonValue(0)}}});
    invoice.insert(QStringLiteral("edit"), true);
    invoice.insert(QStringLiteral("issuer"), list.value(QLatin1String("issuer")));
    invoice.insert(QStringLiteral("pdf"), QStringLiteral("/api/v1/tours/%1/money/invoices/%2/pdf").arg(call.param(QStringLiteral("tour")), id));
    // Needs currency aside the lines and the VAT fields in place, and has to run before
    // storeInvoice, which copies net, VAT and gross into the list's row.
    totals(invoice);
    storeInvoice(money, id, invoice);
    f->store();
    return Answer::json(invoice, 201);
}

// The whole draft as typed (the editor's fourteen keys); only drafts change.
Answer saveInvoice(Call &call)
{
    const QJsonObject body = call.request.json();
    return changeInvoice(call, [body](QJsonObject &, QJsonObject &invoice, QString &) -> std::optional<Answer> {
        // An issued invoice keeps the content it was numbered with; after that only its status
        // moves, through invoiceStatus or creditNote.
        if (invoice.value(QLatin1String("status")).toString() != QLatin1String("draft"))
            return Answer::message(422, QStringLiteral("Only drafts can be changed."));
        // Checked before anything is written, as a missing list would otherwise replace the lines
        // and bring the sums to zero.
        if (!body.value(QLatin1String("lines")).isArray())
            return Answer::message(422, QStringLiteral("Send the lines as a list."));
        // The form is taken as a whole: a field that is empty or not sent becomes null. Id,
        // status, kind, day and issuer are not among the keys and cannot be changed this way.
        for (const char *key : {"customer_name", "customer_address", "customer_country", "customer_vat_id", "customer_email",
                                "currency", "service_date", "lang", "vat_mode", "note"})
            invoice.insert(QLatin1String(key), typedText(body.value(QLatin1String(key))));
        invoice.insert(QStringLiteral("lines"), body.value(QLatin1String("lines")));
        invoice.insert(QStringLiteral("vat_manual"), body.value(QLatin1String("vat_manual")).toBool());
        invoice.insert(QStringLiteral("vat_rate"), typedNumber(body.value(QLatin1String("vat_rate"))));
        invoice.insert(QStringLiteral("is_proforma"), body.value(QLatin1String("is_proforma")).toBool());
        // Runs last because it depends on the lines, the VAT mode and the rate just stored.
        // changeInvoice then carries the sums into the list.
        totals(invoice);
        return std::nullopt;
    });
}

// Turns a draft into a numbered invoice. The number is written into the invoice and the counter
// into the money file, and changeInvoice stores both in one go.
Answer issueInvoice(Call &call)
{
    return changeInvoice(call, [](QJsonObject &money, QJsonObject &invoice, QString &) -> std::optional<Answer> {
        if (invoice.value(QLatin1String("status")).toString() != QLatin1String("draft"))
            return Answer::message(422, QStringLiteral("This invoice is already issued."));
        // The issuer's state is asked of the list as it is now, not of the copy the draft received
        // when it was made, so details completed since then count.
        if (!money.value(QLatin1String("invoices")).toObject().value(QLatin1String("issuer")).toObject().value(QLatin1String("ready")).toBool())
            return Answer::message(422, QStringLiteral("Your company's invoice details are missing."));
        const QDate today = QDate::currentDate();
        invoice.insert(QStringLiteral("number"), nextNumber(money));
        invoice.insert(QStringLiteral("status"), QStringLiteral("issued"));
        invoice.insert(QStringLiteral("issue_date"), today.toString(Qt::ISODate));
        // Payment is due fourteen days after issue: issued on the 1st, due on the 15th. addDays
        // carries over into the next month or year.
        invoice.insert(QStringLiteral("due_date"), today.addDays(14).toString(Qt::ISODate));
        return std::nullopt;
    });
}

// {"status": "paid" | "sent" | "cancelled", "paid_on": day}.
Answer invoiceStatus(Call &call)
{
    const QJsonObject body = call.request.json();
    return changeInvoice(call, [body](QJsonObject &, QJsonObject &invoice, QString &) -> std::optional<Answer> {
        const QString status = body.value(QLatin1String("status")).toString();
        if (status != QLatin1String("paid") && status != QLatin1String("sent") && status != QLatin1String("cancelled"))
            return Answer::message(422, QStringLiteral("Unknown status."));
        // A draft has to go through issueInvoice first, as that gives it its number and dates; a
        // status set here does neither.
        if (invoice.value(QLatin1String("status")).toString() == QLatin1String("draft"))
            return Answer::message(422, QStringLiteral("Issue the invoice first."));
        invoice.insert(QStringLiteral("status"), status);
        // Only payment has a day of its own, and a paid invoice is no longer overdue. A blank
        // "paid_on" is stored as null.
        if (status == QLatin1String("paid")) {
            invoice.insert(QStringLiteral("paid_on"), typedText(body.value(QLatin1String("paid_on"))));
            invoice.remove(QStringLiteral("overdue"));
        }
        return std::nullopt;
    });
}

// Cancels an issued invoice with a credit note of its own number and negative lines; the
// answer is the credit note.
Answer creditNote(Call &call)
{
    return changeInvoice(call, [&call](QJsonObject &money, QJsonObject &invoice, QString &answerId) -> std::optional<Answer> {
        const QString status = invoice.value(QLatin1String("status")).toString();
        // Drafts are deleted instead, a cancelled invoice has already been ended, and a credit
        // note cannot be credited itself. As the invoice is set to cancelled below, a second call
        // stops here.
        if (status == QLatin1String("draft") || status == QLatin1String("cancelled")
            || invoice.value(QLatin1String("kind")).toString() == QLatin1String("credit_note"))
            return Answer::message(422, QStringLiteral("This invoice cannot be cancelled with a credit note."));
        // The copy keeps customer, currency, language and VAT settings, so the credit note matches
        // its invoice; what has to differ is replaced below.
        QJsonObject credit = invoice;
        const QString id = call.state.newId(QStringLiteral("inv-"));
        QJsonArray lines;
        for (const QJsonValue &value : invoice.value(QLatin1String("lines")).toArray()) {
            QJsonObject line = value.toObject();
            // The price is negated and the quantity kept, so quantity times price changes its sign
            // once. A price stored as a text is turned into a number by amountOf.
            line.insert(QStringLiteral("price"), -amountOf(line.value(QLatin1String("price")), 0));
            lines.append(line);
        }
        credit.insert(QStringLiteral("id"), id);
        credit.insert(QStringLiteral("kind"), QStringLiteral("credit_note"));
        credit.insert(QStringLiteral("number"), nextNumber(money));
        credit.insert(QStringLiteral("status"), QStringLiteral("issued"));
        credit.insert(QStringLiteral("issue_date"), QDate::currentDate().toString(Qt::ISODate));
        // Number and id of the cancelled invoice tie the two records together; they are read from
        // `invoice`, since those of `credit` have been replaced.
        credit.insert(QStringLiteral("ref_number"), invoice.value(QLatin1String("number")));
        credit.insert(QStringLiteral("ref_invoice_id"), invoice.value(QLatin1String("id")));
        credit.insert(QStringLiteral("lines"), lines);
        credit.insert(QStringLiteral("pdf"), QStringLiteral("/api/v1/tours/%1/money/invoices/%2/pdf").arg(call.param(QStringLiteral("tour")), id));
        credit.remove(QStringLiteral("overdue"));
        credit.remove(QStringLiteral("paid_on"));
        // std::round rounds halves away from zero, so the tax is the exact opposite of the
        // invoice's: 1000, 190 and 1190 become -1000, -190 and -1190.
        totals(credit);
        // The credit note is stored here because changeInvoice writes only the invoice it was
        // called for. That one is written afterwards, with its new status.
        storeInvoice(money, id, credit);
        invoice.insert(QStringLiteral("status"), QStringLiteral("cancelled"));
        answerId = id;
        return std::nullopt;
    });
}

// Removes a draft's page and its row in the list together. An invoice that has been issued stays
// in the file and is ended by a status or a credit note instead. Success has no content to answer
// with.
Answer deleteInvoice(Call &call)
{
    Answer refusal;
    auto f = moneyFile(call, refusal);
    if (!f)
        return refusal;
    QJsonObject &money = f->data();
    const QString id = call.param(QStringLiteral("id"));
    const QJsonValue page = money.value(QLatin1String("invoice_pages")).toObject().value(id);
    if (!page.isObject())
        return Answer::notFound();
    if (page.toObject().value(QLatin1String("status")).toString() != QLatin1String("draft"))
        return Answer::message(422, QStringLiteral("Only drafts can be deleted."));
    storeInvoice(money, id, std::nullopt);
    f->store();
    return Answer::noContent();
}

// A made-up document for the downloads (the invoice PDF, the invoice list, the receipts).
Answer document(Call &call, const QByteArray &contentType, const QByteArray &body)
{
    Answer refusal;
    // Opened for its checks: a download is refused to the same people as the figures, though the
    // bytes sent do not come from the file.
    auto f = moneyFile(call, refusal);
    if (!f)
        return refusal;
    Answer answer;
    answer.body = body;
    answer.contentType = contentType;
    return answer;
}


// --- Receipts -----------------------------------------------------------------------------
// A receipt in another currency takes the rate typed, else the fixture's "fx" {"USD": rate}
// ("ecb"). A file comes as {"name", "data" (Base64)} and is kept under "files"; with "ai" the
// blanks are filled from the fixture's "receipt_read" and the receipt awaits checking.

std::optional<Answer> fillReceipt(QJsonObject &receipt, const QJsonObject &body, const QJsonObject &money, const QString &base)
{
    // Only tests that the three fields are readable and not negative; the values are read again
    // below, where a blank one has a meaning of its own for each field.
    QJsonObject read;
    if (auto refused = readAmounts(body, {"amount", "tax", "rate"}, read))
        return refused;
    QJsonValue amount = typedNumber(body.value(QLatin1String("amount")));
    // When a receipt is changed, a blank amount keeps the stored one. A new receipt has none to
    // keep, so there the amount must be typed or read from the file.
    if (amount.isNull() && receipt.value(QLatin1String("amount")).isDouble())
        amount = receipt.value(QLatin1String("amount"));
    if (amount.isNull())
        return Answer::message(422, QStringLiteral("Enter the amount."));
    QString currency = body.value(QLatin1String("currency")).toString().trimmed();
    // The typed currency wins, then the one the receipt has, then the budget's base.
    if (currency.isEmpty())
        currency = receipt.value(QLatin1String("currency")).toString(base);
    receipt.insert(QStringLiteral("amount"), amount);
    receipt.insert(QStringLiteral("currency"), currency);
    for (const char *key : {"day", "vendor", "category", "line_id", "paid_by", "note"}) {
        const QJsonValue typed = typedText(body.value(QLatin1String(key)));
        // A blank field keeps what the receipt has, and null is written only where the key does
        // not exist yet. So after this loop all six keys are present.
        if (!typed.isNull() || !receipt.contains(QLatin1String(key)))
            receipt.insert(QLatin1String(key), typed);
    }
    // The tax, unlike the fields above, is always replaced, and a blank one clears it.
    receipt.insert(QStringLiteral("tax"), typedNumber(body.value(QLatin1String("tax"))));
    QString lineLabel;
    // The label is copied into the receipt at the time of saving, so it can be shown without a
    // lookup. It is null when the receipt names no line or one that is not in the budget.
    for (const QJsonValue &line : money.value(QLatin1String("budget")).toObject().value(QLatin1String("lines")).toArray()) {
        if (line.toObject().value(QLatin1String("id")).toString() == receipt.value(QLatin1String("line_id")).toString())
            lineLabel = line.toObject().value(QLatin1String("label")).toString();
    }
    receipt.insert(QStringLiteral("line_label"), lineLabel.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(lineLabel));
    // In the base currency a typed rate is ignored: the rate is 1, it has no source, and the
    // amount counts as it is.
    if (currency == base) {
        receipt.insert(QStringLiteral("rate"), 1);
        receipt.insert(QStringLiteral("rate_source"), QJsonValue(QJsonValue::Null));
        receipt.insert(QStringLiteral("amount_base"), amount);
        return std::nullopt;
    }
    const QJsonValue typedRate = typedNumber(body.value(QLatin1String("rate")));
    const QJsonValue ecb = money.value(QLatin1String("fx")).toObject().value(currency);
    // The rate is chosen anew on every save: a typed one first, then the one listed for the
    // currency, else null. "rate_source" below follows the same order and has to be kept in step
    // with it.
    const QJsonValue rate = !typedRate.isNull() ? typedRate : ecb.isDouble() ? ecb : QJsonValue(QJsonValue::Null);
    receipt.insert(QStringLiteral("rate"), rate);
    receipt.insert(QStringLiteral("rate_source"), !typedRate.isNull() ? QJsonValue(QStringLiteral("manual"))
                                                  : ecb.isDouble()   ? QJsonValue(QStringLiteral("ecb"))
                                                                     : QJsonValue(QJsonValue::Null));
    // The rate is the worth of one unit in the base currency: 100 at a rate of 0.9 counts as 90.
    // Without a rate the base amount is null, which keeps an unconverted amount from passing for
    // one in the base currency.
    receipt.insert(QStringLiteral("amount_base"), rate.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(amount.toDouble() * rate.toDouble()));
    return std::nullopt;
}

// Changes the budget's receipts: `edit` works on the money file (which holds the files too).
Answer changeReceipts(Call &call, const std::function<std::optional<Answer>(QJsonObject &money, QJsonArray &receipts, QJsonObject &answer)> &edit)
{
    Answer refusal;
    auto f = moneyFile(call, refusal);
    if (!f)
        return refusal;
    QJsonObject &money = f->data();
    QJsonObject budget = money.value(QLatin1String("budget")).toObject();
    if (!budget.value(QLatin1String("rights")).toObject().value(QLatin1String("edit")).toBool())
        return Answer::message(403, QStringLiteral("You can see the numbers but not change them."));
    // `edit` gets the receipts as an array of their own and must change that one; receipts written
    // into the budget within `money` would be replaced below.
    QJsonArray receipts = budget.value(QLatin1String("receipts")).toArray();
    QJsonObject answer;
    if (std::optional<Answer> refused = edit(money, receipts, answer))
        return *refused;
    // The budget is taken from the file again after the edit, so the receipts go into its current
    // state and not into the copy made for the test of the right.
    budget = money.value(QLatin1String("budget")).toObject();
    budget.insert(QStringLiteral("receipts"), receipts);
    settleBudget(budget);
    money.insert(QStringLiteral("budget"), budget);
    f->store();
    // An edit that leaves the answer empty, as deleting does, gives a reply without content;
    // otherwise the receipt is sent.
    return answer.isEmpty() ? Answer::noContent() : Answer::json(answer);
}

// Adds a receipt, with or without a file. `body` is not const because fields read from the file
// are filled into it, after which fillReceipt treats them just like typed ones.
Answer addReceipt(Call &call)
{
    QJsonObject body = call.request.json();
    return changeReceipts(call, [&call, &body](QJsonObject &money, QJsonArray &receipts, QJsonObject &answer) -> std::optional<Answer> {
        const QString base = money.value(QLatin1String("budget")).toObject().value(QLatin1String("base")).toString();
        QJsonObject receipt{{QStringLiteral("id"), call.state.newId(QStringLiteral("rc-"))}};
        const QJsonObject upload = body.value(QLatin1String("file")).toObject();
        if (!upload.isEmpty()) {
            const QByteArray data = QByteArray::fromBase64(upload.value(QLatin1String("data")).toString().toLatin1());
            const QString name = upload.value(QLatin1String("name")).toString();
            // The file is stored under the receipt's own id, so the link below can be formed
            // without a second id.
            const QString fileId = receipt.value(QLatin1String("id")).toString();
            QJsonObject files = money.value(QLatin1String("files")).toObject();
            // The type is taken from the ending of the name alone: ".pdf" in any case is a PDF,
            // everything else is passed on as a JPEG image.
            const QString mime = name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? QStringLiteral("application/pdf")
                                                                                          : QStringLiteral("image/jpeg");
            files.insert(fileId, QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("mime"), mime},
                                             {QStringLiteral("text"), QString::fromLatin1(data)}});
            money.insert(QStringLiteral("files"), files);
            receipt.insert(QStringLiteral("file_name"), name);
            receipt.insert(QStringLiteral("file_mime"), mime);
            receipt.insert(QStringLiteral("file_url"), QStringLiteral("/api/v1/tours/%1/money/papers/files/%2").arg(call.param(QStringLiteral("tour")), fileId));
            if (body.value(QLatin1String("ai")).toBool()) {
                const QJsonObject read = money.value(QLatin1String("receipt_read")).toObject();
                // With nothing to read from, the receipt is only marked and the typed fields have
                // to suffice; if the amount is blank too, fillReceipt refuses it.
                if (read.isEmpty()) {
                    receipt.insert(QStringLiteral("ai_failed"), true);
                } else {
                    for (auto it = read.constBegin(); it != read.constEnd(); ++it) {
                        // What the user typed is kept, and only blanks are filled. Numbers are
                        // turned into texts, as typedNumber reads nothing else: 12.5 becomes
                        // "12.5".
                        if (body.value(it.key()).toString().isEmpty())
                            body.insert(it.key(), it.value().isDouble() ? QJsonValue(QString::number(it.value().toDouble())) : it.value());
                    }
                    receipt.insert(QStringLiteral("ai_status"), QStringLiteral("check"));
                }
            }
        }
        // Comes after the file has been read, so a receipt without a typed amount passes if the
        // file supplied one.
        if (std::optional<Answer> refused = fillReceipt(receipt, body, money, base))
            return refused;
        receipts.append(receipt);
        answer = receipt;
        return std::nullopt;
    });
}

// Changes or deletes the receipt of the call's {id}; `remove` is set by the route. Both ways end
// in changeReceipts, which settles the budget again. An id that is not in the list gives 404.
Answer changeReceipt(Call &call, bool remove)
{
    const QString id = call.param(QStringLiteral("id"));
    const QJsonObject body = call.request.json();
    return changeReceipts(call, [id, body, remove](QJsonObject &money, QJsonArray &receipts, QJsonObject &answer) -> std::optional<Answer> {
        const QString base = money.value(QLatin1String("budget")).toObject().value(QLatin1String("base")).toString();
        for (qsizetype i = 0; i < receipts.size(); ++i) {
            QJsonObject receipt = receipts.at(i).toObject();
            if (receipt.value(QLatin1String("id")).toString() != id)
                continue;
            // Leaves the answer empty, which changeReceipts turns into a reply without content.
            if (remove) {
                receipts.removeAt(i);
                return std::nullopt;
            }
            if (std::optional<Answer> refused = fillReceipt(receipt, body, money, base))
                return refused;
            // Saving the form counts as the check the receipt was waiting for, so the mark goes.
            receipt.remove(QStringLiteral("ai_status"));
            receipts.replace(i, receipt);
            answer = receipt;
            return std::nullopt;
        }
        return Answer::notFound();
    });
}

// The ECB rate of a currency from the fixture's "fx"; {"currency", "base", "day", "rate"}.
Answer exchangeRate(Call &call)
{
    Answer refusal;
    auto f = moneyFile(call, refusal);
    if (!f)
        return refusal;
    const QJsonObject &money = f->data();
    const QUrlQuery query(call.request.query);
    const QString currency = query.queryItemValue(QStringLiteral("currency"), QUrl::FullyDecoded);
    // The day is only sent back; the rate below does not depend on it.
    QJsonObject answer{{QStringLiteral("currency"), currency},
                       {QStringLiteral("base"), money.value(QLatin1String("budget")).toObject().value(QLatin1String("base"))},
                       {QStringLiteral("day"), query.queryItemValue(QStringLiteral("day"), QUrl::FullyDecoded)}};
    const QJsonValue rate = money.value(QLatin1String("fx")).toObject().value(currency);
    // For a currency without a rate the key is left out and the reply is still a success, so the
    // client has to look for "rate" before using it.
    if (rate.isDouble())
        answer.insert(QStringLiteral("rate"), rate);
    return Answer::json(answer);
}

} // namespace

// Every path asks for a signed-in caller (Access::Bearer); whether that caller may see this tour's
// money is decided later, by moneyFile within the handlers. A new handler has to go through
// moneyFile too, or that test is skipped.
void addMoneyRoutes(Router &router)
{
    const QString get = QStringLiteral("GET"), post = QStringLiteral("POST");
    // The names in braces are the ones handlers pass to call.param, here and in the paths below;
    // renaming one means changing the handlers that read it.
    const QString base = QStringLiteral("/api/v1/tours/{tour}/money");
    // The overview is the bare path; it, the budget, the invoice list, the papers and the access
    // list are whole sections sent by part.
    router.add(get, base, Access::Bearer, [](Call &call) { return part(call, QStringLiteral("overview")); });
    router.add(get, base + QStringLiteral("/budget"), Access::Bearer, [](Call &call) { return part(call, QStringLiteral("budget")); });
    router.add(get, base + QStringLiteral("/invoices"), Access::Bearer,
               [](Call &call) { return part(call, QStringLiteral("invoices")); });
    router.add(get, base + QStringLiteral("/invoices/{id}"), Access::Bearer, [](Call &call) {
        return entry(call, QStringLiteral("invoice_pages"), call.param(QStringLiteral("id")));
    });
    router.add(post, base + QStringLiteral("/invoices"), Access::Bearer, createInvoice);
    router.add(QStringLiteral("PUT"), base + QStringLiteral("/invoices/{id}"), Access::Bearer, saveInvoice);
    router.add(QStringLiteral("DELETE"), base + QStringLiteral("/invoices/{id}"), Access::Bearer, deleteInvoice);
    router.add(post, base + QStringLiteral("/invoices/{id}/issue"), Access::Bearer, issueInvoice);
    router.add(post, base + QStringLiteral("/invoices/{id}/status"), Access::Bearer, invoiceStatus);
    router.add(post, base + QStringLiteral("/invoices/{id}/credit-note"), Access::Bearer, creditNote);
    router.add(get, base + QStringLiteral("/invoices/{id}/pdf"), Access::Bearer, [](Call &call) {
        return document(call, "application/pdf", "%PDF-1.4\n% invoice " + call.param(QStringLiteral("id")).toUtf8() + "\n%%EOF\n");
    });
    // The settlement of a show as the service prints it (the show's "pdf" links to it).
    router.add(get, base + QStringLiteral("/shows/{date}/settlement.pdf"), Access::Bearer, [](Call &call) {
        return document(call, "application/pdf", "%PDF-1.4\n% settlement " + call.param(QStringLiteral("date")).toUtf8() + "\n%%EOF\n");
    });
    router.add(get, base + QStringLiteral("/invoices.csv"), Access::Bearer,
               [](Call &call) { return document(call, "text/csv", "number;customer;gross\n"); });
    router.add(get, base + QStringLiteral("/shows/{date}"), Access::Bearer, show);
    router.add(QStringLiteral("DELETE"), base + QStringLiteral("/shows/{date}/deal"), Access::Bearer, deleteDeal);
    router.add(post, base + QStringLiteral("/shows/{date}/settlement/reopen"), Access::Bearer, reopenSettlement);
    router.add(QStringLiteral("DELETE"), base + QStringLiteral("/shows/{date}/counts/{count}"), Access::Bearer, deleteCount);
    router.add(post, base + QStringLiteral("/shows/{date}/counts"), Access::Bearer, addCount);
    router.add(post, base + QStringLiteral("/shows/{date}/deal"), Access::Bearer, saveDeal);
    router.add(post, base + QStringLiteral("/shows/{date}/settlement"), Access::Bearer, saveSettlement);
    router.add(post, base + QStringLiteral("/tickets/read"), Access::Bearer, readTickets);
    router.add(post, base + QStringLiteral("/tickets/apply"), Access::Bearer, applyTickets);
    router.add(post, base + QStringLiteral("/budget/template"), Access::Bearer, budgetTemplate);
    router.add(post, base + QStringLiteral("/budget/copy"), Access::Bearer, copyBudget);
    router.add(post, base + QStringLiteral("/budget/lines"), Access::Bearer, addLine);
    // Changing and deleting share one handler, and the flag tells them apart. The method decides,
    // so a body sent along with DELETE has no effect.
    router.add(QStringLiteral("PUT"), base + QStringLiteral("/budget/lines/{line}"), Access::Bearer,
               [](Call &call) { return changeLine(call, false); });
    router.add(QStringLiteral("DELETE"), base + QStringLiteral("/budget/lines/{line}"), Access::Bearer,
               [](Call &call) { return changeLine(call, true); });
    router.add(post, base + QStringLiteral("/budget/pay/{member}"), Access::Bearer, savePay);
    router.add(post, base + QStringLiteral("/receipts"), Access::Bearer, addReceipt);
    // As with the budget lines, the method sets the flag: PUT saves the form, DELETE removes the
    // receipt.
    router.add(QStringLiteral("PUT"), base + QStringLiteral("/receipts/{id}"), Access::Bearer,
               [](Call &call) { return changeReceipt(call, false); });
    router.add(QStringLiteral("DELETE"), base + QStringLiteral("/receipts/{id}"), Access::Bearer,
               [](Call &call) { return changeReceipt(call, true); });
    router.add(get, base + QStringLiteral("/fx"), Access::Bearer, exchangeRate);
    router.add(get, base + QStringLiteral("/receipts.zip"), Access::Bearer,
               [](Call &call) { return document(call, "application/zip", QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0')); });
    router.add(get, base + QStringLiteral("/papers"), Access::Bearer, [](Call &call) { return part(call, QStringLiteral("papers")); });
    router.add(get, base + QStringLiteral("/papers/files/{id}"), Access::Bearer, paperFile);
    router.add(get, base + QStringLiteral("/access"), Access::Bearer, [](Call &call) { return part(call, QStringLiteral("access")); });
    router.add(post, base + QStringLiteral("/access/{member}"), Access::Bearer, saveAccess);
}

} // namespace standin
