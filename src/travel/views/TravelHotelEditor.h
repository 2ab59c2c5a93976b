#pragma once

#include "travel/TravelHotelDraft.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

#include <QCoroTask>

class AppStore;
class SheetFrame;

// The sheet that adds a hotel stay or changes one: the hotel (with the place search that fills
// address and city and records the location), the stay's days and times, the confirmation,
// the amenities the tour's options define, who sees it, and the note. It edits a
// TravelHotelDraft and runs its searches and the save.
class TravelHotelEditor : public QDialog {
    Q_OBJECT

public:
    TravelHotelEditor(AppStore &store, const std::optional<TravelHotel> &hotel, QWidget *parent = nullptr);

    TravelHotelDraft &draft() { return m_draft; }
    SheetFrame *frame() const { return m_frame; }
    void search();
    void pick(const TravelPlaceHit &hit);
    void save();
    void rebuild();

private:
    QCoro::Task<> start();

    AppStore &m_store;
    TravelHotelDraft m_draft;
    SheetFrame *m_frame;
    QString m_optionsKey;
};
