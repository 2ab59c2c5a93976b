#pragma once

#include <QtCore/QString>

// The merch page shown: one show's count, one item or one order (each by identifier), or the
// overview, stock, settings or access page.
class MerchSelection {
public:
    enum Kind { show, item, order, overview, stock, settings, access };

    constexpr MerchSelection(Kind kind) : m_kind(kind) {}
    static MerchSelection forShow(const QString &id);
    static MerchSelection forItem(const QString &id);
    static MerchSelection forOrder(const QString &id);

    Kind kind() const { return m_kind; }
    // The identifier of a show, item or order; empty for the pages.
    const QString &id() const { return m_id; }

    bool operator==(const MerchSelection &) const = default;

private:
    MerchSelection(Kind kind, const QString &id) : m_kind(kind), m_id(id) {}

    Kind m_kind;
    QString m_id;
};
