/*
 * Adds a tail to the human-readable strings of a loaded dataset, which can be markup, an invisible
 * mark or sheer length. parseDatasetName() takes the folder and the variant out of the dataset
 * name, and applyTextVariant() rewrites the JSON values in place. changed() and changedObject()
 * call each other down the tree and hand a string to variantText() only when its key is in the
 * list; variantText() then still leaves strings alone that look like codes.
 */
#include "standin/TextVariant.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

namespace standin {

namespace {

// The keys whose values people write or name. Everything else (ids, dates, times, kinds,
// states, amounts, currencies, URLs, e-mail addresses, colours, file contents) stays as it is.
const QSet<QString> &serviceTextKeys()
{
    // Built once, on the first call, and shared from then on. The lookup is exact and
    // case-sensitive, and a string under a key that is not listed stays as it is, so a new text
    // field of the dataset needs its key added here.
    static const QSet<QString> keys = {
        // names of people, companies and things
        QStringLiteral("name"), QStringLiteral("first_name"), QStringLiteral("last_name"), QStringLiteral("display_name"),
        QStringLiteral("passport_name"), QStringLiteral("emergency_name"), QStringLiteral("emergency_relation"),
        QStringLiteral("requested_name"), QStringLiteral("user_name"), QStringLiteral("user"), QStringLiteral("people"),
        QStringLiteral("owners"), QStringLiteral("sender"), QStringLiteral("mates"), QStringLiteral("guest"),
        QStringLiteral("driver_name"), QStringLiteral("supplier_name"), QStringLiteral("supplier_company"),
        QStringLiteral("company"), QStringLiteral("org"), QStringLiteral("org_name"), QStringLiteral("orgs"),
        QStringLiteral("customer"), QStringLiteral("customer_name"), QStringLiteral("party"), QStringLiteral("vendor"),
        QStringLiteral("account_holder"), QStringLiteral("bank_name"), QStringLiteral("affiliation"),
        QStringLiteral("promoter"), QStringLiteral("promoter_name"), QStringLiteral("production"),
        QStringLiteral("venue_name"), QStringLiteral("artist"), QStringLiteral("artist_name"), QStringLiteral("main_act"),
        QStringLiteral("support_band"), QStringLiteral("supports"), QStringLiteral("visible_names"),
        QStringLiteral("tour"), QStringLiteral("tour_name"), QStringLiteral("item_name"), QStringLiteral("file_name"),
        QStringLiteral("filename"), QStringLiteral("group"), QStringLiteral("group_name"),
        QStringLiteral("audience_names"), QStringLiteral("role"), QStringLiteral("manufacturer"), QStringLiteral("model"),
        QStringLiteral("airline"), QStringLiteral("vehicle"), QStringLiteral("vehicle_label"), QStringLiteral("bus"),
        QStringLiteral("ssid"), QStringLiteral("paid_by"), QStringLiteral("passengers"), QStringLiteral("carnet_holder"),
        // places
        QStringLiteral("city"), QStringLiteral("place"), QStringLiteral("venue"), QStringLiteral("address"),
        QStringLiteral("sub"), QStringLiteral("home_base"), QStringLiteral("home_city"), QStringLiteral("deliver_to"),
        QStringLiteral("customer_address"), QStringLiteral("from_label"), QStringLiteral("to_label"),
        QStringLiteral("from_city"), QStringLiteral("to_city"), QStringLiteral("from_name"), QStringLiteral("to_name"),
        QStringLiteral("from_address"), QStringLiteral("to_address"), QStringLiteral("route"),
        // titles, labels and words
        QStringLiteral("title"), QStringLiteral("label"), QStringLiteral("kind_label"), QStringLiteral("status_label"),
        QStringLiteral("status_text"), QStringLiteral("category"), QStringLiteral("categories"), QStringLiteral("options"),
        QStringLiteral("diet"), QStringLiteral("allergies"), QStringLiteral("detail"), QStringLiteral("subject"),
        // what people wrote
        QStringLiteral("notes"), QStringLiteral("note"), QStringLiteral("description"), QStringLiteral("desc"),
        QStringLiteral("hint"), QStringLiteral("info"), QStringLiteral("body"), QStringLiteral("message"),
        QStringLiteral("problem"), QStringLiteral("fallback"), QStringLiteral("quote"), QStringLiteral("catering"),
        QStringLiteral("parking"), QStringLiteral("free_text"), QStringLiteral("sheet_text"), QStringLiteral("tax_note"),
        QStringLiteral("footer"), QStringLiteral("guests"), QStringLiteral("seats"),
        // booking codes and seats, typed by people as they came
        QStringLiteral("confirmation"), QStringLiteral("record_locator"), QStringLiteral("booking_ref"),
        QStringLiteral("seat"), QStringLiteral("room"),
    };
    return keys;
}

// A value under a text key that is still a code, an address or a number: left alone.
bool isCode(const QString &text)
{
    // Lower-case words without a space count as codes: a city typed "berlin" stays unchanged,
    // "Berlin" gets the tail.
    static const QRegularExpression code(QStringLiteral(R"(^[a-z0-9_.:\-|]*$)"));   // "owner", "g:band", "winter-run"
    // Four characters is the limit: a label "ROOM" is left alone, "ROOMS" is not.
    static const QRegularExpression shortCaps(QStringLiteral(R"(^[A-Z0-9]{1,4}$)")); // "GBP", "XL", "412"
    // \p{L} is a letter of any script, so "Ö" makes a string a text just as "O" does.
    static const QRegularExpression noLetters(QStringLiteral(R"(^[^\p{L}]*$)"));     // "19:30", "1,450.00"
    // An "@" marks a mail address only when the string has no space; a sentence that mentions an
    // address is still a text. "://" counts anywhere in the string, the other signs only at its
    // start.
    return text.trimmed().isEmpty() || code.match(text).hasMatch() || shortCaps.match(text).hasMatch()
        || noLetters.match(text).hasMatch() || text.contains(QLatin1String("://")) || text.startsWith(QLatin1Char('/'))
        || text.startsWith(QLatin1Char('#')) || (text.contains(QLatin1Char('@')) && !text.contains(QLatin1Char(' ')))
        || text.startsWith(QLatin1String("{{"));
}

// Declared ahead because changedObject() and changed() call each other.
QJsonValue changed(const QJsonValue &value, const QString &key, TextVariant variant);

// Works on its own copy of the object. Only values are replaced while iterating, no key is added
// or removed, so the iterator stays valid.
QJsonObject changedObject(QJsonObject object, TextVariant variant)
{
    for (auto it = object.begin(); it != object.end(); ++it)
        it.value() = changed(it.value(), it.key(), variant);
    return object;
}

// `key` is the key the value (or the list holding it) stands under.
QJsonValue changed(const QJsonValue &value, const QString &key, TextVariant variant)
{
    // The outer key is dropped here: strings inside an object are judged by their own keys. In
    // {"venue": {"id": "V-1", "name": "Hall"}} only "Hall" can change.
    if (value.isObject())
        return changedObject(value.toObject(), variant);
    if (value.isArray()) {
        QJsonArray list = value.toArray();
        // Elements have no key of their own and take the list's, so the strings in "owners":
        // ["Ann", "Bo"] are treated as owners. Lists inside lists pass the same key on.
        for (qsizetype i = 0; i < list.size(); ++i)
            list[i] = changed(list.at(i), key, variant);
        return list;
    }
    // Numbers, booleans and null fall through unchanged even under a text key, which keeps their
    // JSON type.
    if (value.isString() && isServiceTextKey(key))
        return variantText(value.toString(), variant);
    return value;
}

} // namespace

// Splits at the first "+": "demo+markup" gives left(4) "demo" and mid(5) "markup". "demo+" and
// "demo+a+b" leave "" and "a+b" as the variant, which match nothing, so known becomes false while
// the variant stays none. A caller has to look at known to tell such a name from a plain "demo".
DatasetName parseDatasetName(const QString &dataset)
{
    const qsizetype plus = dataset.indexOf(QLatin1Char('+'));
    if (plus < 0)
        return {dataset, TextVariant::none, true};
    DatasetName name{dataset.left(plus), TextVariant::none, true};
    const QString variant = dataset.mid(plus + 1);
    if (variant == QLatin1String("markup"))
        name.variant = TextVariant::markup;
    else if (variant == QLatin1String("marked"))
        name.variant = TextVariant::marked;
    else if (variant == QLatin1String("nested-tables"))
        name.variant = TextVariant::nestedTables;
    else if (variant == QLatin1String("long-plain"))
        name.variant = TextVariant::longPlain;
    else
        name.known = false;
    return name;
}

bool isServiceTextKey(const QString &key)
{
    return serviceTextKeys().contains(key);
}

QString markupFlag()
{
    return QStringLiteral("\u2691");
}

// markupTail() is built from this and markupFlag(), so the two stand side by side in the served
// text and a search for lead plus flag finds it.
QString markupLead()
{
    return QStringLiteral("&<b>");
}

QString markupTail()
{
    return QStringLiteral(" ") + markupLead() + markupFlag()
         + QStringLiteral("</b><img src=\"file:///tmp/rb-walk-hostile.png\"><a href=\"https://hostile.invalid/\">link</a>");
}

QString nestedTablesTail()
{
    // Nine tables inside each other: each level doubles the time a rich-text layout takes.
    QString tail = QStringLiteral(" ");
    // The opening and closing loops must run equally often. Length: 1 space, 9 × 15 opening, 2 for
    // "xx" and 9 × 18 closing characters make 300.
    for (int i = 0; i < 9; ++i)
        tail += QStringLiteral("<table><tr><td>");
    tail += QStringLiteral("xx");
    for (int i = 0; i < 9; ++i)
        tail += QStringLiteral("</td></tr></table>");
    return tail;
}

QString longPlainTail()
{
    const qsizetype length = nestedTablesTail().size();
    QString tail = QStringLiteral(" ");
    // Overshoots, then cuts: 1 + 25 × 12 = 301 characters, shortened to 300. The length is taken
    // from nestedTablesTail(), so the two tails stay equally long when the tables change.
    while (tail.size() < length)
        tail += QStringLiteral("plain words ");
    return tail.left(length);
}

QChar serviceMark()
{
    return QChar(0x2060);
}

// Checks the form of the string, not its key; changed() has checked the key before. The none case
// inside the switch cannot be reached, but keeps every enum value listed.
QString variantText(const QString &text, TextVariant variant)
{
    if (variant == TextVariant::none || isCode(text))
        return text;
    switch (variant) {
    case TextVariant::markup:
        return text + markupTail();
    case TextVariant::marked:
        return text + serviceMark();
    case TextVariant::nestedTables:
        return text + nestedTablesTail();
    case TextVariant::longPlain:
        return text + longPlainTail();
    case TextVariant::none:
        break;
    }
    return text;
}

// Meant to run once per loaded dataset: a second run with marked, nestedTables or longPlain would
// append the tail again. The paths stay as they are.
void applyTextVariant(TextVariant variant, QHash<QString, QJsonValue> &files)
{
    if (variant == TextVariant::none)
        return;
    // The root has no key, so strings standing directly in a root list stay unchanged; objects
    // below it bring their own keys.
    for (auto it = files.begin(); it != files.end(); ++it)
        it.value() = changed(it.value(), QString(), variant);
}

} // namespace standin
