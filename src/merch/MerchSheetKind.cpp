/*
 * Builds the two sheet kinds that carry data and derives a text id from a kind and its data.
 */
#include "merch/MerchSheetKind.h"

MerchSheetKind MerchSheetKind::forItem(const QString &itemID)
{
    MerchSheetKind kind(editItem);
    kind.m_itemID = itemID;
    return kind;
}

MerchSheetKind MerchSheetKind::forCount(const MerchSheet &sheet, const std::optional<QString> &part)
{
    MerchSheetKind kind(count);
    kind.m_sheet = sheet;
    kind.m_part = part;
    return kind;
}

QString MerchSheetKind::id() const
{
    switch (m_kind) {
    case editItem:
        return QStringLiteral("item-") + m_itemID;
    case count:
        // With date D, part "A" gives "count-D-A" and no part "count-D-all". A count made by the
        // plain constructor has no sheet, so its date stays empty.
        return QStringLiteral("count-") + (m_sheet ? m_sheet->date : QString()) + QLatin1Char('-')
               + m_part.value_or(QStringLiteral("all"));
    case newItem:
        return QStringLiteral("new-item");
    case reorder:
        return QStringLiteral("reorder");
    case settings:
        return QStringLiteral("settings");
    }
    return QString();
}
