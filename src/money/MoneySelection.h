#pragma once

#include <QtCore/QString>

#include <optional>
#include <utility>

// The money selection is one text naming the page of the money detail column: "overview",
// "budget", "crew", "receipts", "invoices", "papers", "access", "show:" + day + "|" + artist
// identifier, or "inv:" + invoice identifier. These helpers build and read the keys, so that
// every screen agrees on them.
namespace MoneySelection {

enum class Page { overview, show, budget, crew, receipts, invoices, invoice, papers, access, unknown };

// "show:2025-06-01|a7".
QString showKey(const QString &day, const QString &artistId);
// "inv:i9".
QString invoiceKey(const QString &invoiceId);

// The day and artist of a show key: the text after "show:" split at the first "|" that ends
// a non-empty day, leaving empty parts out. Nothing unless both parts are there.
std::optional<std::pair<QString, QString>> showParts(const QString &key);
// The invoice of an "inv:" key; nothing for another key or an empty identifier.
std::optional<QString> invoiceId(const QString &key);

// The page a key names; a show key without both parts and an empty invoice key are unknown.
Page page(const QString &key);
bool isValid(const QString &key);

} // namespace MoneySelection
