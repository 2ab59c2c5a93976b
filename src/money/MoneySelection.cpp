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
    qsizetype start = 0;
    while (start < rest.size() && rest.at(start) == u'|')
        ++start;
    rest = rest.mid(start);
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
    if (!key.startsWith(u"inv:"_s) || key.size() == 4)
        return std::nullopt;
    return key.mid(4);
}

Page page(const QString &key)
{
    if (key == u"overview"_s)
        return Page::overview;
    if (key == u"budget"_s)
        return Page::budget;
    if (key == u"crew"_s)
        return Page::crew;
    if (key == u"receipts"_s)
        return Page::receipts;
    if (key == u"invoices"_s)
        return Page::invoices;
    if (key == u"papers"_s)
        return Page::papers;
    if (key == u"access"_s)
        return Page::access;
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
