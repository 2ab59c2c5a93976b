#pragma once

#include "design/RBKeepPlace.h"

#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class AppStore;
class QDialog;
class QFormLayout;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class RBInlineMessage;
class RBProgressSpinner;

// The chrome of every editor sheet: a title row (with a small spinner while busy), the
// editor's form, an error line and a row of buttons (delete, cancel or close, save).
//
// The frame holds no state of its own: the editor owns error, canSave and the actions and
// hands them in whenever they change; the frame draws them and wires the keys. Busy is the
// one exception: an editor's writes run through write() (below), which sets it for them, and
// the editor reads it back with isBusy().
//
//     class NoteEditor : public QDialog {
//         NoteEditor(AppStore &store, QWidget *parent) : QDialog(parent), m_store(store) {
//             m_frame = new SheetFrame(this, L10n::t("New note"), L10n::t("Save"));
//             m_frame->form()->addRow(L10n::t("Title"), m_title = new QLineEdit);
//             m_frame->setOnSave([this] { save(); });
//         }
//     };
//
// The frame becomes the whole body of the sheet it is given: it lays itself out as the
// dialog's only child, makes the dialog window-modal, fixes its width (520 points at the
// text sizes 1.0 and 1.15, growing with larger text) and lets it delete itself when it
// closes. Escape presses "Cancel"; Return presses the save button, and only while that
// button is enabled (a disabled save never fires; a multi-line field keeps its Return). A
// read-only sheet (no save action) offers only "Close", and Return does nothing.
//
// While busy the delete and save buttons are disabled; "Cancel", Escape and the window's close
// button still close the sheet, and the running save finishes without it (below). A sheet
// opens centred over the window it belongs to.
//
// Answers that arrive after the sheet is gone. A sheet can still close while its request
// runs (the day sheet replaces it, the window closes, the user signs out). The request is
// never cancelled: it goes on, and what it means for the models happens all the same (the
// day reloads after a successful write). What must not happen is a continuation touching the
// deleted sheet. write() follows one shape, and so does every other editor task that waits
// (loading the item, searching):
//
//     QCoro::Task<> SheetFrame::write(AppStore &store, QString path, QString method, ...) {
//         QPointer<SheetFrame> self = this;
//         setBusy(true);
//         auto error = co_await store.trySend(path, method, body);
//         if (error) { if (self) { setError(error); setBusy(false); } co_return; }
//         co_await store.loadDay();                     // the model still reloads
//         if (!self) co_return;                         // the sheet is gone: touch nothing
//         dismiss();
//     }
//
// i.e. take a QPointer to the sheet (or its frame) before the first co_await, copy into
// locals whatever the rest of the task needs from the sheet (the store, the tour, the path),
// and after every co_await test the pointer before reading or writing a member or widget.
// Model work that does not depend on the sheet (reloading the day or the options) runs
// regardless. An editor's save or delete builds its path and body, then ends with
// `co_await m_frame->write(...)` and touches nothing after it.
class SheetFrame : public QWidget {
    Q_OBJECT

public:
    // Becomes the whole body of `sheet` (see above). Texts are passed in translated.
    SheetFrame(QDialog *sheet, const QString &title, const QString &saveTitle, QWidget *contentParent = nullptr);

    // --- The editor's state, handed in ----------------------------------------------------
    void setTitle(const QString &title);
    void setSaveTitle(const QString &saveTitle);
    void setBusy(bool busy);
    // The error line: shown while set (an empty text still draws the line), gone when unset.
    void setError(const std::optional<QString> &error);
    void setCanSave(bool canSave);
    // No delete button without an action; the button deletes at once, without asking.
    void setOnDelete(std::function<void()> action);
    // No save button without an action: the sheet is read-only and "Cancel" reads "Close".
    void setOnSave(std::function<void()> action);
    // A save button that deletes or removes something reads as destructive.
    void setSaveDestructive();
    // A large sheet for editors made of whole sections (below): 660 points wide and 720 tall
    // (scaled as sheetWidth() is), at least 560 tall, resizable, its sections roomier and a
    // hairline above the error line.
    void setLarge();
    // Bounds of the sheet's height (points at text size 1.0, growing with the text size; 1.15
    // while it is unset), for sheets that keep their size whatever their form holds.
    void setHeightBounds(int minimum, int maximum);
    // The buttons of an editor of one item: save and delete are offered only while the sheet
    // may write (`writable`: the user may edit and nothing failed to load), delete only where
    // `canDelete` (an existing item that has loaded); `canSave` enables the save button.
    void offerActions(bool writable, bool canSave, bool canDelete, std::function<void()> onSave,
                      std::function<void()> onDelete);

    bool isBusy() const { return m_busy; }
    // Whether one of the frame's writes runs (busy can also mean that the form is loading).
    bool isWriting() const { return m_writing; }
    const std::optional<QString> &error() const { return m_error; }
    bool canSave() const { return m_canSave; }

    // --- The form -------------------------------------------------------------------------
    // The rows of the editor's form (a grouped form: label column and field column).
    QFormLayout *form() const { return m_form; }
    // A further titled group of rows under the previous ones.
    QFormLayout *addSection(const QString &title);
    // A whole section (a group box, a list) under the previous ones, shown at once unless it
    // was hidden on purpose. A form made of such sections has no empty group above them.
    void addSection(QWidget *section);
    // A form made again: clearForm() takes the user's place (scroll position, the field with the
    // keyboard and its cursor) and removes the sections added above; after the new ones are
    // added, keepPlace() puts the user back where they were.
    RBKeepPlace::Place clearForm();
    void keepPlace(const RBKeepPlace::Place &place);
    // A button for the form (not the sheet's default: Return keeps saving).
    static QPushButton *formButton(const QString &title);
    // A multi-line field that grows with its text from minLines to maxLines, then scrolls.
    static QPlainTextEdit *growingText(int minLines, int maxLines);
    // A checkbox whose text wraps within the sheet's width (long switch texts), added as a
    // row of `form`; the row is the box's parent widget (for QFormLayout::setRowVisible).
    static QCheckBox *addCheck(QFormLayout *form, const QString &text);
    // A caption-sized hint in the secondary colour, wrapping.
    static QLabel *hint(const QString &text);
    // A row spanning both columns of a form (hints, pickers, lists).
    static void addWide(QFormLayout *form, QWidget *widget);
    // Replaces the form by a single widget (a progress indicator while loading) or back
    // (nullptr shows the form again).
    void setPlaceholder(QWidget *widget);
    // Whether the form takes input. A form whose values are still loading takes none, so an
    // arriving answer never replaces what the user typed.
    void setFormEnabled(bool enabled);

    // Closes the sheet after a successful action.
    void dismiss();

    // What a successful write reloads: the day, or the day and then the list of days (when
    // the write changes what the day list shows).
    enum class Reload { day, dayAndDays };
    // Runs one write of the editor (a save or a delete) from start to end: busy while it runs,
    // deletes included, so that a save cannot race a delete; a failure shows on the error line
    // and leaves the sheet open; after a success the models reload, whether or not the sheet
    // is still there, and the sheet closes. Safe when the sheet goes away meanwhile.
    QCoro::Task<> write(AppStore &store, QString path, QString method, std::optional<QJsonObject> body,
                        Reload reload = Reload::day);
    // The same write for an editor whose models follow it otherwise: `after` gets the service's
    // answer and runs whether or not the sheet is still there (it may hold nothing of the
    // sheet); `describe`, if given, words the failure for the error line. A write asked for
    // while another runs is not sent.
    using After = std::function<QCoro::Task<>(QByteArray answer)>;
    using Describe = std::function<QString(const QString &message)>;
    QCoro::Task<> write(AppStore &store, QString path, QString method, std::optional<QJsonObject> body, After after,
                        Describe describe = {});

    // --- Measures -------------------------------------------------------------------------
    // 520 × textScale / 1.15 rounded, never below 520 (520 while the text size is unset).
    static int sheetWidth();
    static constexpr int minimumHeight = 300;
    // The width and the first height of a large sheet.
    static int largeWidth();
    static int largeHeight();
    // The style draws group box frames from an image, and the first image read of the run loads
    // every image format plugin (tens of milliseconds at the first paint of a large sheet).
    // Starts that loading on a worker thread, once per run, ahead of the first such sheet.
    static void prepare();

    QDialog *sheet() const { return m_sheet; }
    QLabel *titleLabel() const { return m_title; }
    RBProgressSpinner *spinner() const { return m_spinner; }
    RBInlineMessage *errorLine() const { return m_errorLine; }
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *saveButton() const { return m_save; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void applyLook();

    QPointer<QDialog> m_sheet;
    bool m_busy = false;
    bool m_writing = false;
    bool m_large = false;
    std::optional<QString> m_error;
    bool m_canSave = true;
    int m_minimumBase = 0;
    int m_maximumBase = 0;
    std::function<void()> m_onDelete;
    std::function<void()> m_onSave;

    QLabel *m_title;
    RBProgressSpinner *m_spinner;
    QScrollArea *m_scroll;
    QWidget *m_formHost;
    QVBoxLayout *m_formColumn;
    QWidget *m_body;
    QVBoxLayout *m_bodyColumn;
    QFormLayout *m_form;
    QWidget *m_placeholder = nullptr;
    QList<QPointer<QWidget>> m_sections;
    QWidget *m_divider;
    QWidget *m_errorHost;
    RBInlineMessage *m_errorLine;
    QPushButton *m_delete;
    QPushButton *m_cancel;
    QPushButton *m_save;
};
