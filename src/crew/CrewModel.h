#pragma once

#include "crew/CrewSelection.h"

#include <QtCore/QObject>

#include <optional>

// The one crew model. The navigation writes its selection; the crew screens show it.
//
// pendingSelection is not published: it is a selection asked for before the crew of a newly
// selected tour has loaded, taken over as the selection when the model resets for that tour.
class CrewModel : public QObject {
    Q_OBJECT

public:
    static CrewModel &shared();

    const std::optional<CrewSelection> &selection() const { return m_selection; }
    void setSelection(const std::optional<CrewSelection> &value);

    const std::optional<CrewSelection> &pendingSelection() const { return m_pendingSelection; }
    void setPendingSelection(const std::optional<CrewSelection> &value) { m_pendingSelection = value; }

    // Back to the state of a fresh start (sign-out).
    void reset();

signals:
    void changed();

private:
    CrewModel() = default;

    std::optional<CrewSelection> m_selection;
    std::optional<CrewSelection> m_pendingSelection;
};
