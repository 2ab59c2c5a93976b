/*
 * Declares the edit dialog, whose widgets hold the changes while m_doc keeps the document as it
 * was passed in. Saving reads the widgets through body() and takes only the id from m_doc.
 */
#pragma once

#include "files/FilesRecords.h"

#include <QtWidgets/QDialog>

#include <QCoroTask>

class AppStore;
class AudiencePicker;
class FilesChoicePicker;
class FilesDayPicker;
class QCheckBox;
class QLineEdit;
class SheetFrame;

// Changes one document's name, note, day, type, status, audience and private flag with one PUT,
// then reloads the files (and the open day).
class FilesEditSheet : public QDialog {
    Q_OBJECT

public:
    FilesEditSheet(AppStore &store, FilesDoc doc, QWidget *parent = nullptr);

    // False until the document's values are in the widgets; before that, body() does not describe
    // the document.
    bool isFilled() const { return m_filled; }
    QJsonObject body() const;
    // May outlive the sheet, but not the store, which it uses up to its last reload.
    QCoro::Task<> save();

    SheetFrame *frame() const { return m_frame; }
    QLineEdit *nameField() const { return m_name; }
    QLineEdit *noteField() const { return m_note; }
    FilesDayPicker *dayPicker() const { return m_day; }
    FilesChoicePicker *kindPicker() const { return m_kind; }
    FilesChoicePicker *statusPicker() const { return m_status; }
    AudiencePicker *audiencePicker() const { return m_audience; }
    QCheckBox *privateSwitch() const { return m_private; }

private:
    QCoro::Task<> fill();
    void fillForm();
    void refresh();

    AppStore &m_store;
    // An own copy, so reloading the listing does not alter it.
    FilesDoc m_doc;
    bool m_filled = false;
    SheetFrame *m_frame;
    QLineEdit *m_name;
    QLineEdit *m_note;
    FilesDayPicker *m_day;
    FilesChoicePicker *m_kind;
    FilesChoicePicker *m_status;
    AudiencePicker *m_audience;
    QCheckBox *m_private;
};
