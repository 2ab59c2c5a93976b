#pragma once

#include "travel/TravelRoomsDraft.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

#include <QCoroTask>

class AppStore;
class SheetFrame;

// The room list of one stay: who of the crew sleeps there with room and type, and the guests.
// It reads the list when it opens (a failed read shows in the sheet with "Try again"), takes
// no input before that, and sends the whole list back in one PUT.
class TravelRoomsEditor : public QDialog {
    Q_OBJECT

public:
    TravelRoomsEditor(AppStore &store, const TravelHotel &hotel, QWidget *parent = nullptr);

    TravelRoomsDraft &draft() { return m_draft; }
    SheetFrame *frame() const { return m_frame; }
    void load();
    void save();
    void rebuild();

private:
    static QCoro::Task<> runLoad(QPointer<TravelRoomsEditor> self, AppStore *store, QString path);

    AppStore &m_store;
    TravelRoomsDraft m_draft;
    SheetFrame *m_frame;
    bool m_loading = false;
    bool m_loadFailed = false;
};
