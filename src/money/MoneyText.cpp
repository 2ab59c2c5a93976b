/*
 * Fills translated patterns in one left-to-right pass, so a percent sign inside an inserted value
 * is never read as a placeholder.
 */
#include "money/MoneyText.h"

#include "core/L10n.h"

namespace MoneyText {

QString format(const char *english, const QStringList &values)
{
    const QString pattern = L10n::t(english);
    QString out;
    qsizetype next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'%' && i + 1 < pattern.size()) {
            const QChar kind = pattern.at(i + 1);
            if (kind == u'%') {
                out += u'%';
                ++i;
                continue;
            }
            if (kind == u'@' || kind == u'd') {
                // A placeholder beyond the last value becomes an empty text: "%d of %d" with only
                // "7" gives "7 of ".
                out += values.value(next++);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString counted(qint64 n, const char *one, const char *many)
{
    return n == 1 ? L10n::t(one) : format(many, {QString::number(n)});
}

} // namespace MoneyText
