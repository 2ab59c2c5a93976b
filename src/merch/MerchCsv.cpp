/*
 * Turns a merch overview into CSV text: each row is gathered as a list of fields, which line()
 * quotes and joins. The headings and the show rows repeat the same rights checks separately, so a
 * money column has to be added to both, in the same place. An absent figure becomes an empty
 * quoted field, which keeps the columns aligned.
 */
#include "merch/MerchCsv.h"

#include "core/Cache.h"
#include "core/Decimal.h"
#include "core/L10n.h"

namespace {

QString whole(std::optional<qint64> value)
{
    return value ? QString::number(*value) : QString();
}

QString amount(std::optional<double> value)
{
    return value ? Decimal::cFixed(*value, 2) : QString();
}

// The shortest text that reads back as the same number, always with a decimal ("3.0").
QString shortest(std::optional<double> value)
{
    if (!value)
        return QString();
    QString text = QString::number(*value, 'g', QLocale::FloatingPointShortest);
    // 3 reads "3" and becomes "3.0", while 2.5 stays. The check for 'e' keeps "1e+20" from turning
    // into "1e+20.0", and the one for 'n' leaves "nan" and "inf" alone.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) && !text.contains(QLatin1Char('n')))
        text += QStringLiteral(".0");
    return text;
}

// `number` keeps a leading minus intact: "-5.00" passed as a text would be written as "'-5.00".
struct Field {
    QString text;
    bool number;
};

QString line(const QList<Field> &fields)
{
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const Field &f : fields)
        quoted << MerchCsv::quote(f.text, f.number);
    return quoted.join(QLatin1Char(','));
}

QList<Field> headers(std::initializer_list<const char *> texts)
{
    QList<Field> out;
    for (const char *t : texts)
        out.append({L10n::t(t), false});
    return out;
}

} // namespace

QString MerchCsv::quote(const QString &field, bool number)
{
    QString text = field;
    if (!number && !text.isEmpty()) {
        const QChar first = text.front();
        if (first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('-') || first == QLatin1Char('@')
            || first == QLatin1Char('\t') || first == QLatin1Char('\r'))
            text.prepend(QLatin1Char('\''));
    }
    // Doubled before the outer quotes go on, or those would be doubled too: 7" becomes "7""".
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString MerchCsv::text(const MerchOverview &overview)
{
    if (!overview.rights)
        return QString();
    const MerchRights &rights = *overview.rights;
    QStringList lines;

    QList<Field> head = headers({"Day", "City", "Visitors", "Sold"});
    if (rights.seeRevenue)
        head.append({L10n::t("Gross"), false});
    if (rights.seeProfit)
        head << Field{L10n::t("Net"), false} << Field{L10n::t("Profit"), false};
    if (rights.seeCost)
        head.append({L10n::t("Cost of goods"), false});
    // seeRevenue is asked a second time so that "Per head" comes last, behind the profit and cost
    // columns; the rows below keep this order.
    if (rights.seeRevenue)
        head.append({L10n::t("Per head"), false});
    lines << line(head);

    for (const MerchShowRow &row : overview.shows.value_or(QList<MerchShowRow>())) {
        const auto &r = row.result;
        QList<Field> fields{{row.date, false},
                            {row.city.value_or(QString()), false},
                            {whole(row.attendance), true},
                            {r ? QString::number(r->pieces) : QString(), true}};
        // A show without a result still adds its field, left empty; leaving it out would shift the
        // later columns to the left.
        if (rights.seeRevenue)
            fields.append({amount(r ? r->gross : std::nullopt), true});
        if (rights.seeProfit)
            fields << Field{amount(r ? r->net : std::nullopt), true} << Field{amount(r ? r->profit : std::nullopt), true};
        if (rights.seeCost)
            fields.append({amount(r ? r->cogs : std::nullopt), true});
        if (rights.seeRevenue)
            fields.append({amount(r ? r->perHead : std::nullopt), true});
        lines << line(fields);
    }

    // This empty entry becomes the blank line between the two blocks once the lines are joined.
    lines << QString();
    lines << line(headers({"Item", "Size", "Artist", "In stock", "On order", "Sold", "Per 100 visitors", "Price"}));
    for (const MerchStockRow &row : overview.stock.value_or(QList<MerchStockRow>())) {
        QString artist = row.artist.value_or(QString());
        // Only a tour split by artist calls a row without an artist shared; elsewhere the field
        // stays empty.
        if (!row.artist && rights.multi)
            artist = L10n::t("Shared");
        lines << line({{row.variant.itemName.value_or(QString()), false},
                       {row.variant.label, false},
                       {artist, false},
                       {QString::number(row.stock), true},
                       {QString::number(row.onOrder), true},
                       {QString::number(row.sold), true},
                       {shortest(row.per100), true},
                       {amount(row.variant.price), true}});
    }
    // join() puts line feeds only between the lines, so the last line gets its own here.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString MerchCsv::fileName(const QString &tourName)
{
    QString name = QStringLiteral("Merch ") + tourName;
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    return Cache::safeFileName(name + QStringLiteral(".csv"));
}
