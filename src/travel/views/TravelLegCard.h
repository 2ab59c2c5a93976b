#pragma once

#include "travel/TravelFlight.h"

#include <QtCore/QStringList>

#include <functional>

class QWidget;

// One leg of a flight on the flight page: the two ends with estimates, days, terminals, gates
// and belt, the duration between them, the live status line, and on the first leg the
// "Update status" control (a spinner while the refresh runs).
namespace TravelLegCard {

QWidget *create(const TravelLeg &leg, const QString &title, bool refreshing, std::function<void()> onRefresh);
// Whether the status line shows, and its parts in order (pill texts and plain texts).
bool hasStatusLine(const TravelLeg &leg);
QStringList statusParts(const TravelLeg &leg);

} // namespace TravelLegCard
