#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>

#include <QCoroTask>

#include <functional>

class QObject;
class QWidget;

// The file and colour choosers of the application. None of them blocks: each opens
// window-modal over `over->window()` with open() and answers later, so a reload or a sign-out
// that deletes the asking widget (or its whole window) while the chooser is open frees nothing
// in use; the chooser closes with its window.
//
// Two forms:
// - a callback, run from the event loop only when the user chose something and only while
//   `context` lives (without one, the window):
//
//     FileDialogs::openFile(this, L10n::t("Choose…"), u"PDF (*.pdf)"_s, this,
//                           [this](const QString &path) { attach(path); });
//
// - an awaitable for a coroutine. It always resumes (with nothing chosen when the chooser's
//   window went away), so the caller's QPointer check after co_await stays the rule:
//
//     QPointer self = this;
//     const QString path = co_await FileDialogs::saveFileAwait(this, title, suggested, filter);
//     if (!self || path.isEmpty())
//         co_return;
namespace FileDialogs {

void openFile(QWidget *over, const QString &title, const QString &filter, const QObject *context,
              std::function<void(const QString &path)> chosen);
void openFiles(QWidget *over, const QString &title, const QString &filter, const QObject *context,
               std::function<void(const QStringList &paths)> chosen);
void saveFile(QWidget *over, const QString &title, const QString &suggestedPath, const QString &filter,
              const QObject *context, std::function<void(const QString &path)> chosen);

// The awaitable forms: an empty answer when nothing was chosen.
QCoro::Task<QString> openFileAwait(QWidget *over, QString title, QString filter);
QCoro::Task<QStringList> openFilesAwait(QWidget *over, QString title, QString filter);
QCoro::Task<QString> saveFileAwait(QWidget *over, QString title, QString suggestedPath, QString filter);

// The colour chooser; `chosen` runs only for a valid colour the user accepted.
void chooseColor(QWidget *over, const QColor &initial, const QString &title, const QObject *context,
                 std::function<void(const QColor &color)> chosen);

} // namespace FileDialogs
