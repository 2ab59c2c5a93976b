#pragma once

#include <QtWidgets/QDialog>

#include <QCoroTask>

class AppStore;
class AudiencePicker;
class FilesDayPicker;
class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class SheetFrame;
struct FilesKindPickers;
class FilesChoicePicker;

// Uploads the files waiting in the files model, in one request, with a note, a type, a
// status, their day, an audience and a private flag. The files list and the day sheet open it.
class FilesUploadSheet : public QDialog {
    Q_OBJECT

public:
    explicit FilesUploadSheet(AppStore &store, QWidget *parent = nullptr);
    // Opens a sheet over `parent` for the files waiting in the files model; closing it by any
    // means forgets the waiting files.
    static FilesUploadSheet *present(AppStore &store, QWidget *parent);

    // The text fields of the request, in their fixed order.
    QList<QPair<QString, QString>> fields() const;
    QCoro::Task<> upload();

    SheetFrame *frame() const { return m_frame; }
    QLineEdit *noteField() const { return m_note; }
    FilesDayPicker *dayPicker() const { return m_day; }
    FilesChoicePicker *kindPicker() const { return m_kind; }
    FilesChoicePicker *statusPicker() const { return m_status; }
    AudiencePicker *audiencePicker() const { return m_audience; }
    QCheckBox *privateSwitch() const { return m_private; }
    QProgressBar *progressBar() const { return m_progress; }
    QPushButton *stopButton() const { return m_stop; }

private:
    void refresh();
    QCoro::Task<> send();

    AppStore &m_store;
    SheetFrame *m_frame;
    QLineEdit *m_note;
    FilesDayPicker *m_day;
    FilesChoicePicker *m_kind;
    FilesChoicePicker *m_status;
    AudiencePicker *m_audience;
    QCheckBox *m_private;
    QProgressBar *m_progress;
    QPushButton *m_stop;
};
