#pragma once

#include "design/RBKeepPlace.h"

#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class AppStore;
class QDialog;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class RBInlineMessage;
class RBProgressSpinner;

// The frame of every travel editor sheet: the title with a spinner while a request runs, the
// editor's form (scrolling), an error line, and "Cancel" and "Save". Unlike a plain day editor,
// "Cancel" stays enabled while a save runs: closing lets the save finish, and its answer then
// reaches only the travel model. The frame never closes the sheet after a save by itself.
class TravelSheetFrame : public QWidget {
    Q_OBJECT

public:
    // Becomes the whole body of `sheet`, which it makes window-modal and deleted on close.
    TravelSheetFrame(QDialog *sheet, const QString &title, std::function<void()> onSave);

    void setTitle(const QString &title);
    void setBusy(bool busy);
    void setError(const std::optional<QString> &error);
    void setCanSave(bool canSave);

    bool isBusy() const { return m_busy; }
    // Whether the frame's save runs (busy can also mean that the form is loading).
    bool isSaving() const { return m_saving; }
    std::optional<QString> error() const { return m_error; }
    // The form's column: the editor adds its sections here (a stretch stays last).
    void addSection(QWidget *section);
    QWidget *form() const { return m_form; }
    // A form made again: clearForm() takes the user's place (scroll position, the field with the
    // keyboard and its cursor) and removes the old sections; after the new ones are added,
    // keepPlace() puts the user back where they were.
    RBKeepPlace::Place clearForm();
    void keepPlace(const RBKeepPlace::Place &place);
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    QDialog *sheet() const { return m_sheet; }

    // The one save of a travel editor: busy while it runs; a failure shows on the error line
    // (through travelError) and leaves the sheet open; on success the travel model reloads and
    // selects what `select` names in the answer, whether or not the sheet is still there, and
    // the sheet closes. Safe when the sheet goes away meanwhile.
    using Selection = std::function<std::optional<QString>(const QByteArray &answer)>;
    void save(AppStore &store, const QString &path, const QString &method, const QJsonObject &body, Selection select);

    // 660 × (textScale ÷ 1.15) rounded when that is at least 1, else 660; the ideal height
    // 720 scaled alike.
    static int sheetWidth();
    static int idealHeight();
    // The style draws the sections' group box frames from an image, and the first image read of
    // the run loads every image format plugin (tens of milliseconds at the first sheet's first
    // paint). Starts that loading on a worker thread, once per run, ahead of the first sheet.
    static void prepare();

private:
    void refreshButtons();
    static QCoro::Task<> run(QPointer<TravelSheetFrame> self, AppStore *store, QString path, QString method, QJsonObject body,
                             Selection select);

    QDialog *m_sheet;
    QLabel *m_title;
    RBProgressSpinner *m_spinner;
    QScrollArea *m_scroll;
    QWidget *m_form;
    QVBoxLayout *m_sections;
    RBInlineMessage *m_errorLine;
    QPushButton *m_cancel;
    QPushButton *m_save;
    bool m_busy = false;
    bool m_saving = false;
    bool m_canSave = true;
    std::optional<QString> m_error;
};
