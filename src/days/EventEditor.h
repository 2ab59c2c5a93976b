#pragma once

#include "days/DayItemEditor.h"
#include "days/EventData.h"

class AppStore;
class AudiencePicker;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class SheetFrame;

// The sheet of one schedule item: creates a new item on the selected day (optionally with
// its start or name filled in), shows an existing one, and changes or deletes it when the
// user may. The service interprets the typed times; the client sends them as typed.
//
// An existing item can be changed or deleted only once it has loaded: until then the form
// shows a progress indicator and offers neither, and when the load fails the sheet shows why
// and offers only "Close", so an empty form never replaces the item or clears its audience.
class EventEditor : public DayItemEditor {
    Q_OBJECT

public:
    EventEditor(AppStore &store, std::optional<QString> eventID, QString initialStart, QString initialName,
                QWidget *parent = nullptr);

    // The request body of a save ("mark_changed" only for an existing item, and not while an
    // item that came marked "Changed" stays marked: that would tell the crew again).
    QJsonObject payload() const override;
    bool canSave() const override;

    QLineEdit *nameField() const { return m_name; }
    QLineEdit *startField() const { return m_start; }
    QLineEdit *endField() const { return m_end; }
    QComboBox *dayPartPicker() const { return m_dayPart; }
    QCheckBox *tbcSwitch() const { return m_tbc; }
    QCheckBox *markChangedSwitch() const { return m_markChanged; }
    AudiencePicker *audiencePicker() const { return m_audience; }
    QPlainTextEdit *noteField() const { return m_note; }
    QLabel *timeLine() const { return m_timeLine; }
    QLabel *noteLine() const { return m_noteLine; }

    // The read-only time line: start and end, the empty ones left out, joined by "–", then
    // " · TBC" when the time is not confirmed.
    static QString timeText(const QString &start, const QString &end, bool tbc);

private:
    QCoro::Task<bool> loadItem(QString path) override;
    void refresh() override;
    void afterLoad() override;
    void apply(const EventData &event);

    QString m_initialStart;
    QString m_initialName;
    QString m_dayPartValue;
    bool m_cameChanged = false; // the item came marked "Changed"

    QLineEdit *m_name;
    QWidget *m_timeRow;
    QLineEdit *m_start;
    QLineEdit *m_end;
    QLabel *m_hint;
    QComboBox *m_dayPart;
    QCheckBox *m_tbc;
    QCheckBox *m_markChanged;
    AudiencePicker *m_audience;
    QPlainTextEdit *m_note;
    QLabel *m_timeLine;
    QLabel *m_noteLine;
};
