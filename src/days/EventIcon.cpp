/*
 * Picks the symbol of a schedule item by searching its name with an ordered table of patterns, and
 * decides from the name and the tour's artist whether the item is the act's own performance.
 * prepare() and symbol() share the table that rules() builds; symbol() also remembers its answers,
 * one store per thread. isAct() works on plain text comparisons and uses neither.
 */
#include "days/EventIcon.h"

#include "core/Text.h"

#include <QtCore/QHash>

namespace EventIcon {

const QList<Rule> &rules()
{
    static const QList<Rule> table = [] {
        // The first match wins, so the order of the rows matters: "Set up" stops at the
        // "shippingbox" row, while "\bset\b" further down would make it "music.mic".
        const std::pair<const char *, const char *> rows[] = {
            {"airplane", R"(flight|flug|airport|flughafen|check-?in.*(airport|flughafen)|boarding)"},
            {"bus", R"(bus\b|bus call|nightliner|lobby call|departure|abfahrt|shuttle|pick-?up|abholung|transfer|taxi|van call)"},
            {"bed.double", R"(hotel|check-?in|check-?out)"},
            {"truck.box", R"(\bdrive\b|fahrt|travel to|reise)"},
            {"shippingbox", R"(load[- ]?in|load[- ]?out|get[- ]?in|get[- ]?out|ladung|aufbau|abbau|set ?up|tear ?down|backline|stage set|changeover|umbau)"},
            {"waveform", R"(sound ?check|line ?check|soundcheck|line-check)"},
            {"fork.knife", R"(catering|dinner|lunch|breakfast|brunch|buyout|abendessen|mittagessen|frühstück|essen|food|meal)"},
            {"cup.and.saucer", R"(coffee|kaffee)"},
            {"ticket", R"(doors|einlass|tickets?\b|box office|abendkasse)"},
            {"person.2", R"(interview|press|presse|radio|\btv\b|meet ?(&|and|\+|n) ?greet|m&g|signing|autogramm|photo|foto|vip)"},
            {"person.badge.plus", R"(guest ?list|gästeliste|gaesteliste)"},
            {"tshirt", R"(merch)"},
            {"dumbbell", R"(\bgym\b|workout|training)"},
            {"banknote", R"(settlement|abrechnung|payout)"},
            {"music.mic", R"(rehearsal|\bprobe\b|\bdj\b|after ?show|party|\bset\b)"},
            {"clock", R"(curfew|sperrstunde|\bende\b|\bend\b)"},
        };
        QList<Rule> out;
        for (const auto &[symbol, pattern] : rows) {
            // The patterns hold umlauts, hence fromUtf8; with Unicode properties \b also counts a
            // letter such as "ü" as part of a word.
            QRegularExpression re(QString::fromUtf8(pattern),
                                  QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
            if (re.isValid()) // a broken pattern drops out; the others keep their order
                out.append(Rule{QString::fromLatin1(symbol), re});
        }
        return out;
    }();
    return table;
}

void prepare()
{
    for (const Rule &rule : rules())
        rule.pattern.optimize();
}

QString symbol(const QString &name)
{
    // A day's items come back with every day ("Doors", "Load-out"): each name goes through
    // the patterns once.
    thread_local QHash<QString, QString> known;
    if (const auto found = known.constFind(name); found != known.constEnd())
        return *found;
    if (known.size() > 2048)
        known.clear();
    QString result = QStringLiteral("clock");
    const QString trimmed = Text::trimBlanks(name);
    for (const Rule &rule : rules()) {
        if (rule.pattern.match(trimmed).hasMatch()) {
            result = rule.symbol;
            break;
        }
    }
    // Stored under the untrimmed name, as the lookup above uses it. A name without a match is kept
    // as "clock", which spares it the whole table next time.
    known.insert(name, result);
    return result;
}

bool isAct(const QString &name, const std::optional<QString> &artist)
{
    const QString n = name.trimmed().toLower();
    if (n.isEmpty())
        return false;
    if (n.startsWith(QLatin1String("support")) || n == QLatin1String("show"))
        return true;
    // The blank or colon after "show" keeps a name like "Showcase" out.
    for (const char *prefix : {"show ", "show:", "headliner", "main act", "hauptact"}) {
        if (n.startsWith(QLatin1String(prefix)))
            return true;
    }
    if (!artist)
        return false;
    const QString a = artist->trimmed().toLower();
    // The whole name must be the artist's, apart from case and outer blanks.
    return !a.isEmpty() && a == n;
}

} // namespace EventIcon
