#pragma once

#include "core/Tour.h"

#include <QtWidgets/QScrollArea>

class AppStore;
class QLabel;
class QPushButton;
class QVBoxLayout;
class RBMascotImage;
class TourCard;

// The main window's page while no tour and no area is open: "Your tours" with a "New tour…"
// button and the user's tours as cards under "Current & upcoming" and "Past".
class ToursHomeView : public QScrollArea {
    Q_OBJECT

public:
    explicit ToursHomeView(AppStore &store, QWidget *parent = nullptr);

    QPushButton *newTourButton() const { return m_newTour; }
    QList<TourCard *> cards() const;
    // The group titles as shown (upper case), in order.
    QStringList groupTitles() const;
    // The tour identifiers of a group, in order (index into groupTitles()).
    QStringList groupTourIDs(int group) const;
    // The empty state's title and hint while there are no tours ("" otherwise).
    QString emptyTitle() const;
    QString emptyHint() const;

private:
    void rebuild();
    void applyLook();

    AppStore &m_store;
    QWidget *m_page;
    QVBoxLayout *m_groups;
    QLabel *m_title;
    QPushButton *m_newTour;
    QWidget *m_empty;
    RBMascotImage *m_mascot;
    QLabel *m_emptyTitle;
    QLabel *m_emptyHint;
    QList<QList<TourCard *>> m_groupCards;
    QList<QLabel *> m_groupTitles;
    QList<Tour> m_shownTours;
    QString m_shownToday;
    bool m_forceRebuild = true;
};
