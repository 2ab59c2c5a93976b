#pragma once

#include "travel/TravelFlightDraft.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

#include <QCoroTask>

class AppStore;
class QVBoxLayout;
class SheetFrame;

// The sheet that adds a flight or changes one: kind and name, up to four legs (each with the
// flight search when the tour has it), who flies with booking codes and seats, the guests,
// who sees the flight and the note. What it edits is a TravelFlightDraft; this sheet only
// shows and binds it, and runs the lookups and the save.
class TravelFlightEditor : public QDialog {
    Q_OBJECT

public:
    TravelFlightEditor(AppStore &store, const std::optional<TravelFlight> &flight, QWidget *parent = nullptr);

    TravelFlightDraft &draft() { return m_draft; }
    SheetFrame *frame() const { return m_frame; }
    // Fills the leg at a position from the flight search.
    void lookup(int index);
    // Sends the flight; closes the sheet when the service took it.
    void save();
    // Draws the form again from the draft (after a change of its shape).
    void rebuild();

private:
    QWidget *typeSection();
    QWidget *legSection(int index);
    QWidget *legsFooter();
    QWidget *whoFlies();
    QWidget *visibilitySection();
    QCoro::Task<> start();

    AppStore &m_store;
    TravelFlightDraft m_draft;
    SheetFrame *m_frame;
    QString m_optionsKey;
};
