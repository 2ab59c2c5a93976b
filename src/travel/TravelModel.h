#pragma once

#include "travel/TravelKind.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <optional>

// The one travel model. The navigation sets the kind of travel the list shows; the travel
// screens show the kind and the selected entry.
class TravelModel : public QObject {
    Q_OBJECT

public:
    static TravelModel &shared();

    TravelKind kind() const { return m_kind; }
    // A kind other than the current one also drops the selection: the selected entry may not
    // be listed under the new kind.
    void setKind(TravelKind value);

    // The selected entry, by its prefixed identifier ("f:", "t:", "h:", "n:").
    const std::optional<QString> &selection() const { return m_selection; }
    void setSelection(const std::optional<QString> &value);

    // Back to the state of a fresh start (sign-out).
    void reset();

signals:
    void changed();

private:
    TravelModel() = default;

    TravelKind m_kind = TravelKind::all;
    std::optional<QString> m_selection;
};
