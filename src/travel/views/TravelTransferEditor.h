#pragma once

#include "travel/TravelTransferDraft.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

#include <QCoroTask>

class AppStore;
class TravelRoutePreviewer;
class SheetFrame;

// The sheet that adds or changes a ground trip: a transfer, a drive or a train ride. Its day
// brings the day's places and quick routes; the places and the departure bring the drive time
// (not for trains, which search the timetable instead); then the vehicle or train, who
// travels, who sees it and the note. It edits a TravelTransferDraft and runs its requests.
class TravelTransferEditor : public QDialog {
    Q_OBJECT

public:
    TravelTransferEditor(AppStore &store, const std::optional<TravelTransfer> &transfer, const QString &mode, QWidget *parent = nullptr);
    ~TravelTransferEditor() override;

    TravelTransferDraft &draft() { return m_draft; }
    SheetFrame *frame() const { return m_frame; }
    TravelRoutePreviewer *previewer() const { return m_previewer; }
    void prefill(bool fill);
    void searchTrains();
    void save();
    void rebuild();
    // After a change of a route input: a new preview after the pause, unless it is the same route.
    void routeInputChanged();

private:
    QCoro::Task<> start();
    static QCoro::Task<> runPrefill(QPointer<TravelTransferEditor> self, AppStore *store, QString path, bool fill);
    QWidget *basics();
    QWidget *placeSection(bool from);
    QWidget *vehicleSection();
    QWidget *trainSection();
    QWidget *ridersSection();
    QWidget *audienceSection();

    AppStore &m_store;
    TravelTransferDraft m_draft;
    SheetFrame *m_frame;
    TravelRoutePreviewer *m_previewer;
    QWidget *m_previewRow = nullptr;
    class QLineEdit *m_arrive = nullptr;
    QPointer<class QPushButton> m_findTrains; // "Find connections": enabled while From, To and the day are set
    QString m_optionsKey;
};
