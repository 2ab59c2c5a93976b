/*
 * Builds Qt's file and colour choosers, opens them without blocking and passes the outcome on
 * after they close. The callback functions go through makeDialog() and whenChosen(), which gives
 * up the result when the object guarding the call has died. The awaitable ones go through
 * makeDialog() and answerOf(), where a shared Waiting record carries the paths from the dialog's
 * signals to the suspended coroutine. Every dialog deletes itself on close, so its result is
 * copied out while its signals are being handled. chooseColor() repeats the callback scheme for a
 * colour.
 */
#include "design/FileDialogs.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QFileDialog>

#include <coroutine>
#include <memory>

namespace {

enum class Kind { openOne, openMany, save };

// Only builds the dialog: the caller connects its signals first and then calls open(), so no
// outcome can be missed.
QFileDialog *makeDialog(Kind kind, QWidget *over, const QString &title, const QString &filter,
                        const QString &suggestedPath)
{
    QWidget *window = over ? over->window() : nullptr;
    auto *dialog = new QFileDialog(window, title);
    dialog->setObjectName(QStringLiteral("fileDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // With no window to be modal to, the chooser holds back input to the whole application
    // instead.
    dialog->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    if (!filter.isEmpty())
        dialog->setNameFilter(filter);
    switch (kind) {
    case Kind::openOne:
        dialog->setFileMode(QFileDialog::ExistingFile);
        break;
    case Kind::openMany:
        dialog->setFileMode(QFileDialog::ExistingFiles);
        break;
    case Kind::save:
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        if (!suggestedPath.isEmpty()) {
            // "/home/a/plan.pdf" opens the chooser in "/home/a" with "plan.pdf" filled in; a bare
            // "plan.pdf" resolves against the working directory.
            const QFileInfo info(suggestedPath);
            dialog->setDirectory(info.absolutePath());
            dialog->selectFile(info.fileName());
        }
        break;
    }
    return dialog;
}

// Runs `chosen` from the event loop with the accepted paths, while the context lives; a chooser
// whose context went away closes.
void whenChosen(QFileDialog *dialog, const QObject *context, std::function<void(const QStringList &)> chosen)
{
    if (context)
        QObject::connect(context, &QObject::destroyed, dialog, &QDialog::reject);
    // The window stands in for a missing context. `guarded` is remembered because a QPointer that
    // was null from the start looks just like one whose object has died, and only the latter may
    // suppress the call.
    QPointer<const QObject> guard = context ? context : dialog->parentWidget();
    const bool guarded = guard != nullptr;
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, guard, guarded, chosen = std::move(chosen)](int result) {
        const QStringList paths = result == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
        // A cancelled chooser ends here too, with an empty list. openFile() and saveFile() rely on
        // this, as their callbacks take paths.first() unchecked.
        if (paths.isEmpty() || (guarded && !guard))
            return;
        // Queued on the guard object itself, the call is dropped by Qt if that object dies before
        // the event is delivered. The cast is needed because invokeMethod() takes a non-const
        // receiver.
        auto *target = guarded ? const_cast<QObject *>(guard.data()) : QCoreApplication::instance();
        QMetaObject::invokeMethod(target, [chosen, paths] { chosen(paths); }, Qt::QueuedConnection);
    });
    dialog->open();
}

// The answer of a chooser to a waiting coroutine: given once, when the chooser finishes or is
// deleted unanswered, and resumed from the event loop.
struct Waiting {
    QStringList paths;
    bool done = false;
    std::coroutine_handle<> handle;

    // Both finished and destroyed lead here. An accepted chooser finishes first and is deleted
    // later, so `done` keeps the empty answer of its deletion from replacing the chosen paths.
    void answer(QStringList chosen)
    {
        if (done)
            return;
        done = true;
        paths = std::move(chosen);
        // Without a handle nobody is suspended yet, and await_ready() will find the answer.
        // Otherwise the queued resume lets the dialog's signal handling or destruction complete
        // before the coroutine goes on.
        if (handle)
            QMetaObject::invokeMethod(QCoreApplication::instance(), [h = handle] { h.resume(); }, Qt::QueuedConnection);
    }
};

// The awaiter of the file choosers. It shares the record with the dialog's connections, so the
// paths stay readable after the dialog is gone.
struct Answer {
    std::shared_ptr<Waiting> waiting;
    bool await_ready() const noexcept { return waiting->done; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { waiting->handle = handle; }
    QStringList await_resume() const { return waiting->paths; }
};

Answer answerOf(QFileDialog *dialog)
{
    auto waiting = std::make_shared<Waiting>();
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, waiting](int result) {
        waiting->answer(result == QDialog::Accepted ? dialog->selectedFiles() : QStringList());
    });
    // Deleted with its window before it finished (the window closed, the session ended).
    QObject::connect(dialog, &QObject::destroyed, [waiting] { waiting->answer({}); });
    dialog->open();
    return Answer{waiting};
}

// Turns "nothing chosen" into an empty string, since first() on an empty list is not allowed.
QString first(const QStringList &paths)
{
    return paths.isEmpty() ? QString() : paths.first();
}

} // namespace

void FileDialogs::openFile(QWidget *over, const QString &title, const QString &filter, const QObject *context,
                           std::function<void(const QString &)> chosen)
{
    whenChosen(makeDialog(Kind::openOne, over, title, filter, QString()), context,
               [chosen = std::move(chosen)](const QStringList &paths) { chosen(paths.first()); });
}

void FileDialogs::openFiles(QWidget *over, const QString &title, const QString &filter, const QObject *context,
                            std::function<void(const QStringList &)> chosen)
{
    whenChosen(makeDialog(Kind::openMany, over, title, filter, QString()), context, std::move(chosen));
}

void FileDialogs::saveFile(QWidget *over, const QString &title, const QString &suggestedPath, const QString &filter,
                           const QObject *context, std::function<void(const QString &)> chosen)
{
    whenChosen(makeDialog(Kind::save, over, title, filter, suggestedPath), context,
               [chosen = std::move(chosen)](const QStringList &paths) { chosen(paths.first()); });
}

QCoro::Task<QString> FileDialogs::openFileAwait(QWidget *over, QString title, QString filter)
{
    co_return first(co_await answerOf(makeDialog(Kind::openOne, over, title, filter, QString())));
}

QCoro::Task<QStringList> FileDialogs::openFilesAwait(QWidget *over, QString title, QString filter)
{
    co_return co_await answerOf(makeDialog(Kind::openMany, over, title, filter, QString()));
}

QCoro::Task<QString> FileDialogs::saveFileAwait(QWidget *over, QString title, QString suggestedPath, QString filter)
{
    co_return first(co_await answerOf(makeDialog(Kind::save, over, title, filter, suggestedPath)));
}

void FileDialogs::chooseColor(QWidget *over, const QColor &initial, const QString &title, const QObject *context,
                              std::function<void(const QColor &)> chosen)
{
    QWidget *window = over ? over->window() : nullptr;
    auto *dialog = new QColorDialog(initial, window);
    dialog->setObjectName(QStringLiteral("colorDialog"));
    dialog->setWindowTitle(title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    if (context)
        QObject::connect(context, &QObject::destroyed, dialog, &QDialog::reject);
    QPointer<const QObject> guard = context ? context : window;
    const bool guarded = guard != nullptr;
    // colorSelected comes only from an accepted dialog, so there is no result code to test as in
    // whenChosen().
    QObject::connect(dialog, &QColorDialog::colorSelected, dialog, [guard, guarded, chosen = std::move(chosen)](const QColor &color) {
        if (!color.isValid() || (guarded && !guard))
            return;
        auto *target = guarded ? const_cast<QObject *>(guard.data()) : QCoreApplication::instance();
        QMetaObject::invokeMethod(target, [chosen, color] { chosen(color); }, Qt::QueuedConnection);
    });
    dialog->open();
}
