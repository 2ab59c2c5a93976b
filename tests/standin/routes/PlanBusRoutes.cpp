/*
 * Plays the bunk plan and gear list of a tour, calculating drawings, bunk lists and totals anew
 * for each answer instead of storing them. A handler opens a Context, which holds a working copy
 * of the tour's file and the caller's rights, changes the copy, and calls save() once all checks
 * have passed. Layout numbers go through layoutOf and drawVehicle, which produce both the drawing
 * and the slot identifiers; the stored "assign" map is keyed by these identifiers, so their format
 * ties drawing, storage and requests together. Gear lines are checked by readLine, whether typed
 * or pasted, and summed up in gearAnswer. The PDF and CSV routes read the same data without
 * changing it.
 */
#include "standin/routes/Routes.h"

#include "standin/routes/TourFile.h"

#include <QtCore/QJsonArray>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QUrlQuery>

// The bunk plan and gear family. Each tour with a bunk plan or gear list has a file
// "plan-bus/*.json":
//   {"tour", "max_bunks"?, "people", "groups", "presets", "layouts", "vehicles", "gear"?, "other_gear"?}
// "layouts" maps a preset key to the parameters the stand-in draws the vehicle from
// ({"bunks", "decks", "tiers", "lower"?, "suite"?}); an own layout ("custom") takes them from
// the vehicle's "custom". A stored vehicle is {"id", "name", "preset", "custom"?, "company"?,
// "notes"?, "start_date"?, "end_date"?, "assign": {<slot>: {"member_id"} | {"guest"}}}; the
// answer adds the drawing, the slotIds with their occupants, "taken" and "total". Every write
// answers the whole plan (or list). A tour without a file starts with an empty plan and list.
// Writes need the caller's "edit" right (403 otherwise).
namespace standin {

namespace {

// The data of one call. `file` is a copy separate from `source`, so changes to it can simply be
// dropped until save() joins the two.
struct Context {
    TourFile source;  // the tour's file as found
    QJsonObject file; // its content, as the routes change it
    bool edit = false;
    // Empty when the caller's rights name no crew member. Code that compares with it has to test
    // for that first, since a free bunk's missing member id also reads as empty.
    QString memberId; // the caller's crew member in the tour
    Tour *tour() const { return &source.tour(); }
};

// The common start of the handlers here. When it gives nothing, `refusal` holds the answer to
// send. With `write` set, the caller also needs the "edit" right; reading needs only access to the
// tour.
std::optional<Context> open(Call &call, Answer &refusal, bool write)
{
    auto f = TourFile::openOrMake(call, QLatin1String("plan-bus/"), refusal, {});
    if (!f)
        return std::nullopt;
    const QJsonObject rights = f->rights();
    // The members are filled by position, so this list has to follow the order in which Context
    // declares them.
    Context c{*f, f->data(), rights.value(QLatin1String("edit")).toBool(), rights.value(QLatin1String("member_id")).toString()};
    if (write && !c.edit) {
        refusal = Answer::message(403, QStringLiteral("You can't change this tour's plan."));
        return std::nullopt;
    }
    return c;
}

// The only place where changes to the working copy reach the stored file. A handler that returns
// before this call leaves the stored plan as it was, even if it has already changed `c.file`.
void save(Context &c)
{
    c.source.data() = c.file;
    c.source.store();
}

// --- Layouts ----------------------------------------------------------------------------

struct Layout {
    // These defaults are the same as the fallbacks in layoutOf; change both together.
    int bunks = 12;
    int decks = 1;
    int tiers = 3;
    // How many of the bunks are on the lower deck. It has a meaning only with two decks and is 0
    // otherwise.
    int lower = 0;
    bool suite = false;
};

// The names from top to bottom for 1, 2 or 3 levels. They become the last piece of a slot
// identifier and are what a person's "wish" is compared with, so renaming one would orphan the
// assignments stored under the old name.
QStringList tierNames(int tiers)
{
    if (tiers <= 1)
        return {QStringLiteral("single")};
    if (tiers == 2)
        return {QStringLiteral("top"), QStringLiteral("bottom")};
    return {QStringLiteral("top"), QStringLiteral("middle"), QStringLiteral("bottom")};
}

// Turns stored parameters into numbers that can be drawn, whatever the file holds. A preset with
// no entry in "layouts" gives an empty object and so the defaults: 12 bunks on one deck in three
// levels.
Layout layoutOf(const QJsonObject &file, const QJsonObject &vehicle)
{
    const QString preset = vehicle.value(QLatin1String("preset")).toString();
    const QJsonObject p = preset == QLatin1String("custom") ? vehicle.value(QLatin1String("custom")).toObject()
                                                            : file.value(QLatin1String("layouts")).toObject().value(preset).toObject();
    Layout l;
    // Must come before the limit on `lower`: at least one bunk keeps the upper bound bunks - 1
    // from going below 0, and std::clamp needs bounds in the right order.
    l.bunks = std::max(1, p.value(QLatin1String("bunks")).toInt(12));
    l.decks = std::clamp(p.value(QLatin1String("decks")).toInt(1), 1, 2);
    l.tiers = std::clamp(p.value(QLatin1String("tiers")).toInt(3), 1, 3);
    // Leaves at least one bunk for the upper deck: with 12 bunks, a stored 20 becomes 11.
    l.lower = l.decks == 2 ? std::clamp(p.value(QLatin1String("lower")).toInt(0), 0, l.bunks - 1) : 0;
    l.suite = p.value(QLatin1String("suite")).toBool();
    return l;
}

// One deck: its drawing and its slot identifiers in order.
struct Deck {
    QJsonObject drawing;
    // In the order in which they are drawn. Taken together, the decks' lists are all the places of
    // the vehicle, and "total" is counted from them.
    QStringList slotIds;
};

QJsonObject side(const QString &type, const QString &item)
{
    return QJsonObject{{QStringLiteral("type"), type}, {QStringLiteral("item"), item}};
}

// Lays one deck out from front to back as blocks along a single axis: the front part, the rows of
// bunks, then the rear. `bunks` leaves the suite out, which is added as a place of its own. For
// one deck with 12 bunks in three levels and no suite, the length is 530 for the front, 400 for
// two rows, 90 for the partition and 230 for the lounge, 1250 in all.
Deck drawDeck(int number, int bunks, int tiers, bool lowerDeck, bool twoDecks, bool suite)
{
    const int width = 300;
    const int sideDepth = 105;
    QJsonArray blocks;
    double at = 0;
    // Puts a block at the current position and moves the position on, so blocks touch without gaps
    // and the order of the calls is the order in the vehicle. The first three on a lower deck span
    // 0 to 190, 190 to 420 and 420 to 530.
    auto block = [&](double length, QJsonObject b) {
        b.insert(QStringLiteral("a0"), at);
        b.insert(QStringLiteral("a1"), at + length);
        blocks.append(b);
        at += length;
    };
    QStringList slotIds;
    if (lowerDeck) {
        block(190, {{QStringLiteral("kind"), QStringLiteral("driver")}, {QStringLiteral("door"), true}});
        block(230, {{QStringLiteral("kind"), QStringLiteral("lounge")}, {QStringLiteral("label"), QStringLiteral("Front lounge")},
                    {QStringLiteral("table"), true}});
        // The right side of the galley holds the stairs when there is a deck above, and the toilet
        // otherwise.
        block(110, {{QStringLiteral("kind"), QStringLiteral("galley")},
                    {QStringLiteral("left"), side(QStringLiteral("fixture"), QStringLiteral("kitchen"))},
                    {QStringLiteral("right"), side(QStringLiteral("fixture"), twoDecks ? QStringLiteral("stairs") : QStringLiteral("wc"))},
                    {QStringLiteral("door"), true}});
    } else {
        block(110, {{QStringLiteral("kind"), QStringLiteral("landing")},
                    {QStringLiteral("left"), side(QStringLiteral("fixture"), QStringLiteral("wardrobe"))},
                    {QStringLiteral("right"), side(QStringLiteral("fixture"), QStringLiteral("stairs"))}});
    }
    const QStringList names = tierNames(tiers);
    // Counts the bunks still to be placed; `bunks` itself keeps the full number, which the storage
    // block at the end depends on.
    int left = bunks;
    int row = 1;
    // Fills a row's left wall from top to bottom, then its right wall, then starts the next row.
    // Seven bunks in three levels give three left and three right in row 1, and a single top bunk
    // on the left in row 2. With 0 bunks no row is drawn.
    while (left > 0) {
        QJsonObject b{{QStringLiteral("kind"), QStringLiteral("bunks")}};
        for (const char *wall : {"left", "right"}) {
            // Leaves the wall out of the block altogether, so an odd last row has no empty "right"
            // entry.
            if (left <= 0)
                break;
            const bool isLeft = QLatin1String(wall) == QLatin1String("left");
            QJsonArray stack;
            for (const QString &tier : names) {
                if (left <= 0)
                    break;
                // Builds the key used in "assign", for example "1-L2-top" for deck 1, left side,
                // row 2, top level. slotParts splits it at the dashes, so no piece may contain
                // one. A changed format would no longer match the stored assignments.
                const QString slot = QStringLiteral("%1-%2%3-%4").arg(number).arg(isLeft ? QStringLiteral("L") : QStringLiteral("R")).arg(row).arg(tier);
                stack.append(QJsonObject{{QStringLiteral("slot"), slot}, {QStringLiteral("tier"), tier}});
                slotIds << slot;
                --left;
            }
            b.insert(QLatin1String(wall), QJsonObject{{QStringLiteral("type"), QStringLiteral("bunk")},
                                                       {QStringLiteral("row"), row},
                                                       {QStringLiteral("side"), isLeft ? QStringLiteral("L") : QStringLiteral("R")},
                                                       {QStringLiteral("tiers"), stack}});
        }
        // Each row has the same length, however many of its bunks are filled.
        block(200, b);
        ++row;
    }
    if (lowerDeck && !twoDecks) {
        block(90, {{QStringLiteral("kind"), QStringLiteral("partition")}});
    }
    if (suite) {
        // Follows the same pattern with the side letter S, so slotParts reads it as row 1 and
        // level "single". A deck has at most one suite, hence the fixed 1.
        const QString slot = QStringLiteral("%1-S1-single").arg(number);
        block(260, {{QStringLiteral("kind"), QStringLiteral("suite")}, {QStringLiteral("suite"), QJsonObject{{QStringLiteral("slot"), slot}}},
                    {QStringLiteral("label"), QStringLiteral("Star suite")}});
        slotIds << slot;
    } else {
        block(230, {{QStringLiteral("kind"), lowerDeck && twoDecks ? QStringLiteral("luggage") : QStringLiteral("lounge_u")},
                    {QStringLiteral("label"), QStringLiteral("Back lounge")}});
    }
    if (lowerDeck && twoDecks && bunks == 0)
        block(90, {{QStringLiteral("kind"), QStringLiteral("storage")}});
    // After the last block, `at` is the end of the deck and therefore its length.
    return {QJsonObject{{QStringLiteral("length"), at}, {QStringLiteral("width"), width}, {QStringLiteral("side"), sideDepth},
                        {QStringLiteral("blocks"), blocks}},
            slotIds};
}

// The suite counts as one of the layout's bunks and is taken off the ordinary ones, so the number
// of slots stays equal to `bunks`.
QList<Deck> drawVehicle(const Layout &l)
{
    // On one deck, 12 bunks with a suite become 11 ordinary bunks and the suite.
    if (l.decks == 1)
        return {drawDeck(1, l.bunks - (l.suite ? 1 : 0), l.tiers, true, false, l.suite)};
    // The suite of a double-decker is upstairs. 16 bunks with 4 below and a suite leave 16 - 4 - 1
    // = 11 ordinary bunks above, and 4 + 11 + 1 is 16 again.
    const int upper = l.bunks - l.lower - (l.suite ? 1 : 0);
    return {drawDeck(1, l.lower, l.tiers, true, true, false), drawDeck(2, std::max(0, upper), l.tiers, false, true, l.suite)};
}

// Draws the vehicle just to collect its slots, so the places that may be assigned cannot differ
// from those shown. The order is deck by deck, row by row, left before right, top to bottom, with
// the suite last; autoFill hands out bunks in this order.
QStringList slotsOf(const QJsonObject &file, const QJsonObject &vehicle)
{
    QStringList out;
    for (const Deck &d : drawVehicle(layoutOf(file, vehicle)))
        out << d.slotIds;
    return out;
}

QString personName(const QJsonObject &file, const QString &memberId)
{
    for (const QJsonValue &p : file.value(QLatin1String("people")).toArray()) {
        if (p.toObject().value(QLatin1String("id")).toString() == memberId)
            return p.toObject().value(QLatin1String("name")).toString();
    }
    // Someone who is in a bunk but not in "people" is shown by id, so the bunk does not look free.
    return memberId;
}

// A slot identifier's parts: deck, side letter, row, level.
void slotParts(const QString &slot, int &deck, QString &side, int &row, QString &tier)
{
    // Undoes the format made in drawDeck: "2-R3-middle" gives deck 2, side "R", row 3 and level
    // "middle". value() returns empty text for a missing piece, so a shorter text yields 0 or
    // empty parts and reads nothing out of range.
    const QStringList pieces = slot.split(QLatin1Char('-'));
    deck = pieces.value(0).toInt();
    side = pieces.value(1).left(1);
    row = pieces.value(1).mid(1).toInt();
    tier = pieces.value(2);
}

// Joins the stored assignments to the freshly drawn layout and shows each occupant twice: inside
// the drawing and in the flat "slots" list. `me` is the caller's crew member and may be empty.
QJsonObject vehicleAnswer(const QJsonObject &file, const QJsonObject &stored, const QString &me)
{
    const Layout l = layoutOf(file, stored);
    const QJsonObject assign = stored.value(QLatin1String("assign")).toObject();
    // Fills the occupant of one bunk record of the drawing.
    auto occupy = [&](QJsonObject bunk) {
        // Takes the bunk by value and returns the changed copy, which the caller has to put back.
        // Without an assignment the bunk comes back unchanged, so a missing "name" means that it
        // is free.
        const QJsonObject a = assign.value(bunk.value(QLatin1String("slot")).toString()).toObject();
        if (a.contains(QLatin1String("member_id"))) {
            const QString member = a.value(QLatin1String("member_id")).toString();
            bunk.insert(QStringLiteral("name"), personName(file, member));
            // The test for an empty `me` keeps a caller without a crew member from being matched
            // with an assignment whose id is empty.
            if (!me.isEmpty() && member == me)
                bunk.insert(QStringLiteral("me"), true);
        } else if (a.contains(QLatin1String("guest"))) {
            bunk.insert(QStringLiteral("name"), a.value(QLatin1String("guest")).toString());
        }
        return bunk;
    };
    QJsonArray drawing;
    QJsonArray slotIds;
    int taken = 0;
    for (const Deck &deck : drawVehicle(l)) {
        QJsonObject d = deck.drawing;
        QJsonArray blocks;
        // JSON values are read as copies, so the nested parts are rebuilt from the inside out:
        // levels into the wall, wall into the block, blocks into the deck.
        for (const QJsonValue &bv : d.value(QLatin1String("blocks")).toArray()) {
            QJsonObject b = bv.toObject();
            for (const char *wall : {"left", "right"}) {
                QJsonObject s = b.value(QLatin1String(wall)).toObject();
                // Passes over fixtures and missing walls. Without this check, a block that has no
                // walls would be given empty ones.
                if (!s.contains(QLatin1String("tiers")))
                    continue;
                QJsonArray tiers;
                for (const QJsonValue &t : s.value(QLatin1String("tiers")).toArray())
                    tiers.append(occupy(t.toObject()));
                s.insert(QStringLiteral("tiers"), tiers);
                b.insert(QLatin1String(wall), s);
            }
            if (b.contains(QLatin1String("suite")))
                b.insert(QStringLiteral("suite"), occupy(b.value(QLatin1String("suite")).toObject()));
            blocks.append(b);
        }
        d.insert(QStringLiteral("blocks"), blocks);
        drawing.append(d);
        // Goes by the slots of the layout and not by the stored map, so an assignment to a bunk
        // that the layout lacks is neither listed nor counted.
        for (const QString &slot : deck.slotIds) {
            int deckNo = 0, row = 0;
            QString sideLetter, tier;
            slotParts(slot, deckNo, sideLetter, row, tier);
            QJsonObject s{{QStringLiteral("slot"), slot}, {QStringLiteral("deck"), deckNo}, {QStringLiteral("side"), sideLetter},
                          {QStringLiteral("row"), row}, {QStringLiteral("tier"), tier}};
            const QJsonObject a = assign.value(slot).toObject();
            if (a.contains(QLatin1String("member_id"))) {
                s.insert(QStringLiteral("member_id"), a.value(QLatin1String("member_id")));
                s.insert(QStringLiteral("name"), personName(file, a.value(QLatin1String("member_id")).toString()));
                // Counted in this loop only, not in occupy(), which sees the same people and would
                // count them a second time.
                ++taken;
            } else if (a.contains(QLatin1String("guest"))) {
                s.insert(QStringLiteral("guest_name"), a.value(QLatin1String("guest")));
                s.insert(QStringLiteral("name"), a.value(QLatin1String("guest")));
                ++taken;
            }
            slotIds.append(s);
        }
    }
    QJsonObject v{{QStringLiteral("id"), stored.value(QLatin1String("id"))},
                  {QStringLiteral("name"), stored.value(QLatin1String("name"))},
                  {QStringLiteral("decks"), l.decks},
                  {QStringLiteral("taken"), taken},
                  {QStringLiteral("total"), slotIds.size()},
                  {QStringLiteral("drawing"), drawing},
                  {QStringLiteral("slots"), slotIds}};
    // Optional keys are left out when they are missing or empty text. saveVehicle stores empty
    // text for fields that were not sent, so this is where those disappear again.
    for (const char *key : {"notes", "start_date", "end_date", "company", "preset", "custom"}) {
        const QJsonValue value = stored.value(QLatin1String(key));
        if (!value.isUndefined() && !(value.isString() && value.toString().isEmpty()))
            v.insert(QLatin1String(key), value);
    }
    const QString preset = stored.value(QLatin1String("preset")).toString();
    // Adds the preset's name from the file's list. A preset that is not listed simply gets neither
    // of the two keys.
    for (const QJsonValue &p : file.value(QLatin1String("presets")).toArray()) {
        const QJsonObject o = p.toObject();
        if (o.value(QLatin1String("key")).toString() != preset)
            continue;
        v.insert(QStringLiteral("preset_name"), o.value(QLatin1String("name")));
        // Sent as a yes or no that says whether the preset's entry names a company, not as the
        // company itself.
        v.insert(QStringLiteral("preset_company"), !o.value(QLatin1String("company")).toString().isEmpty());
    }
    return v;
}

// Builds the whole plan, which reads and successful writes alike send back. `extra` carries what
// only one route reports, such as "cleared" or "placed"; it is merged last and would replace a
// plan key of the same name.
QJsonObject bunksAnswer(const Context &c, const QJsonObject &extra = {})
{
    QJsonArray vehicles;
    QJsonArray mine;
    for (const QJsonValue &value : c.file.value(QLatin1String("vehicles")).toArray()) {
        const QJsonObject stored = value.toObject();
        const QJsonObject v = vehicleAnswer(c.file, stored, c.memberId);
        vehicles.append(v);
        for (const QJsonValue &s : v.value(QLatin1String("slots")).toArray()) {
            // A free bunk or a guest's has no "member_id" and reads as empty text. Without the
            // first test, a caller with no crew member would be shown all of those as their own.
            if (!c.memberId.isEmpty() && s.toObject().value(QLatin1String("member_id")).toString() == c.memberId)
                mine.append(QJsonObject{{QStringLiteral("vehicle"), v.value(QLatin1String("name"))},
                                        {QStringLiteral("slot"), s.toObject().value(QLatin1String("slot"))},
                                        {QStringLiteral("decks"), v.value(QLatin1String("decks"))}});
        }
    }
    QJsonObject out{{QStringLiteral("can_edit"), c.edit},
                    {QStringLiteral("vehicles"), vehicles},
                    {QStringLiteral("people"), c.file.value(QLatin1String("people")).toArray()},
                    {QStringLiteral("groups"), c.file.value(QLatin1String("groups")).toArray()},
                    {QStringLiteral("mine"), mine},
                    {QStringLiteral("presets"), c.file.value(QLatin1String("presets")).toArray()}};
    // Present only if the file sets it; saveVehicle uses 30 when it does not.
    if (c.file.contains(QLatin1String("max_bunks")))
        out.insert(QStringLiteral("max_bunks"), c.file.value(QLatin1String("max_bunks")));
    for (auto it = extra.constBegin(); it != extra.constEnd(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

// The tour for a write to the call's {vehicle}, with the vehicle's index; refused with 404 for an
// unknown vehicle.
std::optional<Context> openVehicle(Call &call, Answer &refusal, qsizetype &index)
{
    // Asks for write access, so use this only for routes that change the plan.
    auto c = open(call, refusal, true);
    if (!c)
        return std::nullopt;
    // The index refers to the "vehicles" array as it is now. It stays right only until entries are
    // added or removed, so callers use it on a fresh copy of that array.
    index = indexById(c->file.value(QLatin1String("vehicles")).toArray(), call.param(QStringLiteral("vehicle")));
    if (index < 0) {
        refusal = Answer::notFound();
        return std::nullopt;
    }
    return c;
}

bool knownPerson(const QJsonObject &file, const QString &id)
{
    for (const QJsonValue &p : file.value(QLatin1String("people")).toArray()) {
        if (p.toObject().value(QLatin1String("id")).toString() == id)
            return true;
    }
    return false;
}

Answer getBunks(Call &call)
{
    Answer refusal;
    const auto c = open(call, refusal, false);
    return c ? Answer::json(bunksAnswer(*c)) : refusal;
}

// Adding (no {vehicle}) and changing a vehicle: name, preset, company, notes, start_date,
// end_date, and for an own layout bunks (1 to max_bunks), decks (1, 2), tiers (1 to 3), lower.
Answer saveVehicle(Call &call, bool adding)
{
    // Both uses replace all editable fields, so a field that is not sent ends up empty. When
    // changing a vehicle, only its id and the bunks that still exist are carried over. Nothing is
    // stored until all checks have passed.
    Answer refusal;
    auto c = open(call, refusal, true);
    if (!c)
        return refusal;
    const QJsonObject body = call.request.json();
    const QString name = body.value(QLatin1String("name")).toString().trimmed();
    if (name.isEmpty())
        return Answer::message(422, QStringLiteral("Give the vehicle a name."));
    const QString preset = body.value(QLatin1String("preset")).toString();
    QJsonObject custom;
    if (preset == QLatin1String("custom")) {
        const int most = c->file.value(QLatin1String("max_bunks")).toInt(30);
        // toInt(0) turns a missing, textual or fractional number into 0. The limits below then
        // refuse it for bunks, decks and tiers, while 0 is a valid `lower`.
        const int bunks = body.value(QLatin1String("bunks")).toInt(0);
        const int decks = body.value(QLatin1String("decks")).toInt(0);
        const int tiers = body.value(QLatin1String("tiers")).toInt(0);
        const int lower = body.value(QLatin1String("lower")).toInt(0);
        if (bunks < 1 || bunks > most)
            return Answer::message(422, QStringLiteral("An own layout has 1 to %1 bunks.").arg(most));
        // With two decks, `lower` has to stay under the number of bunks so that the upper deck
        // gets at least one. On one deck a too large `lower` is let through, because it is stored
        // as 0 below.
        if (decks < 1 || decks > 2 || tiers < 1 || tiers > 3 || lower < 0 || (decks == 2 && lower >= bunks))
            return Answer::message(422, QStringLiteral("This layout cannot be built."));
        // Keeps `lower` at 0 for one deck, as layoutOf reads it. No "suite" is stored, so an own
        // layout is drawn without one.
        custom = QJsonObject{{QStringLiteral("bunks"), bunks}, {QStringLiteral("decks"), decks}, {QStringLiteral("tiers"), tiers},
                             {QStringLiteral("lower"), decks == 2 ? lower : 0}};
    } else if (!c->file.value(QLatin1String("layouts")).toObject().contains(preset)) {
        return Answer::message(422, QStringLiteral("Unknown bus layout."));
    }
    const QString start = body.value(QLatin1String("start_date")).toString();
    const QString end = body.value(QLatin1String("end_date")).toString();
    // Either date may be missing; they are compared only when both are there. The comparison is by
    // text and relies on zero-padded year-month-day values.
    if (!start.isEmpty() && !end.isEmpty() && end < start)
        return Answer::message(422, QStringLiteral("The last day is before the first."));

    QJsonArray vehicles = c->file.value(QLatin1String("vehicles")).toArray();
    QJsonObject stored;
    qsizetype index = -1;
    if (!adding) {
        index = indexById(c->file.value(QLatin1String("vehicles")).toArray(), call.param(QStringLiteral("vehicle")));
        if (index < 0)
            return Answer::notFound();
        stored = vehicles.at(index).toObject();
    } else {
        // A new vehicle starts with an empty map, so the clean-up of bunks below runs for it too
        // and finds nothing to clear.
        stored.insert(QStringLiteral("id"), c->source.newId(QStringLiteral("v-")));
        stored.insert(QStringLiteral("assign"), QJsonObject());
    }
    stored.insert(QStringLiteral("name"), body.value(QLatin1String("name")).toString());
    stored.insert(QStringLiteral("preset"), preset);
    // Removed first so that a vehicle changed from an own layout to a preset keeps none of its old
    // numbers, which vehicleAnswer would otherwise still send.
    stored.remove(QStringLiteral("custom"));
    if (!custom.isEmpty())
        stored.insert(QStringLiteral("custom"), custom);
    for (const char *key : {"company", "notes", "start_date", "end_date"})
        stored.insert(QLatin1String(key), body.value(QLatin1String(key)).toString());
    // Bunks the new layout no longer has are cleared.
    const QStringList slotIds = slotsOf(c->file, stored);
    QJsonObject assign = stored.value(QLatin1String("assign")).toObject();
    int cleared = 0;
    // keys() returns a separate list, so entries can be removed inside the loop. The slots were
    // worked out after the new preset and custom values were set. Going from 12 to 9 bunks in
    // three levels drops the right wall of row 2, so someone in "1-R2-bottom" loses their bunk and
    // `cleared` becomes 1.
    for (const QString &slot : assign.keys()) {
        if (!slotIds.contains(slot)) {
            assign.remove(slot);
            ++cleared;
        }
    }
    stored.insert(QStringLiteral("assign"), assign);
    // The array has not changed since the index was looked up, so the index still points at the
    // same vehicle.
    if (adding)
        vehicles.append(stored);
    else
        vehicles.replace(index, stored);
    c->file.insert(QStringLiteral("vehicles"), vehicles);
    save(*c);
    // Tells the client how many people or guests lost their place through the new layout;
    // "created" gives the id of an added vehicle.
    QJsonObject extra{{QStringLiteral("cleared"), cleared}};
    if (adding)
        extra.insert(QStringLiteral("created"), stored.value(QLatin1String("id")));
    return Answer::json(bunksAnswer(*c, extra), adding ? 201 : 200);
}

Answer deleteVehicle(Call &call)
{
    Answer refusal;
    qsizetype index = -1;
    auto c = openVehicle(call, refusal, index);
    if (!c)
        return refusal;
    QJsonArray vehicles = c->file.value(QLatin1String("vehicles")).toArray();
    // The assignments are part of the vehicle, so its occupants become unplaced with it and need
    // no further clean-up.
    vehicles.removeAt(index);
    c->file.insert(QStringLiteral("vehicles"), vehicles);
    save(*c);
    return Answer::json(bunksAnswer(*c));
}

// The whole slot map of one vehicle: {"slots": {<slot>: {"member_id"} | {"guest"}}}. A member
// placed here leaves their bunks in the tour's other vehicles.
Answer putPlan(Call &call)
{
    Answer refusal;
    qsizetype index = -1;
    auto c = openVehicle(call, refusal, index);
    if (!c)
        return refusal;
    const QJsonValue sent = call.request.json().value(QLatin1String("slots"));
    // An empty object is accepted and empties the vehicle. Only a missing or wrongly typed map is
    // refused, so a faulty request cannot clear the plan.
    if (!sent.isObject())
        return Answer::message(422, QStringLiteral("The bunk map is missing."));
    QJsonArray vehicles = c->file.value(QLatin1String("vehicles")).toArray();
    QJsonObject stored = vehicles.at(index).toObject();
    const QStringList slotIds = slotsOf(c->file, stored);
    // Built up from nothing, so a bunk that is not in the request becomes free.
    QJsonObject assign;
    QSet<QString> members;
    const QJsonObject map = sent.toObject();
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        // One bad entry refuses the whole map. All of this works on local copies, so the entries
        // read before it have no effect.
        if (!slotIds.contains(it.key()))
            return Answer::message(422, QStringLiteral("This vehicle has no bunk %1.").arg(it.key()));
        const QJsonObject value = it.value().toObject();
        // When both are sent, the member wins and the guest's name is dropped. A null "member_id"
        // is not text and lets the guest count.
        if (value.value(QLatin1String("member_id")).isString()) {
            const QString member = value.value(QLatin1String("member_id")).toString();
            if (!knownPerson(c->file, member))
                return Answer::message(422, QStringLiteral("Unknown person."));
            if (members.contains(member))
                return Answer::message(422, QStringLiteral("A person can only have one bunk in a vehicle."));
            // Serves two purposes: it finds a person placed twice in this map, and it tells the
            // loop below whom to take out of the other vehicles.
            members.insert(member);
            assign.insert(it.key(), QJsonObject{{QStringLiteral("member_id"), member}});
        } else if (value.value(QLatin1String("guest")).isString() && !value.value(QLatin1String("guest")).toString().trimmed().isEmpty()) {
            assign.insert(it.key(), QJsonObject{{QStringLiteral("guest"), value.value(QLatin1String("guest")).toString().trimmed()}});
        } else {
            return Answer::message(422, QStringLiteral("A bunk holds a person or a guest."));
        }
    }
    for (qsizetype i = 0; i < vehicles.size(); ++i) {
        // The vehicle itself is left out, since its map is replaced as a whole after the loop.
        if (i == index)
            continue;
        QJsonObject other = vehicles.at(i).toObject();
        QJsonObject otherAssign = other.value(QLatin1String("assign")).toObject();
        for (const QString &slot : otherAssign.keys()) {
            // A guest's entry has no "member_id" and reads as empty text. `members` holds only ids
            // found among the tour's people, so guests in other vehicles stay where they are.
            if (members.contains(otherAssign.value(slot).toObject().value(QLatin1String("member_id")).toString()))
                otherAssign.remove(slot);
        }
        other.insert(QStringLiteral("assign"), otherAssign);
        vehicles.replace(i, other);
    }
    stored.insert(QStringLiteral("assign"), assign);
    vehicles.replace(index, stored);
    c->file.insert(QStringLiteral("vehicles"), vehicles);
    save(*c);
    return Answer::json(bunksAnswer(*c));
}

// Fills free bunks with the people (of {"group"}: a group id, else everyone) who have no bunk
// in any vehicle of the tour, each on the level they wish for when one is free there.
Answer autoFill(Call &call)
{
    Answer refusal;
    qsizetype index = -1;
    auto c = openVehicle(call, refusal, index);
    if (!c)
        return refusal;
    const QJsonValue group = call.request.json().value(QLatin1String("group"));
    QString groupName;
    // A group that is missing or null means everyone. The request names the group by id but a
    // person carries its name, so the id is translated first.
    if (group.isString()) {
        for (const QJsonValue &g : c->file.value(QLatin1String("groups")).toArray()) {
            if (g.toObject().value(QLatin1String("id")).toString() == group.toString())
                groupName = g.toObject().value(QLatin1String("name")).toString();
        }
        // Refusing here matters because an empty `groupName` means "no filter" further down: an
        // unknown group would otherwise place everyone.
        if (groupName.isEmpty())
            return Answer::message(422, QStringLiteral("Unknown group."));
    }
    QJsonArray vehicles = c->file.value(QLatin1String("vehicles")).toArray();
    // Collected over all vehicles, not just this one, so nobody gets a second bunk elsewhere.
    // Guests only add an empty id to the set.
    QSet<QString> placed;
    for (const QJsonValue &v : vehicles) {
        const QJsonObject assign = v.toObject().value(QLatin1String("assign")).toObject();
        for (const QJsonValue &a : assign)
            placed.insert(a.toObject().value(QLatin1String("member_id")).toString());
    }
    QJsonObject stored = vehicles.at(index).toObject();
    QJsonObject assign = stored.value(QLatin1String("assign")).toObject();
    // Keeps the order of slotsOf, so its first entry is the free bunk nearest the front on the
    // lowest deck that has room.
    QStringList free;
    for (const QString &slot : slotsOf(c->file, stored)) {
        if (!assign.contains(slot))
            free << slot;
    }
    int count = 0, left = 0;
    for (const QJsonValue &p : c->file.value(QLatin1String("people")).toArray()) {
        const QJsonObject person = p.toObject();
        const QString id = person.value(QLatin1String("id")).toString();
        if (placed.contains(id) || (!groupName.isEmpty() && person.value(QLatin1String("group")).toString() != groupName))
            continue;
        // Goes on instead of stopping, so that `left` counts everyone still without a bunk.
        if (free.isEmpty()) {
            ++left;
            continue;
        }
        const QString wish = person.value(QLatin1String("wish")).toString();
        // Stays 0, the first free bunk, when there is no wish or no bunk on that level is free:
        // the wish is a preference and never leaves a person out.
        qsizetype pick = 0;
        for (qsizetype i = 0; i < free.size(); ++i) {
            // Includes the dash so that the whole last piece has to match. With "1-L1-top" and
            // "1-L1-middle" free and the wish "middle", the second one is picked.
            if (!wish.isEmpty() && free.at(i).endsWith(QLatin1Char('-') + wish)) {
                pick = i;
                break;
            }
        }
        // takeAt() also removes the bunk from the free list, so it cannot be given to the next
        // person.
        assign.insert(free.takeAt(pick), QJsonObject{{QStringLiteral("member_id"), id}});
        ++count;
    }
    stored.insert(QStringLiteral("assign"), assign);
    vehicles.replace(index, stored);
    c->file.insert(QStringLiteral("vehicles"), vehicles);
    save(*c);
    return Answer::json(bunksAnswer(*c, {{QStringLiteral("placed"), count}, {QStringLiteral("left"), left}}));
}

// Puts the title in a PDF comment line ahead of one empty page. The title can be found in the
// bytes but does not show on the page.
QByteArray smallPdf(const QString &title)
{
    return QByteArrayLiteral("%PDF-1.4\n% ") + title.toUtf8() +
           QByteArrayLiteral("\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                             "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                             "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >> endobj\n"
                             "trailer << /Root 1 0 R >>\n%%EOF\n");
}

// Quotes a field only if it holds a comma, a quote or a line break, and doubles the quotes inside
// it: 5" cable, long becomes "5"" cable, long". Other text goes out unchanged.
QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')))
        return text;
    // Works on a copy, because replace() changes the string it is called on.
    return QLatin1Char('"') + QString(text).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

// The bunk plan PDF: "?v=<vehicle>" gives that vehicle's alone (404 for an unknown one).
Answer bunksPdf(Call &call)
{
    Answer refusal;
    const auto c = open(call, refusal, false);
    if (!c)
        return refusal;
    // Fully decoded, so that an id with percent-encoded characters compares equal to the stored
    // one. Without "v" the text is empty and the plan is for all vehicles.
    const QString only = QUrlQuery(call.request.query).queryItemValue(QStringLiteral("v"), QUrl::FullyDecoded);
    if (!only.isEmpty() && indexById(c->file.value(QLatin1String("vehicles")).toArray(), only) < 0)
        return Answer::notFound();
    return {200, smallPdf(QStringLiteral("Bunk plan ") + c->tour()->name() + (only.isEmpty() ? QString() : QLatin1Char(' ') + only)),
            "application/pdf"};
}

Answer bunksCsv(Call &call)
{
    Answer refusal;
    const auto c = open(call, refusal, false);
    if (!c)
        return refusal;
    QStringList lines{QStringLiteral("vehicle,bunk,name")};
    // Uses the same answer as the plan route, so the file lists the bunks in the same order. Free
    // bunks are included, with an empty name.
    const QJsonObject plan = bunksAnswer(*c);
    for (const QJsonValue &v : plan.value(QLatin1String("vehicles")).toArray()) {
        // The slot needs no quoting, since drawDeck makes it from digits, letters and dashes only.
        for (const QJsonValue &s : v.toObject().value(QLatin1String("slots")).toArray())
            lines << csvField(v.toObject().value(QLatin1String("name")).toString()) + QLatin1Char(',') +
                         s.toObject().value(QLatin1String("slot")).toString() + QLatin1Char(',') +
                         csvField(s.toObject().value(QLatin1String("name")).toString());
    }
    return {200, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), "text/csv"};
}

// --- Gear -------------------------------------------------------------------------------

// A money or weight text as the service reads it: digits with an optional decimal point or
// comma; empty is none. Returns false for anything else.
bool readNumber(const QString &text, std::optional<double> &out)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        // An empty field is valid and clears `out`, so the caller can tell "not given" from 0.
        out.reset();
        return true;
    }
    // Compiled once and kept. The pattern has no sign and wants digits on both sides of the mark,
    // so "-5", ".5" and "1.234,50" are refused.
    static const QRegularExpression number(QStringLiteral("^\\d+([.,]\\d+)?$"));
    if (!number.match(t).hasMatch())
        return false;
    out = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    return true;
}

// Writes a number with a comma between thousands. For 1234567.5 and two decimals the text is
// "1234567.50" with the point at 7; commas go in at 4 and then at 1, giving "1,234,567.50".
QString grouped(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    const qsizetype dot = decimals > 0 ? text.indexOf(QLatin1Char('.')) : text.size();
    // Going from right to left keeps the positions still to come valid after each insert. Stopping
    // at 0 prevents a leading comma: "123.00" stays as it is.
    for (qsizetype i = dot - 3; i > 0; i -= 3)
        text.insert(i, QLatin1Char(','));
    return text;
}

// Checks the text fields of a line and gives the stored line; the problem's text otherwise.
std::optional<QString> readLine(const QJsonObject &body, QJsonObject &line)
{
    // Reads text only: a value sent as a JSON number comes out empty and counts as not given.
    // `line` is filled while the checks run, so after a problem it may be half changed and the
    // caller has to drop it. An empty result means the line is good.
    auto text = [&](const char *key) { return body.value(QLatin1String(key)).toString(); };
    const QString description = text("description").trimmed();
    if (description.isEmpty())
        return QStringLiteral("Description missing");
    line.insert(QStringLiteral("description"), description);
    const QString qty = text("qty").trimmed();
    bool ok = true;
    // An empty quantity means 1. toInt() sets `ok` to false for "2.5" or "two", which the check
    // below turns into the message.
    const int n = qty.isEmpty() ? 1 : qty.toInt(&ok);
    if (!ok || n < 1)
        return QStringLiteral("Qty must be a whole number");
    line.insert(QStringLiteral("qty"), n);
    std::optional<double> value, weight;
    if (!readNumber(text("value"), value))
        return QStringLiteral("Value must be a number");
    if (!readNumber(text("weight_kg"), weight))
        return QStringLiteral("Weight must be a number in kg");
    // Put in upper case before the check, so "de" is accepted and stored as "DE". Only the form is
    // checked, not whether the country exists.
    const QString origin = text("origin").trimmed().toUpper();
    if (!origin.isEmpty() && !QRegularExpression(QStringLiteral("^[A-Z]{2}$")).match(origin).hasMatch())
        return QStringLiteral("Country of origin must be a 2-letter code");
    // `line` may be an existing one with old values, so an empty field has to remove its key.
    // Otherwise a cleared field would keep its former text.
    for (const char *key : {"case_no", "manufacturer", "model", "serial_no", "dims", "notes"}) {
        const QString t = text(key).trimmed();
        if (t.isEmpty())
            line.remove(QLatin1String(key));
        else
            line.insert(QLatin1String(key), t);
    }
    // Stored as display text: 1234.5 becomes "1,234.50". A missing value has no key at all, which
    // is how gearAnswer finds incomplete lines.
    if (value)
        line.insert(QStringLiteral("value"), grouped(*value, 2));
    else
        line.remove(QStringLiteral("value"));
    if (weight)
        line.insert(QStringLiteral("weight_kg"), grouped(*weight, 1));
    else
        line.remove(QStringLiteral("weight_kg"));
    if (origin.isEmpty())
        line.remove(QStringLiteral("origin"));
    else
        line.insert(QStringLiteral("origin"), origin);
    return std::nullopt;
}

// Undoes grouped(): "1,234.50" gives 1234.5. Here the comma separates thousands, unlike in
// readNumber, so this fits stored values and not what a user typed.
double numberOf(const QJsonValue &text)
{
    return text.toString().remove(QLatin1Char(',')).toDouble();
}

// Works the totals out from the lines on each call, so they are never stored and cannot become
// stale. `extra` is merged last, as in bunksAnswer.
QJsonObject gearAnswer(const Context &c, const QJsonObject &extra = {})
{
    const QJsonObject gear = c.file.value(QLatin1String("gear")).toObject();
    const QJsonArray items = gear.value(QLatin1String("items")).toArray();
    int pieces = 0, missing = 0;
    double value = 0, weight = 0;
    bool anyValue = false, anyWeight = false;
    QSet<QString> cases;
    for (const QJsonValue &v : items) {
        const QJsonObject i = v.toObject();
        const int qty = i.value(QLatin1String("qty")).toInt();
        pieces += qty;
        // Counts lines, not pieces, and a line that lacks both the value and the origin counts
        // once.
        if (!i.contains(QLatin1String("value")) || !i.contains(QLatin1String("origin")))
            ++missing;
        if (i.contains(QLatin1String("value"))) {
            // Value and weight are per piece: 3 pieces at "1,200.00" add 3600 to the total.
            value += qty * numberOf(i.value(QLatin1String("value")));
            // Remembers that at least one line had a value. Without any, the total is left out
            // rather than sent as "0.00".
            anyValue = true;
        }
        if (i.contains(QLatin1String("weight_kg"))) {
            weight += qty * numberOf(i.value(QLatin1String("weight_kg")));
            anyWeight = true;
        }
        // A set, so several lines in the same case count as one case, and lines without a case
        // number do not count.
        if (!i.value(QLatin1String("case_no")).toString().isEmpty())
            cases.insert(i.value(QLatin1String("case_no")).toString());
    }
    QJsonObject totals{{QStringLiteral("items"), items.size()}, {QStringLiteral("pieces"), pieces},
                       {QStringLiteral("missing"), missing}, {QStringLiteral("cases"), cases.size()}};
    if (anyValue)
        totals.insert(QStringLiteral("value"), grouped(value, 2));
    if (anyWeight)
        totals.insert(QStringLiteral("weight"), grouped(weight, 1));
    // The currency is the gear list's own if set, then the general "currency" of the stored gear,
    // then EUR.
    QJsonObject out{{QStringLiteral("can_edit"), c.edit},
                    {QStringLiteral("currency"), gear.value(QLatin1String("gear_currency")).toString().isEmpty()
                                                     ? gear.value(QLatin1String("currency")).toString(QStringLiteral("EUR"))
                                                     : gear.value(QLatin1String("gear_currency")).toString()},
                    {QStringLiteral("totals"), totals},
                    {QStringLiteral("items"), items}};
    for (const char *key : {"currencies", "carnet_no", "carnet_holder", "gear_currency", "other_tours"}) {
        if (gear.contains(QLatin1String(key)))
            out.insert(QLatin1String(key), gear.value(QLatin1String(key)));
    }
    for (auto it = extra.constBegin(); it != extra.constEnd(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

// Replaces only the lines and keeps the rest of "gear", such as the carnet fields. It changes the
// working copy; the caller still has to save.
void setItems(Context &c, const QJsonArray &items)
{
    QJsonObject gear = c.file.value(QLatin1String("gear")).toObject();
    gear.insert(QStringLiteral("items"), items);
    c.file.insert(QStringLiteral("gear"), gear);
}

Answer getGear(Call &call)
{
    Answer refusal;
    const auto c = open(call, refusal, false);
    return c ? Answer::json(gearAnswer(*c)) : refusal;
}

// The columns of a pasted row: from a header row when the first row names "description",
// otherwise case, description, manufacturer, model, serial number, qty, value, origin, weight,
// dimensions.
QStringList pasteColumns(const QStringList &header, bool &fromHeader)
{
    // Pairs the start of a heading with the field that readLine expects. The order of the pairs is
    // also the column order for text without a header, so do not sort them.
    static const QList<QPair<QString, QString>> names{
        {QStringLiteral("case"), QStringLiteral("case_no")},         {QStringLiteral("description"), QStringLiteral("description")},
        {QStringLiteral("manufacturer"), QStringLiteral("manufacturer")}, {QStringLiteral("model"), QStringLiteral("model")},
        {QStringLiteral("serial"), QStringLiteral("serial_no")},     {QStringLiteral("qty"), QStringLiteral("qty")},
        {QStringLiteral("value"), QStringLiteral("value")},          {QStringLiteral("origin"), QStringLiteral("origin")},
        {QStringLiteral("weight"), QStringLiteral("weight_kg")},     {QStringLiteral("dimension"), QStringLiteral("dims")}};
    fromHeader = false;
    // The first row is a header only if one cell is exactly "description", apart from case and
    // outer spaces. A data row that merely contains the word is still read as data.
    for (const QString &cell : header)
        fromHeader = fromHeader || cell.trimmed().compare(QLatin1String("description"), Qt::CaseInsensitive) == 0;
    QStringList out;
    if (!fromHeader) {
        for (const auto &[word, key] : names)
            out << key;
        return out;
    }
    for (const QString &cell : header) {
        QString key;
        for (const auto &[word, k] : names) {
            // Comparing only the start lets "Weight (kg)" or "Serial number" match.
            if (cell.trimmed().toLower().startsWith(word))
                key = k;
        }
        // An unknown heading adds an empty key, so the columns after it keep their positions;
        // pasteGear skips the cells below it.
        out << key;
    }
    return out;
}

// Imports all rows or none. Good rows are gathered in `added` and problems in `problems`, and the
// list is touched only when all rows have been read without a problem.
Answer pasteGear(Context &c, const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    bool fromHeader = false;
    // The first line may still end in a carriage return at this point; pasteColumns trims its
    // cells and so copes with it.
    const QStringList columns = pasteColumns(lines.value(0).split(QLatin1Char('\t')), fromHeader);
    QJsonArray items = c.file.value(QLatin1String("gear")).toObject().value(QLatin1String("items")).toArray();
    QJsonArray added;
    QJsonArray problems;
    // Starts at the second line when the first one is a header.
    for (qsizetype n = fromHeader ? 1 : 0; n < lines.size(); ++n) {
        const QString raw = QString(lines.at(n)).remove(QLatin1Char('\r'));
        // Empty lines, such as one at the end of a copied table, are skipped but still counted in
        // the row numbers.
        if (raw.trimmed().isEmpty())
            continue;
        const QStringList cells = raw.split(QLatin1Char('\t'));
        QJsonObject body;
        // Rows may be shorter or longer than the column list: missing cells count as empty fields
        // and extra ones are ignored.
        for (qsizetype i = 0; i < columns.size() && i < cells.size(); ++i) {
            if (!columns.at(i).isEmpty())
                body.insert(columns.at(i), cells.at(i));
        }
        QJsonObject line;
        if (const auto problem = readLine(body, line)) {
            // Rows are numbered from 1 in the pasted text with the header included, so a problem
            // in the first data row below a header is reported as row 2. Reading goes on, so one
            // answer lists all the bad rows.
            problems.append(QJsonObject{{QStringLiteral("row"), int(n + 1)},
                                        {QStringLiteral("description"), body.value(QLatin1String("description")).toString().trimmed()},
                                        {QStringLiteral("message"), *problem}});
            continue;
        }
        line.insert(QStringLiteral("id"), c.source.newId(QStringLiteral("g-")));
        added.append(line);
    }
    if (!problems.isEmpty())
        return Answer::json({{QStringLiteral("message"), QStringLiteral("%1 of the rows could not be read; nothing was imported.").arg(problems.size())},
                             {QStringLiteral("rows"), problems}},
                            422);
    if (added.isEmpty())
        return Answer::json({{QStringLiteral("message"), QStringLiteral("Nothing to import.")}, {QStringLiteral("rows"), QJsonArray()}}, 422);
    for (const QJsonValue &line : added)
        items.append(line);
    // First reached here, after both refusals, so a refused paste leaves the list alone.
    setItems(c, items);
    save(c);
    return Answer::json(gearAnswer(c, {{QStringLiteral("imported"), added.size()}}));
}

// POST …/gear: {"what": "add" | "copy" | "settings" | "paste", …}.
Answer postGear(Call &call)
{
    // One route for four actions, chosen by "what". Each action saves for itself, and an unknown
    // one falls through to the 422 at the end with nothing changed.
    Answer refusal;
    auto c = open(call, refusal, true);
    if (!c)
        return refusal;
    const QJsonObject body = call.request.json();
    const QString what = body.value(QLatin1String("what")).toString();
    QJsonObject gear = c->file.value(QLatin1String("gear")).toObject();
    QJsonArray items = gear.value(QLatin1String("items")).toArray();
    if (what == QLatin1String("add")) {
        QJsonObject line;
        // readLine's messages have no full stop because the paste route sends them per row; here
        // it is added.
        if (const auto problem = readLine(body, line))
            return Answer::message(422, *problem + QLatin1Char('.'));
        line.insert(QStringLiteral("id"), c->source.newId(QStringLiteral("g-")));
        items.append(line);
        setItems(*c, items);
        save(*c);
        return Answer::json(gearAnswer(*c), 201);
    }
    if (what == QLatin1String("copy")) {
        const QString source = body.value(QLatin1String("source")).toString();
        // "other_gear" maps a source to its lines. An unknown source gives an undefined value,
        // which is no array and leads to the 404.
        const QJsonValue lines = c->file.value(QLatin1String("other_gear")).toObject().value(source);
        if (!lines.isArray())
            return Answer::message(404, QStringLiteral("That tour has no gear to copy."));
        int copied = 0;
        for (const QJsonValue &v : lines.toArray()) {
            QJsonObject line = v.toObject();
            // Replaces the id copied from the source, because changeItem finds a line by its id.
            // The lines in "other_gear" are not changed.
            line.insert(QStringLiteral("id"), c->source.newId(QStringLiteral("g-")));
            items.append(line);
            ++copied;
        }
        setItems(*c, items);
        save(*c);
        return Answer::json(gearAnswer(*c, {{QStringLiteral("copied"), copied}}));
    }
    if (what == QLatin1String("settings")) {
        const QString currency = body.value(QLatin1String("gear_currency")).toString();
        // Empty text is allowed and takes the gear list's own currency away, so that gearAnswer
        // falls back to the general one.
        if (!currency.isEmpty() && !gear.value(QLatin1String("currencies")).toArray().contains(currency))
            return Answer::message(422, QStringLiteral("Unknown currency."));
        // All three fields are written each time; one missing from the body is stored as empty
        // text. The lines stay, because `gear` was read whole and goes back whole.
        gear.insert(QStringLiteral("gear_currency"), currency);
        gear.insert(QStringLiteral("carnet_no"), body.value(QLatin1String("carnet_no")).toString());
        gear.insert(QStringLiteral("carnet_holder"), body.value(QLatin1String("carnet_holder")).toString());
        c->file.insert(QStringLiteral("gear"), gear);
        save(*c);
        return Answer::json(gearAnswer(*c));
    }
    if (what == QLatin1String("paste"))
        return pasteGear(*c, body.value(QLatin1String("paste")).toString());
    return Answer::message(422, QStringLiteral("Unknown action."));
}

// Shared by the PUT and DELETE routes, which differ only in `remove`.
Answer changeItem(Call &call, bool remove)
{
    Answer refusal;
    auto c = open(call, refusal, true);
    if (!c)
        return refusal;
    QJsonArray items = c->file.value(QLatin1String("gear")).toObject().value(QLatin1String("items")).toArray();
    const qsizetype index = indexById(items, call.param(QStringLiteral("item")));
    if (index < 0)
        return Answer::notFound();
    if (remove) {
        items.removeAt(index);
    } else {
        // readLine works on a copy of the stored line, so the id is kept and a problem leaves the
        // stored line unchanged. A field missing from the body reads as empty and is removed.
        QJsonObject line = items.at(index).toObject();
        if (const auto problem = readLine(call.request.json(), line))
            return Answer::message(422, *problem + QLatin1Char('.'));
        items.replace(index, line);
    }
    setItems(*c, items);
    save(*c);
    return Answer::json(gearAnswer(*c));
}

Answer carnetPdf(Call &call)
{
    Answer refusal;
    const auto c = open(call, refusal, false);
    if (!c)
        return refusal;
    return {200, smallPdf(QStringLiteral("Carnet ") + c->tour()->name()), "application/pdf"};
}

Answer gearCsv(Call &call)
{
    Answer refusal;
    const auto c = open(call, refusal, false);
    if (!c)
        return refusal;
    QStringList lines{QStringLiteral("case,description,manufacturer,model,serial,qty,value,origin,weight")};
    // Takes the lines from gearAnswer, so the file has the same lines in the same order as the
    // list.
    for (const QJsonValue &v : gearAnswer(*c).value(QLatin1String("items")).toArray()) {
        const QJsonObject i = v.toObject();
        QStringList cells;
        for (const char *key : {"case_no", "description", "manufacturer", "model", "serial_no"})
            cells << csvField(i.value(QLatin1String(key)).toString());
        // The quantity is stored as a number and the other columns as text, so it is converted
        // separately; its place between the two loops follows the header.
        cells << QString::number(i.value(QLatin1String("qty")).toInt());
        // Values may hold a thousands comma, so they need the quoting: 1200 is stored as
        // "1,200.00" and would otherwise be split into two columns.
        for (const char *key : {"value", "origin", "weight_kg"})
            cells << csvField(i.value(QLatin1String(key)).toString());
        lines << cells.join(QLatin1Char(','));
    }
    return {200, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), "text/csv"};
}

} // namespace

// Ties the handlers to their methods and paths. "vehicle" and "item" in the patterns are the names
// that openVehicle, saveVehicle and changeItem ask for.
void addPlanBusRoutes(Router &router)
{
    const QString tour = QStringLiteral("/api/v1/tours/{tour}");
    const QString get = QStringLiteral("GET"), post = QStringLiteral("POST");
    router.add(get, tour + QStringLiteral("/bunks"), Access::Bearer, getBunks);
    // The small lambdas fix the extra flag, since a handler takes only the call.
    router.add(post, tour + QStringLiteral("/bunks"), Access::Bearer, [](Call &call) { return saveVehicle(call, true); });
    router.add(QStringLiteral("PUT"), tour + QStringLiteral("/bunks/{vehicle}"), Access::Bearer,
               [](Call &call) { return saveVehicle(call, false); });
    router.add(QStringLiteral("DELETE"), tour + QStringLiteral("/bunks/{vehicle}"), Access::Bearer, deleteVehicle);
    router.add(post, tour + QStringLiteral("/bunks/{vehicle}/plan"), Access::Bearer, putPlan);
    router.add(post, tour + QStringLiteral("/bunks/{vehicle}/auto"), Access::Bearer, autoFill);
    router.add(get, QStringLiteral("/t/{tour}/bunks.pdf"), Access::Bearer, bunksPdf);
    router.add(get, QStringLiteral("/t/{tour}/bunks.csv"), Access::Bearer, bunksCsv);

    router.add(get, tour + QStringLiteral("/gear"), Access::Bearer, getGear);
    router.add(post, tour + QStringLiteral("/gear"), Access::Bearer, postGear);
    router.add(QStringLiteral("PUT"), tour + QStringLiteral("/gear/{item}"), Access::Bearer,
               [](Call &call) { return changeItem(call, false); });
    router.add(QStringLiteral("DELETE"), tour + QStringLiteral("/gear/{item}"), Access::Bearer,
               [](Call &call) { return changeItem(call, true); });
    router.add(get, QStringLiteral("/t/{tour}/carnet.pdf"), Access::Bearer, carnetPdf);
    router.add(get, QStringLiteral("/t/{tour}/gear.csv"), Access::Bearer, gearCsv);
}

} // namespace standin
