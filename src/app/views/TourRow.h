#pragma once

#include "core/Tour.h"

#include <QtWidgets/QWidget>

class QLabel;
class RunningDot;

// One tour in the tour switcher: the artist (else the name) with the running dot, the name
// under the artist, and the dates.
class TourRow : public QWidget {
    Q_OBJECT

public:
    explicit TourRow(const Tour &tour, QWidget *parent = nullptr);

    const Tour &tour() const { return m_tour; }
    QString headline() const;
    bool showsDot() const;

private:
    void applyLook();

    Tour m_tour;
    RunningDot *m_dot;
    QLabel *m_headline;
    QLabel *m_name = nullptr;
    QLabel *m_dates;
};
