/*
 * Makes a year-long dataset out of a small demo one by repeating the demo's JSON records. A table
 * names the lists to lengthen; writeLarge applies it to objects held in memory, rewrites the day
 * list and the tour's dates, and only then walks the demo folder, writing changed files from
 * memory and the others byte for byte. Dates stay text of the form {{today+N}} throughout, so
 * moving one is arithmetic on N and no calendar date is worked out here.
 */
#include "BenchData.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>

namespace {

// The year the large tour spans, in days from today.
constexpr int firstOffset = -182;
// Both ends count: -182 to 182 is 365 days.
constexpr int lastOffset = 182;

struct Growth {
    QString file;      // inside the dataset
    // Needs at least one key, since growAt takes the first without checking.
    QStringList path;  // keys down to the list
    int count;         // records the list grows to
};

// What grows, and to how many records.
const QList<Growth> &growths()
{
    // Several entries may name one file: each grows the object the entry before it left, so their
    // changes add up.
    static const QList<Growth> all{
        {QStringLiteral("travel/winter-run.json"), {QStringLiteral("overview"), QStringLiteral("flights")}, 400},
        {QStringLiteral("travel/winter-run.json"), {QStringLiteral("overview"), QStringLiteral("transfers")}, 400},
        {QStringLiteral("travel/winter-run.json"), {QStringLiteral("overview"), QStringLiteral("lodgings")}, 200},
        {QStringLiteral("crew/winter-run.json"), {QStringLiteral("members")}, 300},
        {QStringLiteral("merch/winter-run.json"), {QStringLiteral("items"), QStringLiteral("items")}, 200},
        {QStringLiteral("merch/winter-run.json"), {QStringLiteral("overview"), QStringLiteral("stock")}, 200},
        {QStringLiteral("merch/winter-run.json"), {QStringLiteral("overview"), QStringLiteral("shows")}, 150},
        {QStringLiteral("money/winter-run.json"), {QStringLiteral("overview"), QStringLiteral("rows")}, 150},
        {QStringLiteral("money/winter-run.json"), {QStringLiteral("invoices"), QStringLiteral("rows")}, 300},
        {QStringLiteral("money/winter-run.json"), {QStringLiteral("invoices"), QStringLiteral("shows")}, 150},
        {QStringLiteral("money/winter-run.json"), {QStringLiteral("papers"), QStringLiteral("rows")}, 150},
        {QStringLiteral("files/winter-run.json"), {QStringLiteral("listing"), QStringLiteral("files")}, 500},
        {QStringLiteral("guests/winter-run.json"), {QStringLiteral("days")}, 150},
        {QStringLiteral("guests/winter-run.json"), {QStringLiteral("requests")}, 600},
        {QStringLiteral("advance/winter-run.json"), {QStringLiteral("shows")}, 150},
        {QStringLiteral("admin/admin.json"), {QStringLiteral("users")}, 300},
        {QStringLiteral("admin/admin.json"), {QStringLiteral("orgs")}, 60},
    };
    return all;
}

const QRegularExpression &todayPattern()
{
    // Group 1 is the signed number of days. A bare {{today}} leaves it empty, which toInt() reads
    // as 0.
    static const QRegularExpression pattern(QStringLiteral(R"(\{\{today([+-]\d+)?\}\})"));
    return pattern;
}

QString today(int offset)
{
    // A negative number brings its own sign, so only the plus is added: 5 gives {{today+5}}, -3
    // gives {{today-3}}.
    return offset == 0 ? QStringLiteral("{{today}}") : QStringLiteral("{{today%1%2}}").arg(offset > 0 ? "+" : "").arg(offset);
}

// Every date of a record moved by the same number of days, so that its first date falls on
// `offset`: a flight's departure, arrival and legs stay together.
QJsonObject moveDates(const QJsonObject &record, int offset)
{
    // Working on the text reaches dates at any depth without knowing the record's fields. The
    // first date is the first in the text, which QJsonObject orders by key, so it need not be the
    // earliest.
    QString text = QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact));
    const QRegularExpressionMatch first = todayPattern().match(text);
    if (!first.hasMatch())
        return record;
    // For offset 10 and a first date of {{today+3}} the shift is 7, so a {{today+4}} in the same
    // record becomes {{today+11}}.
    const int shift = offset - first.captured(1).toInt();
    QString out;
    qsizetype at = 0;
    for (auto it = todayPattern().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(at, m.capturedStart() - at);
        out += today(m.captured(1).toInt() + shift);
        at = m.capturedEnd();
    }
    // The text after the last date; without it the JSON would be cut short and parse to an empty
    // object.
    out += QStringView(text).mid(at);
    return QJsonDocument::fromJson(out.toUtf8()).object();
}

// The list grown to `count` records: the demo's repeated, each copy with an id and a name of
// its own, and all of them spread over the year.
QJsonArray grow(const QJsonArray &list, int count)
{
    // Also guards the remainder and the division by the list's size below.
    if (list.isEmpty())
        return list;
    QJsonArray out;
    for (int i = 0; i < count; ++i) {
        QJsonObject record = list.at(i % list.size()).toObject();
        // The first pass through the list keeps its ids and names; only its dates move.
        if (i >= list.size()) {
            // With 5 demo records, i = 12 repeats record 2 as copy 3: its id ends in -12 and its
            // name in 3. The id takes i rather than the copy's number, so it differs for each copy
            // made.
            const QString copy = QString::number(i / list.size() + 1);
            for (const char *key : {"id", "member_id"}) {
                if (record.value(QLatin1String(key)).isString())
                    record.insert(QLatin1String(key), record.value(QLatin1String(key)).toString() + QLatin1Char('-') + QString::number(i));
            }
            for (const char *key : {"name", "label", "last_name", "title", "number"}) {
                if (record.value(QLatin1String(key)).isString())
                    record.insert(QLatin1String(key), record.value(QLatin1String(key)).toString() + QLatin1Char(' ') + copy);
            }
        }
        // With 150 records, i = 0 falls on -182, i = 75 on today and i = 149 on 179. With more
        // records than days, neighbours share a date.
        out.append(moveDates(record, firstOffset + int(qint64(i) * (lastOffset - firstOffset) / count)));
    }
    return out;
}

// Qt's JSON values are copies, so each level is changed and put back into its parent on the way
// out of the recursion.
QJsonObject growAt(QJsonObject object, const QStringList &path, int count)
{
    const QString key = path.first();
    if (path.size() == 1)
        object.insert(key, grow(object.value(key).toArray(), count));
    else
        object.insert(key, growAt(object.value(key).toObject(), path.mid(1), count));
    return object;
}

// The tour's day list: a day for every date of the year, the demo's days repeated.
QJsonObject yearOfDays(QJsonObject days)
{
    const QJsonArray demo = days.value(QStringLiteral("days")).toArray();
    QJsonArray year;
    for (int offset = firstOffset; offset <= lastOffset; ++offset) {
        QJsonObject day = demo.at((offset - firstOffset) % demo.size()).toObject();
        // Replaces only the day's own date; whatever else it holds repeats as in the demo.
        day.insert(QStringLiteral("date"), today(offset));
        year.append(day);
    }
    days.insert(QStringLiteral("days"), year);
    return days;
}

QJsonObject yearLongTour(QJsonObject tours)
{
    QJsonArray list = tours.value(QStringLiteral("tours")).toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        QJsonObject tour = list.at(i).toObject();
        if (tour.value(QStringLiteral("id")).toString() == BenchData::tourID) {
            tour.insert(QStringLiteral("start_date"), today(firstOffset));
            tour.insert(QStringLiteral("end_date"), today(lastOffset));
            // The tour read from the list is a copy, so it has to be put back.
            list.replace(i, tour);
        }
    }
    tours.insert(QStringLiteral("tours"), list);
    return tours;
}

} // namespace

namespace BenchData {

bool writeLarge(const QString &demo, const QString &root)
{
    const QDir from(demo);
    QDir to(root + QStringLiteral("/large"));
    // Clears an earlier run's output, so that no file the demo has since lost stays behind.
    to.removeRecursively();
    QMap<QString, QJsonObject> changed;
    // Reads a file at its first use and hands out the same object afterwards, by reference, so
    // that callers change the kept one.
    const auto load = [&](const QString &file) -> QJsonObject & {
        if (!changed.contains(file)) {
            QFile in(from.filePath(file));
            changed[file] = in.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(in.readAll()).object() : QJsonObject();
        }
        return changed[file];
    };
    for (const Growth &growth : growths()) {
        QJsonObject &object = load(growth.file);
        object = growAt(object, growth.path, growth.count);
    }
    load(QStringLiteral("days/winter-run.json")) = yearOfDays(load(QStringLiteral("days/winter-run.json")));
    load(QStringLiteral("tours.json")) = yearLongTour(load(QStringLiteral("tours.json")));

    for (QDirIterator it(demo, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = from.relativeFilePath(it.next());
        // Opening a file for writing does not create its folders.
        QDir().mkpath(QFileInfo(to.filePath(file)).path());
        QFile out(to.filePath(file));
        if (!out.open(QIODevice::WriteOnly))
            return false;
        if (changed.contains(file)) {
            if (changed[file].isEmpty())
                return false;
            out.write(QJsonDocument(changed[file]).toJson(QJsonDocument::Compact));
        } else {
            QFile in(it.filePath());
            if (!in.open(QIODevice::ReadOnly))
                return false;
            out.write(in.readAll());
        }
    }
    return true;
}

} // namespace BenchData
