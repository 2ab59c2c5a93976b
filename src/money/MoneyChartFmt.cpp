#include "money/MoneyChartFmt.h"

#include "core/DayFormat.h"
#include "core/L10n.h"

namespace MoneyChartFmt {

QString day(const QString &text)
{
    const std::optional<QDate> date = DayFormat::iso(text.left(10));
    if (!date)
        return text;
    return L10n::isGerman() ? date->toString(QStringLiteral("dd.MM.")) : date->toString(QStringLiteral("dd/MM"));
}

} // namespace MoneyChartFmt
