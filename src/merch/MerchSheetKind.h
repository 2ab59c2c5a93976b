#pragma once

#include "merch/MerchSheet.h"

#include <QtCore/QString>

#include <optional>

// Which merch editor sheet is open: an item's editor, a show's count (with the artist part it
// is counted for), a new item, the supplier reorder form or the fee settings.
class MerchSheetKind {
public:
    enum Kind { editItem, count, newItem, reorder, settings };

    MerchSheetKind(Kind kind) : m_kind(kind) {}
    static MerchSheetKind forItem(const QString &itemID);
    static MerchSheetKind forCount(const MerchSheet &sheet, const std::optional<QString> &part);

    Kind kind() const { return m_kind; }
    const QString &itemID() const { return m_itemID; }
    const std::optional<MerchSheet> &sheet() const { return m_sheet; }
    const std::optional<QString> &part() const { return m_part; }

    // "item-<id>", "count-<date>-<part or all>", "new-item", "reorder", "settings".
    QString id() const;

private:
    Kind m_kind;
    QString m_itemID;
    std::optional<MerchSheet> m_sheet;
    std::optional<QString> m_part;
};
