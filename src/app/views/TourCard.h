#pragma once

#include "app/views/HoverButton.h"
#include "core/Tour.h"

class AppStore;
class QLabel;
class RunningDot;

// One tour on the tours home: the artist (else the name) with the running dot and label, the
// name under the artist, and the dates. A click opens the tour.
class TourCard : public HoverButton {
    Q_OBJECT

public:
    TourCard(AppStore &store, const Tour &tour, QWidget *parent = nullptr);

    const Tour &tour() const { return m_tour; }
    QString headline() const;
    // The name line under the artist; empty when the tour has no artist.
    QString subtitle() const;
    bool showsRunning() const;

protected:
    void paintBackground(QPainter &painter) override;

private:
    void applyLook();

    AppStore &m_store;
    Tour m_tour;
    RunningDot *m_dot;
    QLabel *m_headline;
    QLabel *m_running;
    QLabel *m_name = nullptr;
    QLabel *m_dates;
};
