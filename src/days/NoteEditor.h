#pragma once

#include "days/DayItemEditor.h"
#include "days/NoteData.h"

class AppStore;
class AudiencePicker;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class SheetFrame;

// The sheet of one note of a day: writes a new note, or shows, changes or deletes an
// existing one (its title, text, audience and whether only that audience sees it).
//
// An existing note can be changed or deleted only once it has loaded; when the load fails
// the sheet shows why and offers only "Close", so a restricted note never turns into an
// empty note visible to everyone.
class NoteEditor : public DayItemEditor {
    Q_OBJECT

public:
    NoteEditor(AppStore &store, std::optional<QString> noteID, QWidget *parent = nullptr);

    QJsonObject payload() const override;
    bool canSave() const override;

    QLineEdit *titleField() const { return m_title; }
    QPlainTextEdit *textField() const { return m_text; }
    AudiencePicker *audiencePicker() const { return m_audience; }
    QCheckBox *restrictedSwitch() const { return m_restricted; }

private:
    QCoro::Task<bool> loadItem(QString path) override;
    void refresh() override;

    QLineEdit *m_title;
    QPlainTextEdit *m_text;
    AudiencePicker *m_audience;
    QCheckBox *m_restricted;
};
