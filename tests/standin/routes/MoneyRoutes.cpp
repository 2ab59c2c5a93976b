#include "standin/routes/Routes.h"

#include <QtCore/QJsonArray>
#include <QtCore/QUrlQuery>

#include <functional>
#include <optional>

// The money of a tour, from "money/*.json": one file per tour,
//   {"tour", "overview", "budget", "invoices", "shows": {"<day>|<artist>": show},
//    "invoice_pages": {"<id>": invoice}, "papers", "access", "files": {"<id>": {"name", "mime", "text"}}}
// Only members whose rights grant the area "money" get in; everyone else gets 403 with a
// message, which the client shows as its refusal.
namespace standin {

namespace {

const QString kMoneyFolder = QStringLiteral("money/");

// The money file of the tour, or an empty key when the dataset has none.
QString moneyFile(const State &state, const Tour &tour)
{
    for (auto it = state.files.constBegin(); it != state.files.constEnd(); ++it) {
        if (it.key().startsWith(kMoneyFolder) && it.value().toObject().value(QLatin1String("tour")).toString() == tour.id())
            return it.key();
    }
    return QString();
}

// The tour of the call when the caller may see its money, with the money file's key.
Tour *moneyTour(Call &call, Answer &refusal, QString &file)
{
    Tour *tour = memberTour(call, refusal);
    if (!tour)
        return nullptr;
    const QJsonObject rights = tour->access.value(call.user->id);
    if (!rights.value(QLatin1String("can")).toObject().value(QLatin1String("money")).toBool()) {
        refusal = Answer::message(403, QStringLiteral("Only people with the area Money see the money of this tour."));
        return nullptr;
    }
    file = moneyFile(call.state, *tour);
    if (file.isEmpty()) {
        refusal = Answer::notFound();
        return nullptr;
    }
    return tour;
}

Answer part(Call &call, const QString &key)
{
    Answer refusal;
    QString file;
    if (!moneyTour(call, refusal, file))
        return refusal;
    const QJsonValue value = call.state.files.value(file).toObject().value(key);
    return value.isObject() ? Answer::json(value.toObject()) : Answer::notFound();
}

Answer entry(Call &call, const QString &key, const QString &id)
{
    Answer refusal;
    QString file;
    if (!moneyTour(call, refusal, file))
        return refusal;
    const QJsonValue value = call.state.files.value(file).toObject().value(key).toObject().value(id);
    return value.isObject() ? Answer::json(value.toObject()) : Answer::notFound();
}

Answer show(Call &call)
{
    const QString artist = QUrlQuery(call.request.query).queryItemValue(QStringLiteral("artist"), QUrl::FullyDecoded);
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
    QString file;
    Tour *tour = moneyTour(call, refusal, file);
    if (!tour)
        return refusal;
    if (!tour->access.value(call.user->id).value(QLatin1String("admin")).toBool())
        return Answer::message(403, QStringLiteral("Only tour admins change money access."));
    const QJsonObject body = call.request.json();
    const bool reset = body.value(QLatin1String("reset")).toBool();
    if (!reset && (!body.value(QLatin1String("can_edit")).isBool() || !body.value(QLatin1String("artists")).isArray()))
        return Answer::message(422, QStringLiteral("Say whether the member can change money and which artists they see."));

    QJsonObject money = call.state.files.value(file).toObject();
    QJsonObject access = money.value(QLatin1String("access")).toObject();
    QJsonArray rows = access.value(QLatin1String("rows")).toArray();
    const QString member = call.param(QStringLiteral("member"));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        if (row.value(QLatin1String("member_id")).toString() != member)
            continue;
        if (row.value(QLatin1String("admin")).toBool())
            return Answer::message(422, QStringLiteral("Tour admins always have full access."));
        row.insert(QStringLiteral("has_row"), true);
        row.insert(QStringLiteral("can_edit"), reset ? true : body.value(QLatin1String("can_edit")).toBool());
        row.insert(QStringLiteral("artist_ids"), reset ? QJsonArray() : body.value(QLatin1String("artists")).toArray());
        rows.replace(i, row);
        access.insert(QStringLiteral("rows"), rows);
        money.insert(QStringLiteral("access"), access);
        call.state.files.insert(file, money);
        return Answer::json(access);
    }
    return Answer::notFound();
}

// A change of one show's money: the show of the call's {date} and ?artist= is changed in the
// money file by `edit` (which may refuse), and the whole show is the answer.
Answer changeShow(Call &call, const QString &right, const std::function<std::optional<Answer>(QJsonObject &show)> &edit)
{
    Answer refusal;
    QString file;
    if (!moneyTour(call, refusal, file))
        return refusal;
    const QString artist = QUrlQuery(call.request.query).queryItemValue(QStringLiteral("artist"), QUrl::FullyDecoded);
    const QString key = call.param(QStringLiteral("date")) + QLatin1Char('|') + artist;
    QJsonObject money = call.state.files.value(file).toObject();
    QJsonObject shows = money.value(QLatin1String("shows")).toObject();
    if (!shows.contains(key))
        return Answer::notFound();
    QJsonObject show = shows.value(key).toObject();
    if (!show.value(QLatin1String("rights")).toObject().value(right).toBool())
        return Answer::message(403, QStringLiteral("You can see the numbers but not change them."));
    if (std::optional<Answer> refused = edit(show))
        return *refused;
    shows.insert(key, show);
    money.insert(QStringLiteral("shows"), shows);
    call.state.files.insert(file, money);
    return Answer::json(show);
}

bool isSettled(const QJsonObject &show)
{
    return show.value(QLatin1String("settlement")).toObject().value(QLatin1String("settled")).toBool();
}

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

Answer reopenSettlement(Call &call)
{
    return changeShow(call, QStringLiteral("reopen"), [](QJsonObject &show) -> std::optional<Answer> {
        QJsonObject settlement = show.value(QLatin1String("settlement")).toObject();
        settlement.insert(QStringLiteral("settled"), false);
        show.insert(QStringLiteral("settlement"), settlement);
        return std::nullopt;
    });
}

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
    QString text = value.toString();
    text.remove(QLatin1Char(' '));
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok ? QJsonValue(number) : QJsonValue(QJsonValue::Null);
}

QJsonValue typedText(const QJsonValue &value)
{
    return value.toString().isEmpty() ? QJsonValue(QJsonValue::Null) : value;
}

// A new ticket count: "counted_on", "sold", "comps", "gross" and "note", each as typed.
Answer addCount(Call &call)
{
    const QJsonObject body = call.request.json();
    return changeShow(call, QStringLiteral("counts_edit"), [&call, body](QJsonObject &show) -> std::optional<Answer> {
        const QJsonValue sold = typedNumber(body.value(QLatin1String("sold")));
        if (sold.isNull())
            return Answer::message(422, QStringLiteral("Enter the tickets sold as a number."));
        QJsonObject count{{QStringLiteral("id"), call.state.newId(QStringLiteral("count-"))},
                          {QStringLiteral("counted_on"), typedText(body.value(QLatin1String("counted_on")))},
                          {QStringLiteral("sold"), qint64(sold.toDouble())},
                          {QStringLiteral("gross"), typedNumber(body.value(QLatin1String("gross")))},
                          {QStringLiteral("note"), typedText(body.value(QLatin1String("note")))}};
        const QJsonValue comps = typedNumber(body.value(QLatin1String("comps")));
        if (!comps.isNull())
            count.insert(QStringLiteral("comps"), qint64(comps.toDouble()));
        QJsonArray counts = show.value(QLatin1String("counts")).toArray();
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
        QJsonObject deal;
        for (const char *key : {"guarantee", "percent", "break_even", "production", "buyouts", "deposit", "withholding_pct",
                                "agency_pct", "management_pct"})
            deal.insert(QLatin1String(key), typedNumber(body.value(QLatin1String(key))));
        for (const char *key : {"deal_type", "currency", "merch_terms", "notes", "contract_status", "contract_sent_on",
                                "contract_signed_on"})
            deal.insert(QLatin1String(key), typedText(body.value(QLatin1String(key))));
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
        if (isSettled(show))
            return Answer::message(422, QStringLiteral("Settled shows are locked. A tour admin can reopen them."));
        QJsonObject settlement;
        for (const char *key : {"sold", "comps"}) {
            const QJsonValue number = typedNumber(body.value(QLatin1String(key)));
            settlement.insert(QLatin1String(key), number.isNull() ? number : QJsonValue(qint64(number.toDouble())));
        }
        for (const char *key : {"gross", "ticket_tax", "ticket_fees", "expenses", "paid_cash", "paid_transfer"})
            settlement.insert(QLatin1String(key), typedNumber(body.value(QLatin1String(key))));
        settlement.insert(QStringLiteral("notes"), typedText(body.value(QLatin1String("notes"))));
        settlement.insert(QStringLiteral("extras"), body.value(QLatin1String("extras")).toArray());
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
    QString file;
    if (!moneyTour(call, refusal, file))
        return refusal;
    const QJsonObject body = call.request.json();
    if (body.value(QLatin1String("text")).toString().isEmpty() && !body.value(QLatin1String("file")).isObject())
        return Answer::message(422, QStringLiteral("Paste a report or choose a file."));
    const QJsonValue read = call.state.files.value(file).toObject().value(QLatin1String("tickets_read"));
    return read.isObject() ? Answer::json(read.toObject()) : Answer::json({{QStringLiteral("rows"), QJsonArray()},
                                                                           {QStringLiteral("shows"), QJsonArray()}});
}

// Applying a report: one count per row on the first show of that day; {"added": n}.
Answer applyTickets(Call &call)
{
    Answer refusal;
    QString file;
    if (!moneyTour(call, refusal, file))
        return refusal;
    const QJsonObject body = call.request.json();
    QJsonObject money = call.state.files.value(file).toObject();
    QJsonObject shows = money.value(QLatin1String("shows")).toObject();
    int added = 0;
    for (const QJsonValue &value : body.value(QLatin1String("rows")).toArray()) {
        const QJsonObject row = value.toObject();
        const QString day = row.value(QLatin1String("day")).toString();
        for (const QString &key : shows.keys()) {
            if (!key.startsWith(day + QLatin1Char('|')))
                continue;
            QJsonObject show = shows.value(key).toObject();
            QJsonArray counts = show.value(QLatin1String("counts")).toArray();
            counts.prepend(QJsonObject{{QStringLiteral("id"), call.state.newId(QStringLiteral("count-"))},
                                       {QStringLiteral("counted_on"), typedText(body.value(QLatin1String("counted_on")))},
                                       {QStringLiteral("sold"), qint64(typedNumber(row.value(QLatin1String("sold"))).toDouble())},
                                       {QStringLiteral("source"), typedText(body.value(QLatin1String("source")))}});
            show.insert(QStringLiteral("counts"), counts);
            shows.insert(key, show);
            ++added;
            break;
        }
    }
    money.insert(QStringLiteral("shows"), shows);
    call.state.files.insert(file, money);
    return Answer::json({{QStringLiteral("added"), added}});
}

// A document of the contracts-and-riders matrix, as the file it is.
Answer paperFile(Call &call)
{
    Answer refusal;
    QString file;
    if (!moneyTour(call, refusal, file))
        return refusal;
    const QJsonObject doc = call.state.files.value(file)
                                .toObject()
                                .value(QLatin1String("files"))
                                .toObject()
                                .value(call.param(QStringLiteral("id")))
                                .toObject();
    if (doc.isEmpty())
        return Answer::notFound();
    Answer answer;
    answer.body = doc.value(QLatin1String("text")).toString().toUtf8();
    answer.contentType = doc.value(QLatin1String("mime")).toString(QStringLiteral("application/octet-stream")).toUtf8();
    return answer;
}

} // namespace

void addMoneyRoutes(Router &router)
{
    const QString get = QStringLiteral("GET"), post = QStringLiteral("POST");
    const QString base = QStringLiteral("/api/v1/tours/{tour}/money");
    router.add(get, base, Access::Bearer, [](Call &call) { return part(call, QStringLiteral("overview")); });
    router.add(get, base + QStringLiteral("/budget"), Access::Bearer, [](Call &call) { return part(call, QStringLiteral("budget")); });
    router.add(get, base + QStringLiteral("/invoices"), Access::Bearer,
               [](Call &call) { return part(call, QStringLiteral("invoices")); });
    router.add(get, base + QStringLiteral("/invoices/{id}"), Access::Bearer, [](Call &call) {
        return entry(call, QStringLiteral("invoice_pages"), call.param(QStringLiteral("id")));
    });
    router.add(get, base + QStringLiteral("/shows/{date}"), Access::Bearer, show);
    router.add(QStringLiteral("DELETE"), base + QStringLiteral("/shows/{date}/deal"), Access::Bearer, deleteDeal);
    router.add(post, base + QStringLiteral("/shows/{date}/settlement/reopen"), Access::Bearer, reopenSettlement);
    router.add(QStringLiteral("DELETE"), base + QStringLiteral("/shows/{date}/counts/{count}"), Access::Bearer, deleteCount);
    router.add(post, base + QStringLiteral("/shows/{date}/counts"), Access::Bearer, addCount);
    router.add(post, base + QStringLiteral("/shows/{date}/deal"), Access::Bearer, saveDeal);
    router.add(post, base + QStringLiteral("/shows/{date}/settlement"), Access::Bearer, saveSettlement);
    router.add(post, base + QStringLiteral("/tickets/read"), Access::Bearer, readTickets);
    router.add(post, base + QStringLiteral("/tickets/apply"), Access::Bearer, applyTickets);
    router.add(get, base + QStringLiteral("/papers"), Access::Bearer, [](Call &call) { return part(call, QStringLiteral("papers")); });
    router.add(get, base + QStringLiteral("/papers/files/{id}"), Access::Bearer, paperFile);
    router.add(get, base + QStringLiteral("/access"), Access::Bearer, [](Call &call) { return part(call, QStringLiteral("access")); });
    router.add(post, base + QStringLiteral("/access/{member}"), Access::Bearer, saveAccess);
}

} // namespace standin
