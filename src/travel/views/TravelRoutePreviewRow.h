#pragma once

#include "travel/TravelPlaces.h"

#include <QtWidgets/QWidget>

#include <optional>

class QLabel;

// The route preview of a transfer or drive being edited: distance and drive time (with
// "(estimate)"), the expected arrival; else that no route was found, or that it is being
// worked out; a spinner while a request runs.
class TravelRoutePreviewRow : public QWidget {
    Q_OBJECT

public:
    TravelRoutePreviewRow(const std::optional<TravelRoutePreview> &preview, bool busy, bool failed, QWidget *parent = nullptr);

    // The first line (or the message) and the arrival line (empty when none).
    QString message() const;
    QString arrival() const;
    bool showsSpinner() const { return m_spinner != nullptr; }

    static QString firstLine(const TravelRoutePreview &preview);
    static QString arrivalLine(const TravelRoutePreview &preview);

private:
    QLabel *m_message;
    QLabel *m_arrival = nullptr;
    QWidget *m_spinner = nullptr;
};
