/*
 * Turns the service's money keys into interface text by looking each one up in a small fixed
 * table, and into a tone for document statuses. The functions keep no state and differ mainly in
 * what a missing or unknown key gives: a default label, a dash or the key itself.
 */
#include "money/MoneyLabels.h"

#include "core/L10n.h"
#include "core/WordTable.h"

using namespace Qt::StringLiterals;

namespace MoneyLabels {

QString invoiceStatus(const QString &key)
{
    static constexpr WordTable::Entry statuses[]{
        {"draft", "Draft"}, {"issued", "Issued"}, {"sent", "Sent"}, {"paid", "Paid"}, {"cancelled", "Cancelled"}};
    const char *text = WordTable::textFor(statuses, key);
    // A status without an entry stays visible as its raw key, untranslated.
    return text ? L10n::t(text) : key;
}

QString dealType(const std::optional<QString> &key)
{
    static constexpr WordTable::Entry deals[]{
        {"versus", "Guarantee vs. %"}, {"plus", "Guarantee plus %"}, {"door", "Door deal"}};
    const char *text = WordTable::textFor(deals, key);
    // A missing key and an unknown one both read as a flat fee, so a new deal type needs its own
    // entry above.
    return L10n::t(text ? text : "Guarantee (flat fee)");
}

QString contract(const std::optional<QString> &key)
{
    static constexpr WordTable::Entry states[]{{"sent", "sent"}, {"signed", "signed"}};
    const char *text = WordTable::textFor(states, key);
    return L10n::t(text ? text : "not sent yet");
}

QString vatMode(const std::optional<QString> &key)
{
    // Must come before the lookup's fallback, which dereferences the key.
    if (!key)
        return QStringLiteral("–");
    static constexpr WordTable::Entry modes[]{{"domestic", "VAT charged"},
                                              {"reverse_charge", "Reverse charge (EU)"},
                                              {"export", "No VAT – customer abroad"},
                                              {"small_business", "No VAT – small business"}};
    const char *text = WordTable::textFor(modes, key);
    return text ? L10n::t(text) : *key;
}

QString docStatus(const std::optional<QString> &key)
{
    static constexpr WordTable::Entry statuses[]{
        {"draft", "Draft"}, {"sent", "Sent"}, {"commented", "Commented"}, {"signed", "Signed"}, {"final", "Final"}};
    const char *text = WordTable::textFor(statuses, key);
    return L10n::t(text ? text : "No status");
}

RBTone docTone(const std::optional<QString> &key)
{
    if (key == u"signed"_s || key == u"final"_s)
        return RBTone::Accent;
    if (key == u"sent"_s || key == u"commented"_s)
        return RBTone::Warning;
    // Drafts, unknown keys and a missing key end here, since an empty optional equals none of the
    // texts above.
    return RBTone::Neutral;
}

} // namespace MoneyLabels
