/*
 * Turns key strings into display text, and document keys into a tone as well, through chains of
 * comparisons that hold no state and end in a fallback. An absent optional equals none of the
 * compared keys, so it reaches that fallback without a separate check.
 */
#include "money/MoneyLabels.h"

#include "core/L10n.h"

using namespace Qt::StringLiterals;

namespace MoneyLabels {

QString invoiceStatus(const QString &key)
{
    if (key == u"draft"_s)
        return L10n::t("Draft");
    if (key == u"issued"_s)
        return L10n::t("Issued");
    if (key == u"sent"_s)
        return L10n::t("Sent");
    if (key == u"paid"_s)
        return L10n::t("Paid");
    if (key == u"cancelled"_s)
        return L10n::t("Cancelled");
    // An unknown key stays visible as it came, so "overdue" would show as "overdue", untranslated.
    return key;
}

QString dealType(const std::optional<QString> &key)
{
    if (key == u"versus"_s)
        return L10n::t("Guarantee vs. %");
    if (key == u"plus"_s)
        return L10n::t("Guarantee plus %");
    if (key == u"door"_s)
        return L10n::t("Door deal");
    // No key and an unknown key both read as a flat fee here.
    return L10n::t("Guarantee (flat fee)");
}

QString contract(const std::optional<QString> &key)
{
    if (key == u"sent"_s)
        return L10n::t("sent");
    if (key == u"signed"_s)
        return L10n::t("signed");
    return L10n::t("not sent yet");
}

QString vatMode(const std::optional<QString> &key)
{
    // This check must come first, because the comparisons below dereference the optional.
    if (!key)
        return QStringLiteral("–");
    if (*key == u"domestic"_s)
        return L10n::t("VAT charged");
    if (*key == u"reverse_charge"_s)
        return L10n::t("Reverse charge (EU)");
    if (*key == u"export"_s)
        return L10n::t("No VAT – customer abroad");
    if (*key == u"small_business"_s)
        return L10n::t("No VAT – small business");
    return *key;
}

QString docStatus(const std::optional<QString> &key)
{
    if (key == u"draft"_s)
        return L10n::t("Draft");
    if (key == u"sent"_s)
        return L10n::t("Sent");
    if (key == u"commented"_s)
        return L10n::t("Commented");
    if (key == u"signed"_s)
        return L10n::t("Signed");
    if (key == u"final"_s)
        return L10n::t("Final");
    // Unlike an invoice status, an unknown key is not shown but reads like an absent one.
    return L10n::t("No status");
}

RBTone docTone(const std::optional<QString> &key)
{
    if (key == u"signed"_s || key == u"final"_s)
        return RBTone::Accent;
    if (key == u"sent"_s || key == u"commented"_s)
        return RBTone::Warning;
    // "draft", unknown and absent keys end here.
    return RBTone::Neutral;
}

} // namespace MoneyLabels
