#pragma once

#include "days/DayItemWrite.h"
#include "days/NoteData.h"

#include <QtCore/QJsonObject>
#include <QtWidgets/QDialog>

#include <QCoroTask>

#include <optional>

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
class NoteEditor : public QDialog {
    Q_OBJECT

public:
    NoteEditor(AppStore &store, std::optional<QString> noteID, QWidget *parent = nullptr);

    QJsonObject payload() const;
    bool canSave() const;
    bool isEditable() const { return m_editable; }
    bool isLoaded() const { return m_loaded; }
    bool loadFailed() const { return m_loadFailed; }

    QCoro::Task<> save() { return DayItemWrite::save(m_store, m_frame, item(), canSave(), payload()); }
    QCoro::Task<> remove() { return DayItemWrite::remove(m_store, m_frame, item()); }

    SheetFrame *frame() const { return m_frame; }
    QLineEdit *titleField() const { return m_title; }
    QPlainTextEdit *textField() const { return m_text; }
    AudiencePicker *audiencePicker() const { return m_audience; }
    QCheckBox *restrictedSwitch() const { return m_restricted; }

signals:
    void loaded();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<> start();
    DayItemWrite::Item item() const;
    void refresh();

    AppStore &m_store;
    std::optional<QString> m_noteID;
    bool m_editable = true;
    bool m_loaded = false;
    bool m_loadFailed = false;
    bool m_started = false;
    int m_placeholderState = -1;

    SheetFrame *m_frame;
    QLineEdit *m_title;
    QPlainTextEdit *m_text;
    AudiencePicker *m_audience;
    QCheckBox *m_restricted;
};
