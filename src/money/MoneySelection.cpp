/*
 * Builds the text keys of the money selection and reads them back. page() tries the fixed names
 * first, then the two prefixed forms, and accepts those only if showParts() or invoiceId() can
 * take them apart. No state is kept between calls, so a key can be checked at any time.
 */
#include "money/MoneySelection.h"

using namespace Qt::StringLiterals;

namespace MoneySelection {

QString showKey(const QString &day, const QString &artistId)
{
    return u"show:"_s + day + u'|' + artistId;
}

QString invoiceKey(const QString &invoiceId)
{
    return u"inv:"_s + invoiceId;
}

std::optional<std::pair<QString, QString>> showParts(const QString &key)
{
    if (!key.startsWith(u"show:"_s))
        return std::nullopt;
    QString rest = key.mid(5);
    // Leading bars are skipped: "show:|2025-06-01|a7" gives the same parts as the key without the
    // extra bar.
    qsizetype start = 0;
    while (start < rest.size() && rest.at(start) == u'|')
        ++start;
    rest = rest.mid(start);
    // Only the first bar after the day splits, so an artist identifier may itself contain bars.
    const qsizetype bar = rest.indexOf(u'|');
    if (bar < 0)
        return std::nullopt;
    const QString day = rest.left(bar), artist = rest.mid(bar + 1);
    if (day.isEmpty() || artist.isEmpty())
        return std::nullopt;
    return std::make_pair(day, artist);
}

std::optional<QString> invoiceId(const QString &key)
{
    // A size of four is the bare prefix, which names no invoice.
    if (!key.startsWith(u"inv:"_s) || key.size() == 4)
        return std::nullopt;
    return key.mid(4);
}

Page page(const QString &key)
{
    static const std::pair<QLatin1StringView, Page> named[] = {
        {"overview"_L1, Page::overview}, {"budget"_L1, Page::budget},     {"crew"_L1, Page::crew},
        {"receipts"_L1, Page::receipts}, {"invoices"_L1, Page::invoices}, {"papers"_L1, Page::papers},
        {"access"_L1, Page::access},
    };
    for (const auto &[name, which] : named)
        if (key == name)
            return which;
    if (showParts(key))
        return Page::show;
    if (invoiceId(key))
        return Page::invoice;
    return Page::unknown;
}

bool isValid(const QString &key)
{
    return page(key) != Page::unknown;
}

} // namespace MoneySelection
