#include "standin/routes/Routes.h"

#include "standin/routes/MerchFigures.h"
#include "standin/routes/TourFile.h"

#include <QtCore/QJsonArray>
#include <QtCore/QSet>
#include <QtCore/QUrlQuery>

#include <cmath>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

// The merch family. Each tour with merch has a file "merch/*.json":
//   {"tour", "overview", "by_artist"?: {<artist key>: overview}, "items", "access"}
// The overview answers GET …/merch; "?artist=<key>" answers the overview of that key from
// "by_artist", and an unknown key is refused (400 "unknown_artist"), so the client falls back to
// all artists. The items answer ignores the artist filter. Access writes change "access" in
// memory and answer the whole page. The figures the service works out (sold pieces, each
// count's settlement, the show rows, totals and stock) follow the counts, items and orders after
// every change (MerchFigures.h); a file without the overview's "totals" has them worked out
// before its first answer, one with them answers the fixture's figures until a change.
namespace standin {

namespace {

const QLatin1String kMerchFolder("merch/");

// The tour's merch file, or nothing with `refusal` set. A file whose overview gives no totals
// leaves its figures to the service: they are worked out on first use (see settleMerch).
std::optional<TourFile> merchFile(Call &call, Answer &refusal)
{
    auto f = TourFile::open(call, kMerchFolder, refusal, QStringLiteral("This tour has no merch."));
    if (f && !f->at({u"overview"_s, u"totals"_s}).isObject()) {
        settleMerch(f->data());
        f->store();
    }
    return f;
}

// Works the figures out again after a change and keeps the file.
void settleAndStore(TourFile &f)
{
    settleMerch(f.data());
    f.store();
}

// The entry `name` of the group `group` of the tour's merch file, or 404.
Answer entryOf(Call &call, QLatin1String group, const QString &name)
{
    Answer refusal;
    const auto f = merchFile(call, refusal);
    if (!f)
        return refusal;
    const QJsonValue entry = f->at({group, name});
    if (!entry.isObject())
        return Answer::notFound();
    return Answer::json(entry.toObject());
}

Answer overview(Call &call)
{
    Answer refusal;
    const auto f = merchFile(call, refusal);
    if (!f)
        return refusal;
    const QJsonObject &file = f->data();
    const QString artist = QUrlQuery(call.request.query).queryItemValue(QStringLiteral("artist"), QUrl::FullyDecoded);
    if (artist.isEmpty())
        return Answer::json(file.value(QLatin1String("overview")).toObject());
    const QJsonValue byArtist = file.value(QLatin1String("by_artist")).toObject().value(artist);
    if (!byArtist.isObject())
        return Answer::error(400, QStringLiteral("unknown_artist"));
    return Answer::json(byArtist.toObject());
}

Answer part(Call &call, QLatin1String name)
{
    Answer refusal;
    const auto f = merchFile(call, refusal);
    if (!f)
        return refusal;
    if (!f->at({name}).isObject())
        return Answer::notFound();
    return Answer::json(f->object({name}));
}

// Runs `change` on the member of the call's {member} in the access page and answers the page.
Answer changeMember(Call &call, const std::function<std::optional<Answer>(QJsonObject &member, const QJsonObject &access)> &change)
{
    Answer refusal;
    auto f = merchFile(call, refusal);
    if (!f)
        return refusal;
    QJsonObject access = f->object({u"access"_s});
    QJsonArray members = access.value(QLatin1String("members")).toArray();
    const QString id = call.param(QStringLiteral("member"));
    for (qsizetype i = 0; i < members.size(); ++i) {
        QJsonObject member = members.at(i).toObject();
        if (member.value(QLatin1String("member")).toObject().value(QLatin1String("id")).toString() != id)
            continue;
        if (auto refused = change(member, access))
            return *refused;
        members.replace(i, member);
        access.insert(QStringLiteral("members"), members);
        f->put({u"access"_s}, access);
        f->store();
        return Answer::json(access);
    }
    return Answer::notFound();
}

Answer setUse(Call &call)
{
    const QJsonValue on = call.request.json().value(QLatin1String("on"));
    if (!on.isBool())
        return Answer::message(422, QStringLiteral("Say whether the member may use merch."));
    return changeMember(call, [&](QJsonObject &member, const QJsonObject &) -> std::optional<Answer> {
        if (!member.value(QLatin1String("can_toggle")).toBool())
            return Answer::message(403, QStringLiteral("You cannot change this member's merch access."));
        member.insert(QStringLiteral("use"), on.toBool());
        if (!on.toBool())
            member.insert(QStringLiteral("state"), QStringLiteral("off"));
        else
            member.insert(QStringLiteral("state"), member.value(QLatin1String("preset")).isString() ? QStringLiteral("set")
                                                                                                   : QStringLiteral("unset"));
        return std::nullopt;
    });
}

Answer setRights(Call &call)
{
    const QJsonObject body = call.request.json();
    const QString preset = body.value(QLatin1String("preset")).toString();
    const QString scope = body.value(QLatin1String("artist_scope")).toString();
    if (scope != QLatin1String("all") && scope != QLatin1String("some"))
        return Answer::message(422, QStringLiteral("The artist scope is \"all\" or \"some\"."));
    return changeMember(call, [&](QJsonObject &member, const QJsonObject &access) -> std::optional<Answer> {
        bool known = false;
        for (const QJsonValue &p : access.value(QLatin1String("presets")).toArray())
            known = known || p.toObject().value(QLatin1String("key")).toString() == preset;
        if (!known)
            return Answer::message(422, QStringLiteral("Unknown preset."));
        QJsonObject flags;
        if (preset == QLatin1String("custom")) {
            for (const char *flag : {"can_count", "can_edit_items", "can_orders", "see_cost", "see_revenue", "see_profit"}) {
                const QJsonValue value = body.value(QLatin1String(flag));
                if (!value.isBool())
                    return Answer::message(422, QStringLiteral("Custom rights need all six switches."));
                flags.insert(QLatin1String(flag), value);
            }
        } else {
            flags = access.value(QLatin1String("preset_flags")).toObject().value(preset).toObject();
        }
        member.insert(QStringLiteral("preset"), preset);
        member.insert(QStringLiteral("flags"), flags);
        member.insert(QStringLiteral("artist_ids"),
                      scope == QLatin1String("some") ? body.value(QLatin1String("artists")).toArray() : QJsonArray());
        member.insert(QStringLiteral("see_shared"), body.value(QLatin1String("see_shared")).toBool(true));
        if (member.value(QLatin1String("state")).toString() == QLatin1String("unset"))
            member.insert(QStringLiteral("state"), QStringLiteral("set"));
        return std::nullopt;
    });
}

// The count of one show day: "days" holds them by day; "?artist=<key>" answers from
// "days_by_artist" when that part has its own count of the day, else from "days".
Answer dayCount(Call &call)
{
    Answer refusal;
    const auto f = merchFile(call, refusal);
    if (!f)
        return refusal;
    const QString day = call.param(QStringLiteral("day"));
    const QString artist = QUrlQuery(call.request.query).queryItemValue(QStringLiteral("artist"), QUrl::FullyDecoded);
    const QJsonValue own = f->at({u"days_by_artist"_s, artist, day});
    if (!artist.isEmpty() && own.isObject())
        return Answer::json(own.toObject());
    return entryOf(call, QLatin1String("days"), day);
}

// An amount or a rate as typed: a decimal with a point or a comma; nothing when unreadable.
std::optional<double> typedAmount(QString text)
{
    text = text.trimmed().replace(u',', u'.');
    bool ok = false;
    const double n = text.toDouble(&ok);
    return ok && std::isfinite(n) ? std::optional(n) : std::nullopt;
}

// Reads a count text as the service does: empty is nothing, else whole digits.
std::optional<qint64> countValue(const QJsonValue &v, bool &ok)
{
    if (!v.isString()) {
        ok = false;
        return std::nullopt;
    }
    const QString text = v.toString();
    if (text.isEmpty())
        return std::nullopt;
    bool read = false;
    const qint64 n = text.toLongLong(&read);
    if (!read || n < 0)
        ok = false;
    return n;
}

// Saving a count: {"rows": [{"variant_id", "in", "added", "comps", "out"}], "attendance",
// "till_total", "notes", and for users who see profit "fee_soft", "fee_hard", "tax_pct",
// "card_pct"}; every value a string as typed. The stored count takes the figures, is marked
// saved, and is the answer with its settlement worked out. A count that cannot be read is
// refused whole: nothing of it is kept.
Answer saveDay(Call &call)
{
    Answer refusal;
    auto f = merchFile(call, refusal);
    if (!f)
        return refusal;
    const QString day = call.param(QStringLiteral("day"));
    QJsonObject days = f->object({u"days"_s});
    if (!days.value(day).isObject())
        return Answer::notFound();
    const QJsonObject body = call.request.json();
    if (!body.value(QLatin1String("rows")).isArray() || !body.value(QLatin1String("attendance")).isString()
        || !body.value(QLatin1String("till_total")).isString() || !body.value(QLatin1String("notes")).isString())
        return Answer::message(422, QStringLiteral("The count is incomplete."));
    QJsonObject count = days.value(day).toObject();
    QJsonArray rows = count.value(QLatin1String("rows")).toArray();
    for (const QJsonValue &sent : body.value(QLatin1String("rows")).toArray()) {
        const QJsonObject s = sent.toObject();
        bool ok = true;
        const auto in = countValue(s.value(QLatin1String("in")), ok);
        const auto added = countValue(s.value(QLatin1String("added")), ok);
        const auto comps = countValue(s.value(QLatin1String("comps")), ok);
        const auto out = countValue(s.value(QLatin1String("out")), ok);
        if (!ok)
            return Answer::message(422, QStringLiteral("Counts are whole numbers."));
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QJsonObject row = rows.at(i).toObject();
            if (row.value(QLatin1String("variant")).toObject().value(QLatin1String("id")).toString()
                != s.value(QLatin1String("variant_id")).toString())
                continue;
            const auto put = [&row](const char *name, std::optional<qint64> v) {
                if (v)
                    row.insert(QLatin1String(name), double(*v));
                else
                    row.remove(QLatin1String(name));
            };
            put("in", in);
            put("added", added);
            put("comps", comps);
            put("out", out);
            row.remove(QStringLiteral("needs_out"));
            rows.replace(i, row);
        }
    }
    count.insert(QStringLiteral("rows"), rows);
    QJsonObject show = count.value(QLatin1String("show")).toObject();
    bool ok = true;
    const auto attendance = countValue(body.value(QLatin1String("attendance")), ok);
    if (!ok)
        return Answer::message(422, QStringLiteral("Visitors are a whole number."));
    if (attendance)
        show.insert(QStringLiteral("attendance"), double(*attendance));
    else
        show.remove(QStringLiteral("attendance"));
    // The till total is entered only: an empty one keeps the saved value.
    const QString till = body.value(QLatin1String("till_total")).toString().trimmed();
    if (!till.isEmpty()) {
        const std::optional<double> amount = typedAmount(till);
        if (!amount || *amount < 0)
            return Answer::message(422, QStringLiteral("Enter the till total as an amount, like 850 or 850.50."));
        show.insert(QStringLiteral("till_total"), *amount);
    }
    for (const char *rate : {"fee_soft", "fee_hard", "tax_pct", "card_pct"}) {
        if (!body.contains(QLatin1String(rate)))
            continue;
        const QString typed = body.value(QLatin1String(rate)).toString().trimmed();
        if (typed.isEmpty()) {
            show.remove(QLatin1String(rate));
            continue;
        }
        const std::optional<double> percent = typedAmount(typed);
        if (!percent || *percent < 0 || *percent > 100)
            return Answer::message(422, QStringLiteral("Rates are percentages from 0 to 100."));
        show.insert(QLatin1String(rate), *percent);
    }
    show.insert(QStringLiteral("notes"), body.value(QLatin1String("notes")).toString());
    count.insert(QStringLiteral("show"), show);
    count.insert(QStringLiteral("saved"), true);
    days.insert(day, count);
    f->put({u"days"_s}, days);
    settleAndStore(*f);
    return Answer::json(f->object({u"days"_s, day}));
}

// Items. The item list lives under "items"; one item's answer carries the list's "options".
// Writes take every value as the text typed: "name", "kind", "goods", "price", "cost",
// "supplier_id", "lead_days", "min_qty", "artist_id"; creating adds "sizes" (comma-separated),
// changing adds "archived", "variants" [{"id", "label", "opening_stock"}], "new_label" and
// "new_stock". Deleting answers {"result": "archived"} for an item with counts (which is
// archived instead), else {"result": "deleted"}.
const TourFile::Path kItems{QStringLiteral("items"), QStringLiteral("items")};

QString text(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toString();
}

QJsonObject withOptions(QJsonObject item, const TourFile &f)
{
    item.insert(QStringLiteral("options"), f.at({u"items"_s, u"options"_s}));
    return item;
}

// The option of `list` ("artists", "suppliers", "kinds") whose "id" or "key" is `id`.
QJsonObject option(const TourFile &f, const char *list, const QString &id)
{
    for (const QJsonValue &o : f.list({u"items"_s, u"options"_s, QLatin1String(list)})) {
        const QJsonObject found = o.toObject();
        if (text(found, "id") == id || (found.contains(QLatin1String("key")) && text(found, "key") == id))
            return found;
    }
    return {};
}

// A typed amount into the item: empty removes it; unreadable or negative refuses the save.
std::optional<Answer> putAmount(QJsonObject &item, const char *key, const QJsonValue &typed, const QString &what, bool whole = false)
{
    const QString text = typed.toString().trimmed();
    if (text.isEmpty()) {
        item.remove(QLatin1String(key));
        return std::nullopt;
    }
    const std::optional<double> n = typedAmount(text);
    if (!n || *n < 0 || (whole && std::trunc(*n) != *n))
        return Answer::message(422, QStringLiteral("Enter %1 as a number, like %2.").arg(what, whole ? QStringLiteral("10") : QStringLiteral("12.50")));
    item.insert(QLatin1String(key), *n);
    return std::nullopt;
}

// The fields of an item as typed. The names of its artist and supplier and the label of its type
// come from the options, as the service keeps them; an artist or supplier the tour does not have
// is refused, as is an amount that is no number.
std::optional<Answer> applyFields(const TourFile &f, QJsonObject &item, const QJsonObject &body)
{
    item.insert(QStringLiteral("name"), text(body, "name").trimmed());
    item.insert(QStringLiteral("kind"), text(body, "kind"));
    item.insert(QStringLiteral("goods"), text(body, "goods"));
    const QString kindLabel = text(option(f, "kinds", text(body, "kind")), "label");
    if (kindLabel.isEmpty())
        item.remove(QStringLiteral("kind_label"));
    else
        item.insert(QStringLiteral("kind_label"), kindLabel);
    if (auto refused = putAmount(item, "price", body.value(QLatin1String("price")), QStringLiteral("the price")))
        return refused;
    if (body.contains(QLatin1String("cost"))) {
        if (auto refused = putAmount(item, "cost", body.value(QLatin1String("cost")), QStringLiteral("the cost per piece")))
            return refused;
    }
    if (auto refused = putAmount(item, "lead_days", body.value(QLatin1String("lead_days")), QStringLiteral("the delivery time"), true))
        return refused;
    if (auto refused = putAmount(item, "min_qty", body.value(QLatin1String("min_qty")), QStringLiteral("the minimum order"), true))
        return refused;
    const QString supplier = text(body, "supplier_id");
    for (const char *key : {"supplier_id", "supplier_name", "supplier_company"})
        item.remove(QLatin1String(key));
    if (!supplier.isEmpty()) {
        const QJsonObject known = option(f, "suppliers", supplier);
        if (known.isEmpty())
            return Answer::message(422, QStringLiteral("Unknown supplier."));
        item.insert(QStringLiteral("supplier_id"), supplier);
        for (const char *key : {"name", "company"}) {
            if (known.value(QLatin1String(key)).isString())
                item.insert(QStringLiteral("supplier_") + QLatin1String(key), known.value(QLatin1String(key)));
        }
    }
    if (body.contains(QLatin1String("artist_id"))) {
        const QString artist = text(body, "artist_id");
        item.remove(QStringLiteral("artist_id"));
        item.remove(QStringLiteral("artist_name"));
        if (!artist.isEmpty() && artist != QLatin1String("shared")) {
            const QJsonObject known = option(f, "artists", artist);
            if (known.isEmpty())
                return Answer::message(422, QStringLiteral("Unknown artist."));
            item.insert(QStringLiteral("artist_id"), artist);
            item.insert(QStringLiteral("artist_name"), known.value(QLatin1String("name")));
        }
    }
    return std::nullopt;
}

// A size as every list names it: with the item's name, type, goods, prices, supplier and artist.
QJsonObject variantOf(const QJsonObject &item, QJsonObject variant)
{
    variant.insert(QStringLiteral("item_id"), item.value(QLatin1String("id")));
    variant.insert(QStringLiteral("item_name"), item.value(QLatin1String("name")));
    for (const char *key : {"kind", "goods", "price", "cost", "supplier_id", "lead_days", "min_qty", "artist_id"}) {
        if (item.contains(QLatin1String(key)))
            variant.insert(QLatin1String(key), item.value(QLatin1String(key)));
        else
            variant.remove(QLatin1String(key));
    }
    return variant;
}

// The item's sizes as its variants, the stock rows and the counts name them: changed sizes
// everywhere, new sizes in the stock and on the counts not saved yet, sizes gone (or all of a
// removed item, `item` without variants) out of those.
void spreadItem(TourFile &f, const QJsonObject &item)
{
    const QString itemId = text(item, "id");
    QHash<QString, QJsonObject> sizes;
    QJsonArray variants;
    for (const QJsonValue &v : item.value(QLatin1String("variants")).toArray()) {
        const QJsonObject variant = variantOf(item, v.toObject());
        sizes.insert(text(variant, "id"), variant);
        variants.append(variant);
    }
    QJsonObject stored = item;
    stored.insert(QStringLiteral("variants"), variants);
    if (!f.replaceEntry(kItems, stored) && !variants.isEmpty()) {
        QJsonArray items = f.list(kItems);
        items.append(stored);
        f.put(kItems, items);
    }

    const auto rowsFollow = [&](QJsonArray rows, bool addNew, const std::function<QJsonObject(const QJsonObject &)> &make) {
        QSet<QString> seen;
        for (qsizetype i = rows.size() - 1; i >= 0; --i) {
            QJsonObject row = rows.at(i).toObject();
            const QJsonObject variant = row.value(QLatin1String("variant")).toObject();
            if (text(variant, "item_id") != itemId)
                continue;
            const QString id = text(variant, "id");
            if (!sizes.contains(id)) {
                if (addNew)
                    rows.removeAt(i);
                continue;
            }
            seen.insert(id);
            row.insert(QStringLiteral("variant"), sizes.value(id));
            rows.replace(i, row);
        }
        for (const QJsonValue &v : std::as_const(variants)) {
            if (addNew && !seen.contains(text(v.toObject(), "id")))
                rows.append(make(v.toObject()));
        }
        return rows;
    };
    QJsonArray stock = f.list({u"overview"_s, u"stock"_s});
    stock = rowsFollow(stock, true, [&](const QJsonObject &variant) {
        QJsonObject row{{QStringLiteral("variant"), variant}, {QStringLiteral("forecast"), QJsonObject{{QStringLiteral("state"), QString()}}}};
        if (item.value(QLatin1String("artist_name")).isString())
            row.insert(QStringLiteral("artist"), item.value(QLatin1String("artist_name")));
        return row;
    });
    for (qsizetype i = 0; i < stock.size(); ++i) {
        QJsonObject row = stock.at(i).toObject();
        if (text(row.value(QLatin1String("variant")).toObject(), "item_id") != itemId)
            continue;
        if (item.value(QLatin1String("artist_name")).isString())
            row.insert(QStringLiteral("artist"), item.value(QLatin1String("artist_name")));
        else
            row.remove(QStringLiteral("artist"));
        stock.replace(i, row);
    }
    f.put({u"overview"_s, u"stock"_s}, stock);
    QJsonObject days = f.object({u"days"_s});
    for (auto it = days.begin(); it != days.end(); ++it) {
        QJsonObject count = it.value().toObject();
        const bool open = !count.value(QLatin1String("saved")).toBool();
        count.insert(QStringLiteral("rows"), rowsFollow(count.value(QLatin1String("rows")).toArray(), open, [](const QJsonObject &variant) {
            return QJsonObject{{QStringLiteral("variant"), variant}, {QStringLiteral("in"), variant.value(QLatin1String("opening_stock"))},
                               {QStringLiteral("carried"), true}, {QStringLiteral("needs_out"), true}};
        }));
        it.value() = count;
    }
    f.put({u"days"_s}, days);
}

// A size read from its typed opening stock; refused when the stock is no whole number.
std::optional<QJsonObject> newVariant(const TourFile &f, const QString &label, const QString &stock)
{
    const QString typed = stock.trimmed();
    bool ok = typed.isEmpty();
    const qint64 pieces = ok ? 0 : typed.toLongLong(&ok);
    if (!ok || pieces < 0)
        return std::nullopt;
    return QJsonObject{{QStringLiteral("id"), f.newId(QStringLiteral("v-"))},
                       {QStringLiteral("label"), label},
                       {QStringLiteral("opening_stock"), double(pieces)},
                       {QStringLiteral("n_counts"), 0}};
}

Answer stockRefused()
{
    return Answer::message(422, QStringLiteral("Enter the opening stock as a whole number."));
}

Answer itemRead(Call &call)
{
    Answer refusal;
    const auto f = merchFile(call, refusal);
    if (!f)
        return refusal;
    const auto item = f->entry(kItems, call.param(QStringLiteral("item")));
    if (!item)
        return Answer::notFound();
    return Answer::json(withOptions(*item, *f));
}

Answer itemCreate(Call &call)
{
    Answer refusal;
    auto f = merchFile(call, refusal);
    if (!f)
        return refusal;
    const QJsonObject body = call.request.json();
    if (text(body, "name").trimmed().isEmpty())
        return Answer::message(422, QStringLiteral("Give the item a name."));
    QJsonObject item{{QStringLiteral("id"), f->newId(QStringLiteral("i-"))}, {QStringLiteral("archived"), false}};
    if (auto refused = applyFields(*f, item, body))
        return *refused;
    QStringList sizes;
    for (const QString &size : text(body, "sizes").split(u','))
        if (!size.trimmed().isEmpty())
            sizes << size.trimmed();
    if (sizes.isEmpty())
        sizes << QStringLiteral("One size");
    QJsonArray variants;
    for (const QString &label : std::as_const(sizes))
        variants.append(*newVariant(*f, label, QString()));
    item.insert(QStringLiteral("variants"), variants);
    spreadItem(*f, item);
    settleAndStore(*f);
    return Answer::json(*f->entry(kItems, text(item, "id")), 201);
}

Answer itemUpdate(Call &call)
{
    Answer refusal;
    auto f = merchFile(call, refusal);
    if (!f)
        return refusal;
    auto found = f->entry(kItems, call.param(QStringLiteral("item")));
    if (!found)
        return Answer::notFound();
    const QJsonObject body = call.request.json();
    if (text(body, "name").trimmed().isEmpty())
        return Answer::message(422, QStringLiteral("Give the item a name."));
    QJsonObject item = *found;
    if (auto refused = applyFields(*f, item, body))
        return *refused;
    item.insert(QStringLiteral("archived"), body.value(QLatin1String("archived")).toBool());
    QJsonArray variants = item.value(QLatin1String("variants")).toArray();
    for (const QJsonValue &sent : body.value(QLatin1String("variants")).toArray()) {
        const QJsonObject s = sent.toObject();
        const qsizetype k = indexById(variants, text(s, "id"));
        if (k < 0)
            continue;
        const auto read = newVariant(*f, text(s, "label"), text(s, "opening_stock"));
        if (!read)
            return stockRefused();
        QJsonObject v = variants.at(k).toObject();
        v.insert(QStringLiteral("label"), text(s, "label"));
        v.insert(QStringLiteral("opening_stock"), read->value(QLatin1String("opening_stock")));
        variants.replace(k, v);
    }
    const QString newLabel = text(body, "new_label").trimmed();
    if (!newLabel.isEmpty()) {
        const auto added = newVariant(*f, newLabel, text(body, "new_stock"));
        if (!added)
            return stockRefused();
        variants.append(*added);
    }
    item.insert(QStringLiteral("variants"), variants);
    spreadItem(*f, item);
    settleAndStore(*f);
    return Answer::json(*f->entry(kItems, text(item, "id")));
}

Answer itemDelete(Call &call)
{
    Answer refusal;
    auto f = merchFile(call, refusal);
    if (!f)
        return refusal;
    auto found = f->entry(kItems, call.param(QStringLiteral("item")));
    if (!found)
        return Answer::notFound();
    QJsonObject item = *found;
    bool counted = false;
    for (const QJsonValue &v : item.value(QLatin1String("variants")).toArray())
        counted = counted || v.toObject().value(QLatin1String("n_counts")).toInt() > 0;
    if (counted) {
        item.insert(QStringLiteral("archived"), true);
        f->replaceEntry(kItems, item);
    } else {
        item.insert(QStringLiteral("variants"), QJsonArray());
        spreadItem(*f, item);
        f->removeEntry(kItems, text(item, "id"));
    }
    settleAndStore(*f);
    return Answer::json(QJsonObject{{QStringLiteral("result"), counted ? QStringLiteral("archived") : QStringLiteral("deleted")}});
}

Answer variantDelete(Call &call)
{
    Answer refusal;
    auto f = merchFile(call, refusal);
    if (!f)
        return refusal;
    auto found = f->entry(kItems, call.param(QStringLiteral("item")));
    if (!found)
        return Answer::notFound();
    QJsonObject item = *found;
    QJsonArray variants = item.value(QLatin1String("variants")).toArray();
    const qsizetype k = indexById(variants, call.param(QStringLiteral("variant")));
    if (k < 0)
        return Answer::notFound();
    if (variants.at(k).toObject().value(QLatin1String("n_counts")).toInt() > 0)
        return Answer::message(409, QStringLiteral("This size already has counts."));
    variants.removeAt(k);
    item.insert(QStringLiteral("variants"), variants);
    spreadItem(*f, item);
    settleAndStore(*f);
    return Answer::json(*f->entry(kItems, text(item, "id")));
}

// Supplier orders: "orders" holds each order's detail by id. POST {"what": …} moves it on:
// "ordered" from a draft, "shipped" with "tracking" (a draft or ordered order), "arrived" with
// "day" (a day of the tour, "yyyy-MM-dd"), "delete" removes it (also from the overview's list).
// An arrived order's pieces are booked into the stock: as "Added" on the count of its day when
// that day has one. Every answer but the delete's is the order in its new state.

Answer orderRead(Call &call)
{
    return entryOf(call, QLatin1String("orders"), call.param(QStringLiteral("order")));
}

// Books an arrived order's pieces into the count of its day, when that day has one.
void bookArrival(TourFile &f, const QJsonObject &order, const QString &day)
{
    QJsonObject count = f.object({u"days"_s, day});
    if (count.isEmpty())
        return;
    QJsonArray rows = count.value(QLatin1String("rows")).toArray();
    for (const QJsonValue &l : order.value(QLatin1String("lines")).toArray()) {
        const QJsonObject line = l.toObject();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QJsonObject row = rows.at(i).toObject();
            if (text(row.value(QLatin1String("variant")).toObject(), "id") != text(line, "variant_id"))
                continue;
            row.insert(QStringLiteral("added"), row.value(QLatin1String("added")).toDouble() + line.value(QLatin1String("qty")).toDouble());
            rows.replace(i, row);
        }
    }
    count.insert(QStringLiteral("rows"), rows);
    f.put({u"days"_s, day}, count);
}

Answer orderAct(Call &call)
{
    Answer refusal;
    auto f = merchFile(call, refusal);
    if (!f)
        return refusal;
    const QString id = call.param(QStringLiteral("order"));
    QJsonObject orders = f->object({u"orders"_s});
    if (!orders.value(id).isObject())
        return Answer::notFound();
    QJsonObject order = orders.value(id).toObject();
    QJsonObject overview = f->object({u"overview"_s});
    QJsonArray listed = overview.value(QLatin1String("orders")).toArray();
    const QJsonObject body = call.request.json();
    const QString what = body.value(QLatin1String("what")).toString();
    const QString status = order.value(QLatin1String("status")).toString();
    if (what == QLatin1String("delete")) {
        orders.remove(id);
        for (qsizetype i = 0; i < listed.size(); ++i)
            if (listed.at(i).toObject().value(QLatin1String("id")).toString() == id)
                listed.removeAt(i--);
    } else {
        if (what == QLatin1String("ordered") && status == QLatin1String("draft")) {
            order.insert(QStringLiteral("status"), QStringLiteral("ordered"));
        } else if (what == QLatin1String("shipped") && (status == QLatin1String("draft") || status == QLatin1String("ordered"))) {
            if (!body.value(QLatin1String("tracking")).isString())
                return Answer::message(422, QStringLiteral("Send the tracking, even when empty."));
            order.insert(QStringLiteral("status"), QStringLiteral("shipped"));
            order.insert(QStringLiteral("tracking"), body.value(QLatin1String("tracking")).toString());
        } else if (what == QLatin1String("arrived") && status != QLatin1String("arrived")) {
            const QString day = body.value(QLatin1String("day")).toString();
            if (day.size() != 10 || day < order.value(QLatin1String("tour_start")).toString()
                || day > order.value(QLatin1String("tour_end")).toString())
                return Answer::message(422, QStringLiteral("The arrival day is not a day of the tour."));
            order.insert(QStringLiteral("status"), QStringLiteral("arrived"));
            order.insert(QStringLiteral("arrived_at"), day);
            bookArrival(*f, order, day);
        } else {
            return Answer::message(409, QStringLiteral("The order cannot do that now."));
        }
        orders.insert(id, order);
        for (qsizetype i = 0; i < listed.size(); ++i) {
            QJsonObject row = listed.at(i).toObject();
            if (row.value(QLatin1String("id")).toString() != id)
                continue;
            row.insert(QStringLiteral("status"), order.value(QLatin1String("status")));
            listed.replace(i, row);
        }
    }
    overview.insert(QStringLiteral("orders"), listed);
    f->put({u"overview"_s}, overview);
    f->put({u"orders"_s}, orders);
    settleAndStore(*f);
    if (what == QLatin1String("delete"))
        return Answer::json(QJsonObject{{QStringLiteral("result"), QStringLiteral("deleted")}});
    return Answer::json(order);
}

// The order form: "order_forms" by supplier id ("" before a supplier is chosen); an unknown
// supplier answers 404.
Answer orderForm(Call &call)
{
    return entryOf(call, QLatin1String("order_forms"),
                   QUrlQuery(call.request.query).queryItemValue(QStringLiteral("supplier"), QUrl::FullyDecoded));
}

// Creating an order: {"supplier_id", "qty": {<size id>: "<pieces>"}, "dest", "deliver_to",
// "notes"}. The new order is a draft with one line per size and a prepared mail, for the tour's
// days; it is also listed in the overview. The answer is the order.
Answer orderCreate(Call &call)
{
    Answer refusal;
    auto f = merchFile(call, refusal);
    if (!f)
        return refusal;
    const QJsonObject body = call.request.json();
    const QJsonObject form = f->object({u"order_forms"_s, text(body, "supplier_id")});
    const QJsonObject supplier = form.value(QLatin1String("supplier")).toObject();
    if (supplier.isEmpty())
        return Answer::message(422, QStringLiteral("Choose a supplier."));
    QString dest;
    for (const QJsonValue &o : form.value(QLatin1String("options")).toArray())
        if (o.toObject().value(QLatin1String("key")).toString() == body.value(QLatin1String("dest")).toString())
            dest = o.toObject().value(QLatin1String("label")).toString();
    if (dest.isEmpty())
        return Answer::message(422, QStringLiteral("Choose where the order goes."));
    const QJsonObject qty = body.value(QLatin1String("qty")).toObject();
    QJsonArray lines;
    qint64 total = 0;
    QStringList mailLines;
    for (const QJsonValue &r : form.value(QLatin1String("rows")).toArray()) {
        const QJsonObject variant = r.toObject().value(QLatin1String("variant")).toObject();
        const QString id = variant.value(QLatin1String("id")).toString();
        if (!qty.value(id).isString())
            continue;
        bool ok = false;
        const qint64 n = qty.value(id).toString().toLongLong(&ok);
        if (!ok || n <= 0)
            return Answer::message(422, QStringLiteral("Quantities are whole numbers."));
        lines.append(QJsonObject{{QStringLiteral("variant_id"), id},
                                 {QStringLiteral("item_name"), variant.value(QLatin1String("item_name"))},
                                 {QStringLiteral("label"), variant.value(QLatin1String("label"))},
                                 {QStringLiteral("qty"), double(n)}});
        total += n;
        mailLines << QStringLiteral("%1 × %2 %3").arg(n).arg(variant.value(QLatin1String("item_name")).toString(),
                                                           variant.value(QLatin1String("label")).toString());
    }
    if (lines.isEmpty())
        return Answer::message(422, QStringLiteral("Order at least one piece."));
    QJsonObject orders = f->object({u"orders"_s});
    const QString id = f->newId(QStringLiteral("o-"));
    const QString deliverTo = body.value(QLatin1String("deliver_to")).toString();
    QJsonObject order{{QStringLiteral("id"), id},
                      {QStringLiteral("status"), QStringLiteral("draft")},
                      {QStringLiteral("supplier_id"), supplier.value(QLatin1String("id"))},
                      {QStringLiteral("supplier_name"), supplier.value(QLatin1String("name"))},
                      {QStringLiteral("deliver_to"), deliverTo.isEmpty() ? dest : deliverTo},
                      {QStringLiteral("notes"), body.value(QLatin1String("notes"))},
                      {QStringLiteral("lines"), lines},
                      {QStringLiteral("total"), double(total)},
                      {QStringLiteral("subject"), QStringLiteral("Order")},
                      {QStringLiteral("body"), mailLines.join(u'\n')},
                      {QStringLiteral("mailto"), QStringLiteral("mailto:") + supplier.value(QLatin1String("email")).toString()},
                      {QStringLiteral("multi"), false},
                      {QStringLiteral("tour_start"), f->tour().record.value(QLatin1String("start_date"))},
                      {QStringLiteral("tour_end"), f->tour().record.value(QLatin1String("end_date"))}};
    for (const char *k : {"company", "email"})
        if (supplier.contains(QLatin1String(k)))
            order.insert(QStringLiteral("supplier_") + QLatin1String(k), supplier.value(QLatin1String(k)));
    orders.insert(id, order);
    QJsonArray listed = f->list({u"overview"_s, u"orders"_s});
    listed.append(QJsonObject{{QStringLiteral("id"), id},
                              {QStringLiteral("status"), QStringLiteral("draft")},
                              {QStringLiteral("supplier_name"), supplier.value(QLatin1String("name"))},
                              {QStringLiteral("pieces"), double(total)}});
    f->put({u"overview"_s, u"orders"_s}, listed);
    f->put({u"orders"_s}, orders);
    settleAndStore(*f);
    return Answer::json(order, 201);
}

// The fee defaults: {"fee_soft", "fee_hard", "tax_pct", "card_pct"} as typed (empty is 0, a
// decimal comma is read) and "tax_included" as a boolean. They go into the overview's
// "defaults"; the answer is the defaults.
Answer saveSettings(Call &call)
{
    Answer refusal;
    auto f = merchFile(call, refusal);
    if (!f)
        return refusal;
    if (!f->at({u"overview"_s, u"can_settings"_s}).toBool())
        return Answer::message(403, QStringLiteral("You cannot change the fees of this tour."));
    const QJsonObject body = call.request.json();
    if (!body.value(QLatin1String("tax_included")).isBool())
        return Answer::message(422, QStringLiteral("Say whether prices include the tax."));
    QJsonObject defaults{{QStringLiteral("tax_included"), body.value(QLatin1String("tax_included"))}};
    for (const char *name : {"fee_soft", "fee_hard", "tax_pct", "card_pct"}) {
        const QJsonValue typed = body.value(QLatin1String(name));
        if (!typed.isString())
            return Answer::message(422, QStringLiteral("Send every rate as typed."));
        const QString text = typed.toString().trimmed().replace(u',', u'.');
        bool ok = true;
        const double n = text.isEmpty() ? 0 : text.toDouble(&ok);
        if (!ok || n < 0 || n > 100)
            return Answer::message(422, QStringLiteral("Rates are percentages from 0 to 100."));
        defaults.insert(QLatin1String(name), n);
    }
    f->put({u"overview"_s, u"defaults"_s}, defaults);
    // Counts follow the tour's defaults where they set no rate of their own.
    QJsonObject days = f->object({u"days"_s});
    for (auto it = days.begin(); it != days.end(); ++it) {
        QJsonObject count = it.value().toObject();
        count.insert(QStringLiteral("defaults"), defaults);
        it.value() = count;
    }
    f->put({u"days"_s}, days);
    settleAndStore(*f);
    return Answer::json(defaults);
}

} // namespace

void addMerchRoutes(Router &router)
{
    const QString get = QStringLiteral("GET");
    router.add(get, QStringLiteral("/api/v1/tours/{tour}/merch"), Access::Bearer, overview);
    router.add(get, QStringLiteral("/api/v1/tours/{tour}/merch/items"), Access::Bearer,
               [](Call &call) { return part(call, QLatin1String("items")); });
    router.add(get, QStringLiteral("/api/v1/tours/{tour}/merch/items/{item}"), Access::Bearer, itemRead);
    router.add(QStringLiteral("POST"), QStringLiteral("/api/v1/tours/{tour}/merch/items"), Access::Bearer, itemCreate);
    router.add(QStringLiteral("PUT"), QStringLiteral("/api/v1/tours/{tour}/merch/items/{item}"), Access::Bearer, itemUpdate);
    router.add(QStringLiteral("DELETE"), QStringLiteral("/api/v1/tours/{tour}/merch/items/{item}"), Access::Bearer, itemDelete);
    router.add(QStringLiteral("DELETE"), QStringLiteral("/api/v1/tours/{tour}/merch/items/{item}/variants/{variant}"),
               Access::Bearer, variantDelete);
    router.add(get, QStringLiteral("/api/v1/tours/{tour}/merch/day/{day}"), Access::Bearer, dayCount);
    router.add(QStringLiteral("POST"), QStringLiteral("/api/v1/tours/{tour}/merch/settings"), Access::Bearer, saveSettings);
    router.add(get, QStringLiteral("/api/v1/tours/{tour}/merch/orders/new"), Access::Bearer, orderForm);
    router.add(QStringLiteral("POST"), QStringLiteral("/api/v1/tours/{tour}/merch/orders"), Access::Bearer, orderCreate);
    router.add(get, QStringLiteral("/api/v1/tours/{tour}/merch/orders/{order}"), Access::Bearer, orderRead);
    router.add(QStringLiteral("POST"), QStringLiteral("/api/v1/tours/{tour}/merch/orders/{order}"), Access::Bearer, orderAct);
    router.add(QStringLiteral("POST"), QStringLiteral("/api/v1/tours/{tour}/merch/day/{day}"), Access::Bearer, saveDay);
    router.add(get, QStringLiteral("/api/v1/tours/{tour}/merch/access"), Access::Bearer,
               [](Call &call) { return part(call, QLatin1String("access")); });
    router.add(QStringLiteral("PUT"), QStringLiteral("/api/v1/tours/{tour}/merch/access/{member}"), Access::Bearer, setRights);
    router.add(QStringLiteral("POST"), QStringLiteral("/api/v1/tours/{tour}/merch/access/{member}/use"), Access::Bearer, setUse);
}

} // namespace standin
