#pragma once

#include "travel/TravelAudience.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

#include <optional>

class QFrame;
class QWidget;
class RBPill;

// The small building blocks of the travel detail pages.
namespace TravelCards {

using Rows = QList<QPair<QString, std::optional<QString>>>;

// Label and value pairs; pairs without a value (absent or empty) are left out. A value of
// only spaces is shown. Without any shown pair the grid is empty.
QWidget *infoGrid(const Rows &rows);
// One coloured-dot pill per audience entry (name, else label, else empty).
QWidget *chips(const QList<TravelAudience> &audience);
// "Visible to" in the caption font, then `value`.
QWidget *visibleTo(QWidget *value);
// The "Note" card, or nothing for an absent or empty note.
QWidget *noteCard(const std::optional<QString> &text);
// A wrapping row of pills.
QWidget *pills(const QList<RBPill *> &pills, int spacing = 8);
// A place of a route: label, name and address, and a map button for the address (else the
// name) when there is one.
QWidget *placeRow(const QString &label, const std::optional<QString> &name, const std::optional<QString> &address);
// A phone number as a call link with a copy button, on a hover row.
QWidget *phoneRow(const QString &phone);
// A hairline between blocks, in the separator colour.
QWidget *divider();
// Plain text in the secondary colour that wraps.
QWidget *secondaryText(const QString &text, bool wrap = true);
// Selectable text that wraps.
QWidget *selectableText(const QString &text);

} // namespace TravelCards
