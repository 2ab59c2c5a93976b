#pragma once

#include <QtCore/QString>

#include <functional>

class QMessageBox;
class TourScope;
class QObject;
class QWidget;

// Every question the application asks: one road, so a question can neither misfire nor outlive
// what it names.
//
// - The box is window-modal over `over->window()` and opened with open(): no nested event loop
//   runs on the stack of the widget that asked, so a reload or a sign-out that deletes that
//   widget (or the whole window) while the question is open cannot free anything in use.
// - The question stands in the box's text (many desktops show no window title) and every text
//   is plain: a name holding markup or "&" shows as typed.
// - The answer runs only while `context` still exists (the model, the screen or the window that
//   owns the record; never a row that a reload rebuilds: capture ids, not rows). Without a
//   context the window is the context. The answer runs from the event loop after the box has
//   closed, so it may sign out or close the window itself.
// - A destructive or irreversible question makes "Cancel" the default: Escape and Return cancel,
//   and Return never confirms, not even with the focus on the action's button.
//
//     Ask::destructive(this, L10n::t("Delete this hotel?"), QString(), L10n::t("Delete"),
//                      &TravelModel::shared(), [store, id] { TravelModel::shared().remove(store, id); });
//
//     Ask::unsaved(this, L10n::t("Save changes to the advance sheet?"), this,
//                  [this] { save(); }, [this] { discard(); });
//
// A question about a record of one tour takes that tour's scope when it opens: it closes
// unanswered when another tour is selected or the session ends, so that its answer always
// acts on the tour it named (the caller's callback captures the scope and writes through it).
//
//     const TourScope scope(m_store);
//     Ask::destructive(this, scope, L10n::t("Delete vehicle?"), QString(), L10n::t("Delete"), this,
//                      [scope, id] { remove(scope, id); });
//
// Each function returns the open box (it deletes itself when it closes), for a screen that
// wants to close it itself.
namespace Ask {

// `onCancel` (optional) runs when the box closes in any other way than the action (Cancel,
// Escape, Return, the window's close button), while the context lives.
QMessageBox *destructive(QWidget *over, const QString &question, const QString &detail, const QString &action,
                         const QObject *context, std::function<void()> onConfirm, std::function<void()> onCancel = {});
inline QMessageBox *destructive(QWidget *over, const QString &question, const QString &action,
                                std::function<void()> onConfirm)
{
    return destructive(over, question, QString(), action, nullptr, std::move(onConfirm));
}

// A question whose action cannot be undone but destroys nothing (issuing an invoice, sending,
// making a new link that ends the old one): the action is drawn as an ordinary button, and, as
// for destructive(), "Cancel" is the default, so Escape and Return cancel. `onCancel` (optional)
// as for destructive().
QMessageBox *irreversible(QWidget *over, const QString &question, const QString &detail, const QString &action,
                          const QObject *context, std::function<void()> onConfirm, std::function<void()> onCancel = {});
QMessageBox *destructive(QWidget *over, const TourScope &scope, const QString &question, const QString &detail,
                         const QString &action, const QObject *context, std::function<void()> onConfirm,
                         std::function<void()> onCancel = {});

// A question whose action is harmless: the action is the default, Escape cancels. `onCancel`
// (optional) as for destructive().
QMessageBox *question(QWidget *over, const QString &question, const QString &detail, const QString &action,
                      const QObject *context, std::function<void()> onYes, std::function<void()> onCancel = {});

QMessageBox *question(QWidget *over, const TourScope &scope, const QString &question, const QString &detail,
                      const QString &action, const QObject *context, std::function<void()> onYes,
                      std::function<void()> onCancel = {});

// Closes `box` unanswered once `scope` stops being current (another tour, the session's end).
void closeWith(QMessageBox *box, const TourScope &scope);

// A notice with one "OK" button that blocks nothing.
QMessageBox *inform(QWidget *over, const QString &text, const QString &detail = QString());

// Unsaved typed changes: "Save" (the default), "Don't Save" and "Cancel" (Escape). Cancel runs
// neither callback. Without `onSave` there is no "Save", and "Cancel" is the default.
QMessageBox *unsaved(QWidget *over, const QString &question, const QObject *context, std::function<void()> onSave,
                     std::function<void()> onDiscard);

// The buttons' object names, for whoever looks a box's buttons up.
inline constexpr const char *ActionButton = "askAction";
inline constexpr const char *CancelButton = "askCancel";
inline constexpr const char *DiscardButton = "askDiscard";

} // namespace Ask
