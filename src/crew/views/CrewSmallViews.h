#pragma once

#include "crew/views/CrewAvatar.h"
#include "crew/views/CrewDotPill.h"
#include "crew/views/CrewFitRow.h"
#include "crew/views/CrewPane.h"
#include "crew/views/CrewValueGrid.h"

#include "crew/CrewRecords.h"
#include "crew/CrewStatus.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class AppStore;
class QCheckBox;
class QLabel;
class QVBoxLayout;
class RBListRow;
class RBPill;

// The small views of the crew rows and pages.

// Lengths that follow the text size: base × textScale, or × 1.15 while it is unset.
double crewScaled(double base);

CrewDotPill *crewTagChip(const CrewTag &tag, QWidget *parent = nullptr);
// The status pill of a person with its help text, or nullptr when there is none.
RBPill *crewStatusBadge(const CrewMember &m, bool showComplete);
// What the roster row of a person shows, worked out once: the row is made from it, and its
// content() tells whether a row already made still shows the same.
struct CrewRowLook {
    QString id;
    QString title;
    QString detail;
    QString help;
    QString initials;
    std::optional<QString> color;
    std::optional<CrewStatus::Pill> pill;
    bool admin = false;

    static CrewRowLook of(const CrewMember &m);
    // Every text, state and colour the row is made from, in one string.
    QString content() const;
    // Which lines and marks the row has: rows of one shape are equally high.
    int shape() const { return (detail.isEmpty() ? 0 : 1) | (pill ? 2 : 0) | (admin ? 4 : 0); }
};

// The roster row of a person.
RBListRow *crewRow(const CrewRowLook &look);
inline RBListRow *crewRow(const CrewMember &m)
{
    return crewRow(CrewRowLook::of(m));
}
// A filled circle of a colour, `base` points across at text size 1.
QWidget *crewDot(const QColor &color, double base, QWidget *parent = nullptr);

// The header of a crew pane: the title in the large title font with the accessory at the
// trailing end of its line, and an optional message in the callout font below.
QWidget *crewPageHeader(const QString &title, const std::optional<QString> &message, QWidget *accessory = nullptr);


// The box of a list that carries a key (its "key" property), or nullptr.
QCheckBox *crewBoxFor(const QList<QCheckBox *> &boxes, const QString &key);

// A failed load inside a pane or sheet: the reason (the status bar's text when there is one)
// and "Try again".
QWidget *crewLoadFailed(const AppStore &store, std::function<void()> retry);

// A label in a font and the secondary colour, wrapping.
QLabel *crewSecondary(const QString &text, const QFont &font, QWidget *parent = nullptr);
