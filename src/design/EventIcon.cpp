#include "design/EventIcon.h"

#include "core/Text.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QStringList>

#include <algorithm>

namespace EventIcon {

namespace {

// One way of writing a rule's name, case folded; `wordStart` and `wordEnd` ask for a word's
// edge before and after it, as a pattern's \b does (letters, digits and '_' make words).
struct Spelling {
    QString text;
    bool wordStart = false;
    bool wordEnd = false;
};

struct Rule {
    QString symbol;
    QList<Spelling> spellings;
};

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// "check-?in" is "check-in" and "checkin": a character followed by '?' may be left out.
QStringList spelledOut(QStringView written)
{
    QStringList out{QString()};
    for (qsizetype i = 0; i < written.size(); ++i) {
        const QChar c = written[i];
        const bool optional = i + 1 < written.size() && written[i + 1] == QLatin1Char('?');
        const qsizetype count = out.size();
        for (qsizetype k = 0; k < count; ++k) {
            if (optional)
                out.append(out[k]);
            out[k].append(c);
        }
        if (optional)
            ++i;
    }
    return out;
}

// Whether the folded name holds the spelling with the word edges it asks for.
bool holds(const QString &name, const Spelling &spelling)
{
    for (qsizetype at = name.indexOf(spelling.text); at >= 0; at = name.indexOf(spelling.text, at + 1)) {
        const qsizetype after = at + spelling.text.size();
        const bool startOk = !spelling.wordStart || at == 0 || !isWordChar(name[at - 1]);
        const bool endOk = !spelling.wordEnd || after == name.size() || !isWordChar(name[after]);
        if (startOk && endOk)
            return true;
    }
    return false;
}

// The rules in their fixed order, the first that finds one of its names deciding. Each name
// is written in lower case; '?' makes the character before it optional, and \b at either end
// asks for a word's edge there. Plain text search: compiling sixteen regular expressions for
// a dozen names a day took longer than the day sheet's first symbols.
const QList<Rule> &rules()
{
    static const QList<Rule> table = [] {
        const std::pair<const char *, const char *> rows[] = {
            // An airport check-in comes before the hotel's: "airport" alone finds it.
            {"airplane", R"(flight|flug|airport|flughafen|boarding)"},
            {"bus", R"(bus\b|nightliner|lobby call|departure|abfahrt|shuttle|pick-?up|abholung|transfer|taxi|van call)"},
            {"bed.double", R"(hotel|check-?in|check-?out)"},
            {"truck.box", R"(\bdrive\b|fahrt|travel to|reise)"},
            {"shippingbox", R"(load-?in|load ?in|load-?out|load ?out|get-?in|get ?in|get-?out|get ?out|ladung|aufbau|abbau|set ?up|tear ?down|backline|stage set|changeover|umbau)"},
            {"waveform", R"(sound ?check|line ?check|line-check)"},
            {"fork.knife", R"(catering|dinner|lunch|breakfast|brunch|buyout|frühstück|essen|food|meal)"},
            {"cup.and.saucer", R"(coffee|kaffee)"},
            {"ticket", R"(doors|einlass|ticket\b|tickets\b|box office|abendkasse)"},
            {"person.2", R"(interview|press|radio|\btv\b|meet ?& ?greet|meet ?and ?greet|meet ?+ ?greet|meet ?n ?greet|m&g|signing|autogramm|photo|foto|vip)"},
            {"person.badge.plus", R"(guest ?list|gästeliste|gaesteliste)"},
            {"tshirt", R"(merch)"},
            {"dumbbell", R"(\bgym\b|workout|training)"},
            {"banknote", R"(settlement|abrechnung|payout)"},
            {"music.mic", R"(rehearsal|\bprobe\b|\bdj\b|after ?show|party|\bset\b)"},
            {"clock", R"(curfew|sperrstunde|\bende\b|\bend\b)"},
        };
        const QString edge = QStringLiteral("\\b");
        QList<Rule> out;
        for (const auto &[symbol, names] : rows) {
            Rule rule{QString::fromLatin1(symbol), {}};
            for (QString written : QString::fromUtf8(names).split(QLatin1Char('|'))) {
                const bool wordStart = written.startsWith(edge);
                const bool wordEnd = written.endsWith(edge);
                written = written.mid(wordStart ? 2 : 0, written.size() - (wordStart ? 2 : 0) - (wordEnd ? 2 : 0));
                for (const QString &text : spelledOut(written))
                    rule.spellings.append(Spelling{text, wordStart, wordEnd});
            }
            out.append(rule);
        }
        return out;
    }();
    return table;
}

} // namespace

void prepare()
{
    (void)rules();
}

QString symbol(const QString &name)
{
    // A day's items come back with every day ("Doors", "Load-out"): each name goes through
    // the rules once.
    thread_local QHash<QString, QString> known;
    if (const auto found = known.constFind(name); found != known.constEnd())
        return *found;
    if (known.size() > 2048)
        known.clear();
    QString result = QStringLiteral("clock");
    const QString folded = Text::trimBlanks(name).toCaseFolded();
    for (const Rule &rule : rules()) {
        if (std::any_of(rule.spellings.cbegin(), rule.spellings.cend(),
                        [&folded](const Spelling &spelling) { return holds(folded, spelling); })) {
            result = rule.symbol;
            break;
        }
    }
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
    for (const char *prefix : {"show ", "show:", "headliner", "main act", "hauptact"}) {
        if (n.startsWith(QLatin1String(prefix)))
            return true;
    }
    if (!artist)
        return false;
    const QString a = artist->trimmed().toLower();
    return !a.isEmpty() && a == n;
}

} // namespace EventIcon
