#pragma once

#include <QtCore/QHash>
#include <QtCore/QJsonValue>
#include <QtCore/QString>

// A dataset served with its service texts changed, for the checks that walk every screen: a
// dataset name "demo+markup" is the folder "demo" with the variant "markup". Only the texts a
// person wrote or named are changed (names, titles, notes, labels, cities, places…), never
// identifiers, dates, codes, amounts, addresses of the web or of mail, or colours, so that
// every record still decodes and every screen still opens.
namespace standin {

enum class TextVariant {
    none,
    // Every text ends in markup and an "&": markupTail() below.
    markup,
    // Every text ends in an invisible word joiner (U+2060): what shows is the same, but a text
    // on screen that carries it came from the service.
    marked,
    // Every text ends in 300 bytes of tables nested in each other.
    nestedTables,
    // Every text ends in plain text as long as the nested tables.
    longPlain,
};

struct DatasetName {
    QString folder;
    TextVariant variant = TextVariant::none;
    bool known = true; // false for a "+" with a variant nobody knows
};

// "demo" → {"demo", none}; "demo+markup" → {"demo", markup}.
DatasetName parseDatasetName(const QString &dataset);

// Changes the service texts of every file of a dataset as loaded (path → JSON).
void applyTextVariant(TextVariant variant, QHash<QString, QJsonValue> &files);

// One service text as the variant serves it (unchanged when it is not one: a code, a date…).
QString variantText(const QString &text, TextVariant variant);
// Whether a JSON key holds a service text.
bool isServiceTextKey(const QString &key);

// What the markup variant appends: a bold flag, a local image, a link and an "&". Shown as
// plain text it reads exactly so; drawn as rich text the tags vanish, and as a button's or a
// label's mnemonic the "&" does.
QString markupTail();
// The flag inside the bold tags: a text on screen that holds it came from the service.
QString markupFlag();
// What every plain showing of the flag is preceded by: "&<b>".
QString markupLead();
// The nested tables and the plain text of the same length.
QString nestedTablesTail();
QString longPlainTail();
// The mark of the marked variant.
QChar serviceMark();

} // namespace standin
