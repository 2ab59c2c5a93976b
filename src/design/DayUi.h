#pragma once

#include <QtGui/QFont>
#include <QtCore/QString>

class QLabel;
class QLayout;
class QPushButton;
class QToolButton;
class QWidget;

// Small builders the day sheet's cards share, so their texts and buttons look alike.
namespace DayUi {

enum class Tone { Primary, Secondary };

// A plain-text label in a font; wrapping ones grow in height instead of being cut.
QLabel *label(const QString &text, const QFont &font, Tone tone = Tone::Primary, bool wrap = false,
              bool selectable = false, QWidget *parent = nullptr);
// A borderless button with a symbol and a title (the symbol rule of the design system).
QPushButton *textButton(const QString &title, const QString &symbol, QWidget *parent = nullptr);
// A borderless button showing only a symbol, with a tooltip.
QToolButton *symbolButton(const QString &symbol, const QString &help, QWidget *parent = nullptr);
// The map button of a place: opens the map search for the query.
QToolButton *mapButton(const QString &query, QWidget *parent = nullptr);
// Shows a widget just added to a shown parent at once, unless it was hidden on purpose: Qt
// shows it on the next turn of the event loop, after the window has been laid out and
// painted without it.
void showNow(QWidget *widget);
// Points a map button at another place.
void setMapQuery(QToolButton *button, const QString &query);
// Sets a label's text where it changed.
void setText(QLabel *label, const QString &text);
// Deletes every item (and widget) of a layout.
void clear(QLayout *layout);

} // namespace DayUi
