#include "money/MoneyChartFmt.h"

#include "core/DayFormat.h"
#include "core/L10n.h"

#include <QtCore/QLocale>

#include <unicode/dtptngen.h>
#include <unicode/locid.h>

#include <memory>

namespace MoneyChartFmt {
namespace {

// Asks the locale data for its best pattern of two-digit day and month; the locale's short
// date with its year taken out when the data has none.
QString patternFor(const QLocale &locale)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale icuLocale(locale.name().toLatin1().constData());
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icuLocale, status));
    if (U_SUCCESS(status) && generator) {
        const icu::UnicodeString best = generator->getBestPattern(icu::UnicodeString(u"ddMM"), status);
        if (U_SUCCESS(status) && best.length() > 0)
            return QString(reinterpret_cast<const QChar *>(best.getBuffer()), best.length());
    }
    QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    shortDate.remove(QLatin1Char('y'));
    while (!shortDate.isEmpty() && !shortDate.back().isLetter() && shortDate.back() != QLatin1Char('.'))
        shortDate.chop(1);
    return shortDate;
}

} // namespace

QString dayPattern()
{
    // Worked out once per language: the charts ask for every label.
    static const QString german = patternFor(QLocale(QLocale::German, QLocale::Germany));
    static const QString english = patternFor(QLocale(QLocale::English, QLocale::UnitedKingdom));
    return L10n::isGerman() ? german : english;
}

QString day(const QString &text)
{
    const std::optional<QDate> date = DayFormat::iso(text.left(10));
    if (!date)
        return text;
    return date->toString(dayPattern());
}

} // namespace MoneyChartFmt
