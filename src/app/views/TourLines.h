#pragma once

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;
class RunningDot;
struct Tour;

// The lines a tour shows in the shell's lists and cards: the running dot (shown while the tour
// runs today) beside the artist, or the tour's name when it has no artist; the tour's name
// under an artist; then its dates. Added to `column`, the labels owned by `owner`.
struct TourLines {
    TourLines(const Tour &tour, int dotDiameter, QWidget *owner, QVBoxLayout *column);

    RunningDot *dot;
    QLabel *headline;
    QLabel *name = nullptr;
    QLabel *dates;
    // The first line, for what a card adds after the headline.
    QHBoxLayout *nameLine;
};
