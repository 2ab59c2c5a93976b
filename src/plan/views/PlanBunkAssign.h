#pragma once

#include "plan/PlanBusRecords.h"

#include "core/TourScope.h"

#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <functional>

class AppStore;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The popover of a bunk cell: a person of the tour, or a guest's name, for one slot. It
// starts from whoever lies in the slot now; "Save" and "Clear bunk" write through the bunk
// plan model and close the popover whatever the outcome.
class PlanBunkAssign : public QWidget {
    Q_OBJECT

public:
    PlanBunkAssign(AppStore &store, const QString &slot, const PlanVehicle &vehicle, int decks,
                   const QList<PlanBunkPerson> &people, std::function<void()> close, QWidget *parent = nullptr);

    // The person's line in the chooser: name, " · " group, " (prefers top)".
    static QString personText(const PlanBunkPerson &person);
    // 320 × the text size, rounded; 368 while unset.
    static int popoverWidth();

    QCoro::Task<> save();
    QCoro::Task<> clear();

    QString member() const;
    QString guest() const;
    QComboBox *chooser() const { return m_person; }
    QLineEdit *guestField() const { return m_guest; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *clearButton() const { return m_clear; }

private:
    QCoro::Task<> run(std::optional<QString> member, std::optional<QString> guest);
    void refresh();

    TourScope m_scope; // the tour whose plan it shows
    QString m_slot;
    QString m_stale;
    PlanVehicle m_vehicle;
    std::function<void()> m_close;
    QComboBox *m_person;
    QLineEdit *m_guest;
    QPushButton *m_clear;
    QPushButton *m_save;
};
