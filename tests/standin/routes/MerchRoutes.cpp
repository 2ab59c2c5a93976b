#include "standin/routes/Routes.h"

#include <QtCore/QJsonArray>
#include <QtCore/QUrlQuery>

// The merch family. Each tour with merch has a file "merch/*.json":
//   {"tour", "overview", "by_artist"?: {<artist key>: overview}, "items", "access"}
// The overview answers GET …/merch; "?artist=<key>" answers the overview of that key from
// "by_artist", and an unknown key is refused (400 "unknown_artist"), so the client falls back to
// all artists. The items answer ignores the artist filter. Access writes change "access" in
// memory and answer the whole page.
namespace standin {

namespace {

QString merchFileKey(const State &state, const QString &tourId)
{
    return state.tourFile(QLatin1String("merch/"), tourId);
}

// The tour's merch file, or nullptr with `refusal` set.
QJsonObject merchFile(Call &call, Answer &refusal, QString &key)
{
    const Tour *tour = memberTour(call, refusal);
    if (!tour)
        return {};
    key = merchFileKey(call.state, tour->id());
    if (key.isEmpty()) {
        refusal = Answer::message(404, QStringLiteral("This tour has no merch."));
        return {};
    }
    return call.state.files.value(key).toObject();
}

// The entry `name` of the group `group` of the tour's merch file, or 404.
Answer entryOf(Call &call, QLatin1String group, const QString &name)
{
    Answer refusal;
    QString key;
    const QJsonObject file = merchFile(call, refusal, key);
    if (key.isEmpty())
        return refusal;
    const QJsonValue entry = file.value(group).toObject().value(name);
    if (!entry.isObject())
        return Answer::notFound();
    return Answer::json(entry.toObject());
}

Answer overview(Call &call)
{
    Answer refusal;
    QString key;
    const QJsonObject file = merchFile(call, refusal, key);
    if (key.isEmpty())
        return refusal;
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
    QString key;
    const QJsonObject file = merchFile(call, refusal, key);
    if (key.isEmpty())
        return refusal;
    if (!file.value(name).isObject())
        return Answer::notFound();
    return Answer::json(file.value(name).toObject());
}

// Runs `change` on the member of the call's {member} in the access page and answers the page.
Answer changeMember(Call &call, const std::function<std::optional<Answer>(QJsonObject &member, const QJsonObject &access)> &change)
{
    Answer refusal;
    QString key;
    QJsonObject file = merchFile(call, refusal, key);
    if (key.isEmpty())
        return refusal;
    QJsonObject access = file.value(QLatin1String("access")).toObject();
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
        file.insert(QStringLiteral("access"), access);
        call.state.files.insert(key, file);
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
    QString key;
    const QJsonObject file = merchFile(call, refusal, key);
    if (key.isEmpty())
        return refusal;
    const QString day = call.param(QStringLiteral("day"));
    const QString artist = QUrlQuery(call.request.query).queryItemValue(QStringLiteral("artist"), QUrl::FullyDecoded);
    const QJsonValue own = file.value(QLatin1String("days_by_artist")).toObject().value(artist).toObject().value(day);
    if (!artist.isEmpty() && own.isObject())
        return Answer::json(own.toObject());
    return entryOf(call, QLatin1String("days"), day);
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
// saved, and is the answer.
Answer saveDay(Call &call)
{
    Answer refusal;
    QString key;
    QJsonObject file = merchFile(call, refusal, key);
    if (key.isEmpty())
        return refusal;
    const QString day = call.param(QStringLiteral("day"));
    QJsonObject days = file.value(QLatin1String("days")).toObject();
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
            if (out)
                row.insert(QStringLiteral("sold"), double(in.value_or(0) + added.value_or(0) - comps.value_or(0) - *out));
            row.remove(QStringLiteral("needs_out"));
            rows.replace(i, row);
        }
    }
    count.insert(QStringLiteral("rows"), rows);
    QJsonObject show = count.value(QLatin1String("show")).toObject();
    const QString attendance = body.value(QLatin1String("attendance")).toString();
    if (attendance.isEmpty())
        show.remove(QStringLiteral("attendance"));
    else
        show.insert(QStringLiteral("attendance"), attendance.toDouble());
    show.insert(QStringLiteral("notes"), body.value(QLatin1String("notes")).toString());
    count.insert(QStringLiteral("show"), show);
    count.insert(QStringLiteral("saved"), true);
    days.insert(day, count);
    file.insert(QStringLiteral("days"), days);
    call.state.files.insert(key, file);
    return Answer::json(count);
}

// Items. The item list lives under "items"; one item's answer carries the list's "options".
// Writes take every value as the text typed: "name", "kind", "goods", "price", "cost",
// "supplier_id", "lead_days", "min_qty", "artist_id"; creating adds "sizes" (comma-separated),
// changing adds "archived", "variants" [{"id", "label", "opening_stock"}], "new_label" and
// "new_stock". Deleting answers {"result": "archived"} for an item with counts (which is
// archived instead), else {"result": "deleted"}.
struct ItemsFile {
    QString key;
    QJsonObject file;
    QJsonObject items;
    QJsonArray list;
};

std::optional<ItemsFile> itemsFile(Call &call, Answer &refusal)
{
    ItemsFile f;
    f.file = merchFile(call, refusal, f.key);
    if (f.key.isEmpty())
        return std::nullopt;
    f.items = f.file.value(QLatin1String("items")).toObject();
    f.list = f.items.value(QLatin1String("items")).toArray();
    return f;
}

void storeItems(Call &call, ItemsFile &f)
{
    f.items.insert(QStringLiteral("items"), f.list);
    f.file.insert(QStringLiteral("items"), f.items);
    call.state.files.insert(f.key, f.file);
}

qsizetype itemIndex(const QJsonArray &list, const QString &id)
{
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list.at(i).toObject().value(QLatin1String("id")).toString() == id)
            return i;
    return -1;
}

QJsonObject withOptions(QJsonObject item, const ItemsFile &f)
{
    item.insert(QStringLiteral("options"), f.items.value(QLatin1String("options")));
    return item;
}

// A typed number: empty is none, else a decimal with a point or a comma.
void putNumber(QJsonObject &item, const char *key, const QJsonValue &typed)
{
    const QString text = typed.toString().trimmed().replace(u',', u'.');
    bool ok = false;
    const double n = text.toDouble(&ok);
    if (ok)
        item.insert(QLatin1String(key), n);
    else
        item.remove(QLatin1String(key));
}

void applyFields(QJsonObject &item, const QJsonObject &body)
{
    item.insert(QStringLiteral("name"), body.value(QLatin1String("name")).toString().trimmed());
    item.insert(QStringLiteral("kind"), body.value(QLatin1String("kind")).toString());
    item.insert(QStringLiteral("goods"), body.value(QLatin1String("goods")).toString());
    putNumber(item, "price", body.value(QLatin1String("price")));
    if (body.contains(QLatin1String("cost")))
        putNumber(item, "cost", body.value(QLatin1String("cost")));
    putNumber(item, "lead_days", body.value(QLatin1String("lead_days")));
    putNumber(item, "min_qty", body.value(QLatin1String("min_qty")));
    const QString supplier = body.value(QLatin1String("supplier_id")).toString();
    if (supplier.isEmpty())
        item.remove(QStringLiteral("supplier_id"));
    else
        item.insert(QStringLiteral("supplier_id"), supplier);
    if (body.contains(QLatin1String("artist_id"))) {
        const QString artist = body.value(QLatin1String("artist_id")).toString();
        if (artist == QLatin1String("shared"))
            item.remove(QStringLiteral("artist_id"));
        else
            item.insert(QStringLiteral("artist_id"), artist);
    }
}

QJsonObject newVariant(const QString &itemId, const QString &label, const QString &stock, int n)
{
    return {{QStringLiteral("id"), QStringLiteral("v-%1-%2").arg(itemId).arg(n)},
            {QStringLiteral("item_id"), itemId},
            {QStringLiteral("label"), label},
            {QStringLiteral("opening_stock"), stock.toDouble()},
            {QStringLiteral("n_counts"), 0}};
}

Answer itemRead(Call &call)
{
    Answer refusal;
    auto f = itemsFile(call, refusal);
    if (!f)
        return refusal;
    const qsizetype i = itemIndex(f->list, call.param(QStringLiteral("item")));
    if (i < 0)
        return Answer::notFound();
    return Answer::json(withOptions(f->list.at(i).toObject(), *f));
}

Answer itemCreate(Call &call)
{
    Answer refusal;
    auto f = itemsFile(call, refusal);
    if (!f)
        return refusal;
    const QJsonObject body = call.request.json();
    if (body.value(QLatin1String("name")).toString().trimmed().isEmpty())
        return Answer::message(422, QStringLiteral("Give the item a name."));
    const QString id = QStringLiteral("i-new-%1").arg(f->list.size() + 1);
    QJsonObject item{{QStringLiteral("id"), id}, {QStringLiteral("archived"), false}};
    applyFields(item, body);
    QStringList sizes;
    for (const QString &s : body.value(QLatin1String("sizes")).toString().split(u','))
        if (!s.trimmed().isEmpty())
            sizes << s.trimmed();
    if (sizes.isEmpty())
        sizes << QStringLiteral("One size");
    QJsonArray variants;
    for (const QString &label : sizes)
        variants.append(newVariant(id, label, QStringLiteral("0"), int(variants.size()) + 1));
    item.insert(QStringLiteral("variants"), variants);
    f->list.append(item);
    storeItems(call, *f);
    return Answer::json(item, 201);
}

Answer itemUpdate(Call &call)
{
    Answer refusal;
    auto f = itemsFile(call, refusal);
    if (!f)
        return refusal;
    const qsizetype i = itemIndex(f->list, call.param(QStringLiteral("item")));
    if (i < 0)
        return Answer::notFound();
    const QJsonObject body = call.request.json();
    if (body.value(QLatin1String("name")).toString().trimmed().isEmpty())
        return Answer::message(422, QStringLiteral("Give the item a name."));
    QJsonObject item = f->list.at(i).toObject();
    applyFields(item, body);
    item.insert(QStringLiteral("archived"), body.value(QLatin1String("archived")).toBool());
    QJsonArray variants = item.value(QLatin1String("variants")).toArray();
    for (const QJsonValue &sent : body.value(QLatin1String("variants")).toArray()) {
        const QJsonObject s = sent.toObject();
        for (qsizetype k = 0; k < variants.size(); ++k) {
            QJsonObject v = variants.at(k).toObject();
            if (v.value(QLatin1String("id")).toString() != s.value(QLatin1String("id")).toString())
                continue;
            v.insert(QStringLiteral("label"), s.value(QLatin1String("label")).toString());
            v.insert(QStringLiteral("opening_stock"), s.value(QLatin1String("opening_stock")).toString().toDouble());
            variants.replace(k, v);
        }
    }
    const QString newLabel = body.value(QLatin1String("new_label")).toString().trimmed();
    if (!newLabel.isEmpty())
        variants.append(newVariant(item.value(QLatin1String("id")).toString(), newLabel,
                                   body.value(QLatin1String("new_stock")).toString(), int(variants.size()) + 1));
    item.insert(QStringLiteral("variants"), variants);
    f->list.replace(i, item);
    storeItems(call, *f);
    return Answer::json(item);
}

Answer itemDelete(Call &call)
{
    Answer refusal;
    auto f = itemsFile(call, refusal);
    if (!f)
        return refusal;
    const qsizetype i = itemIndex(f->list, call.param(QStringLiteral("item")));
    if (i < 0)
        return Answer::notFound();
    QJsonObject item = f->list.at(i).toObject();
    bool counted = false;
    for (const QJsonValue &v : item.value(QLatin1String("variants")).toArray())
        counted = counted || v.toObject().value(QLatin1String("n_counts")).toInt() > 0;
    if (counted) {
        item.insert(QStringLiteral("archived"), true);
        f->list.replace(i, item);
    } else {
        f->list.removeAt(i);
    }
    storeItems(call, *f);
    return Answer::json(QJsonObject{{QStringLiteral("result"), counted ? QStringLiteral("archived") : QStringLiteral("deleted")}});
}

Answer variantDelete(Call &call)
{
    Answer refusal;
    auto f = itemsFile(call, refusal);
    if (!f)
        return refusal;
    const qsizetype i = itemIndex(f->list, call.param(QStringLiteral("item")));
    if (i < 0)
        return Answer::notFound();
    QJsonObject item = f->list.at(i).toObject();
    QJsonArray variants = item.value(QLatin1String("variants")).toArray();
    for (qsizetype k = 0; k < variants.size(); ++k) {
        const QJsonObject v = variants.at(k).toObject();
        if (v.value(QLatin1String("id")).toString() != call.param(QStringLiteral("variant")))
            continue;
        if (v.value(QLatin1String("n_counts")).toInt() > 0)
            return Answer::message(409, QStringLiteral("This size already has counts."));
        variants.removeAt(k);
        item.insert(QStringLiteral("variants"), variants);
        f->list.replace(i, item);
        storeItems(call, *f);
        return Answer::json(item);
    }
    return Answer::notFound();
}

// Supplier orders: "orders" holds each order's detail by id. POST {"what": …} moves it on:
// "ordered" from a draft, "shipped" with "tracking" (a draft or ordered order), "arrived" with
// "day" (a day of the tour, "yyyy-MM-dd"), "delete" removes it (also from the overview's list).
// Every answer but the delete's is the order in its new state.

Answer orderRead(Call &call)
{
    return entryOf(call, QLatin1String("orders"), call.param(QStringLiteral("order")));
}

Answer orderAct(Call &call)
{
    Answer refusal;
    QString key;
    QJsonObject file = merchFile(call, refusal, key);
    if (key.isEmpty())
        return refusal;
    const QString id = call.param(QStringLiteral("order"));
    QJsonObject orders = file.value(QLatin1String("orders")).toObject();
    if (!orders.value(id).isObject())
        return Answer::notFound();
    QJsonObject order = orders.value(id).toObject();
    QJsonObject overview = file.value(QLatin1String("overview")).toObject();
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
    file.insert(QStringLiteral("overview"), overview);
    file.insert(QStringLiteral("orders"), orders);
    call.state.files.insert(key, file);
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
// "notes"}. The new order is a draft with one line per size and a prepared mail; it is also
// listed in the overview. The answer is the order.
Answer orderCreate(Call &call)
{
    Answer refusal;
    QString key;
    QJsonObject file = merchFile(call, refusal, key);
    if (key.isEmpty())
        return refusal;
    const QJsonObject body = call.request.json();
    const QJsonObject form = file.value(QLatin1String("order_forms")).toObject().value(body.value(QLatin1String("supplier_id")).toString()).toObject();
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
    QJsonObject orders = file.value(QLatin1String("orders")).toObject();
    const QString id = QStringLiteral("o-new-%1").arg(orders.size() + 1);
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
                      {QStringLiteral("tour_start"), QStringLiteral("2025-03-01")},
                      {QStringLiteral("tour_end"), QStringLiteral("2025-03-07")}};
    for (const char *k : {"company", "email"})
        if (supplier.contains(QLatin1String(k)))
            order.insert(QStringLiteral("supplier_") + QLatin1String(k), supplier.value(QLatin1String(k)));
    orders.insert(id, order);
    QJsonObject overview = file.value(QLatin1String("overview")).toObject();
    QJsonArray listed = overview.value(QLatin1String("orders")).toArray();
    listed.append(QJsonObject{{QStringLiteral("id"), id},
                              {QStringLiteral("status"), QStringLiteral("draft")},
                              {QStringLiteral("supplier_name"), supplier.value(QLatin1String("name"))},
                              {QStringLiteral("pieces"), double(total)}});
    overview.insert(QStringLiteral("orders"), listed);
    file.insert(QStringLiteral("overview"), overview);
    file.insert(QStringLiteral("orders"), orders);
    call.state.files.insert(key, file);
    return Answer::json(order, 201);
}

// The fee defaults: {"fee_soft", "fee_hard", "tax_pct", "card_pct"} as typed (empty is 0, a
// decimal comma is read) and "tax_included" as a boolean. They go into the overview's
// "defaults"; the answer is the defaults.
Answer saveSettings(Call &call)
{
    Answer refusal;
    QString key;
    QJsonObject file = merchFile(call, refusal, key);
    if (key.isEmpty())
        return refusal;
    QJsonObject overview = file.value(QLatin1String("overview")).toObject();
    if (!overview.value(QLatin1String("can_settings")).toBool())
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
    overview.insert(QStringLiteral("defaults"), defaults);
    file.insert(QStringLiteral("overview"), overview);
    call.state.files.insert(key, file);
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
