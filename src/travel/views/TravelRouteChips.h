#pragma once

#include "travel/TravelPlaces.h"

#include <QtWidgets/QWidget>

#include <functional>

class QAbstractButton;

// The quick routes of a new transfer or drive as a wrapping row of small buttons; the route
// that fills the places now is marked with a check. A click hands the route to the editor.
class TravelRouteChips : public QWidget {
    Q_OBJECT

public:
    TravelRouteChips(const QList<TravelRouteSuggestion> &routes, std::function<bool(const TravelRouteSuggestion &)> selected,
                     std::function<void(const TravelRouteSuggestion &)> onPick, QWidget *parent = nullptr);

    QList<QAbstractButton *> chips() const { return m_chips; }
    // The symbol of a chip: "checkmark" when picked, else "bed.double" to a hotel, else a pin.
    static QString symbol(const TravelRouteSuggestion &route, bool selected);
    // The addresses of a route joined by " → " (the present, non-empty ones).
    static QString tooltip(const TravelRouteSuggestion &route);

private:
    QList<QAbstractButton *> m_chips;
};
