#include "design/Ask.h"

#include "core/L10n.h"
#include "core/TourScope.h"
#include "design/RBButtonStyle.h"
#include "design/RBText.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace {

// Keeps a question centred over its window. A message box fits its size to its texts only as
// it shows, after the dialog was placed by the size it had before, and again whenever a text
// changes: a long text (a file's whole name) left it aside by half of what it grew.
class CentredOverWindow : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Resize && event->type() != QEvent::Show)
            return false;
        auto *box = static_cast<QWidget *>(watched);
        QWidget *window = box->parentWidget() ? box->parentWidget()->window() : nullptr;
        if (!window || !window->isVisible() || !box->isVisible())
            return false;
        QRect frame = box->frameGeometry();
        frame.moveCenter(window->frameGeometry().center());
        if (frame.topLeft() != box->frameGeometry().topLeft())
            box->move(frame.topLeft());
        return false;
    }
};

// The box, over the asking widget's window. Its texts are plain whatever they hold.
QMessageBox *makeBox(QWidget *over, QMessageBox::Icon icon, const QString &text, const QString &detail)
{
    QWidget *window = over ? over->window() : nullptr;
    auto *box = new QMessageBox(window);
    box->setObjectName(QStringLiteral("askBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    box->installEventFilter(new CentredOverWindow(box));
    box->setIcon(icon);
    // Readers hear what kind of question the picture marks.
    if (auto *picture = box->findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label"))) {
        const char *kind = icon == QMessageBox::Warning ? "Warning"
            : icon == QMessageBox::Question             ? "Question"
                                                        : "Information";
        picture->setAccessibleName(L10n::t(kind));
    }
    box->setTextFormat(Qt::PlainText);
    box->setWindowTitle(text);
    box->setText(text);
    if (!detail.isEmpty()) {
        box->setInformativeText(detail);
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"))) {
            label->setTextFormat(Qt::PlainText);
            label->setOpenExternalLinks(false);
        }
    }
    return box;
}

// Buttons show their titles as typed: a "&" in a name is no mnemonic.
QPushButton *addButton(QMessageBox *box, const QString &title, QMessageBox::ButtonRole role, const char *name)
{
    QPushButton *button = box->addButton(RBText::literal(title), role);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// Runs `answer` from the event loop once the box has closed, when `button` closed it (or, with
// `button` null, when none of `others` did), and only while the context lives.
void whenDone(QMessageBox *box, const QObject *context, std::function<void()> answer, QAbstractButton *button,
              QList<QAbstractButton *> others = {})
{
    if (!answer)
        return;
    // A question about something that went away (its screen was rebuilt, the session ended)
    // closes instead of acting.
    if (context)
        QObject::connect(context, &QObject::destroyed, box, &QMessageBox::reject);
    QPointer<const QObject> guard = context ? context : box->parentWidget();
    const bool guarded = guard != nullptr;
    QObject::connect(box, &QDialog::finished, box, [box, button, others, guard, guarded, answer = std::move(answer)] {
        QAbstractButton *clicked = box->clickedButton();
        const bool chosen = button ? clicked == button : !others.contains(clicked);
        if (!chosen || (guarded && !guard))
            return;
        auto *target = guarded ? const_cast<QObject *>(guard.data()) : QCoreApplication::instance();
        QMetaObject::invokeMethod(target, answer, Qt::QueuedConnection);
    });
}

// The answer runs after the box has closed: by then the tour must still be the named one.
std::function<void()> whileCurrent(const TourScope &scope, std::function<void()> answer)
{
    return [scope, answer = std::move(answer)] {
        if (scope.isCurrent() && answer)
            answer();
    };
}

// A question that only a click on its action confirms.
QMessageBox *askSafely(QWidget *over, bool destructive, const QString &question, const QString &detail,
                       const QString &action, const QObject *context, std::function<void()> onConfirm,
                       std::function<void()> onCancel)
{
    QMessageBox *box = makeBox(over, destructive ? QMessageBox::Warning : QMessageBox::Question, question, detail);
    QPushButton *confirm = addButton(box, action, destructive ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole,
                                     Ask::ActionButton);
    QPushButton *cancel = addButton(box, L10n::t("Cancel"), QMessageBox::RejectRole, Ask::CancelButton);
    if (destructive)
        RBButtonStyle::setRole(confirm, RBButtonStyle::Role::Destructive);
    // Return presses the default button, or a focused one that is an auto default: the action
    // is neither, so Return always lands on "Cancel".
    confirm->setAutoDefault(false);
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    whenDone(box, context, std::move(onConfirm), confirm);
    whenDone(box, context, std::move(onCancel), nullptr, {confirm});
    box->open();
    return box;
}

} // namespace

QMessageBox *Ask::destructive(QWidget *over, const QString &question, const QString &detail, const QString &action,
                              const QObject *context, std::function<void()> onConfirm, std::function<void()> onCancel)
{
    return askSafely(over, true, question, detail, action, context, std::move(onConfirm), std::move(onCancel));
}

QMessageBox *Ask::irreversible(QWidget *over, const QString &question, const QString &detail, const QString &action,
                               const QObject *context, std::function<void()> onConfirm, std::function<void()> onCancel)
{
    return askSafely(over, false, question, detail, action, context, std::move(onConfirm), std::move(onCancel));
}

QMessageBox *Ask::question(QWidget *over, const QString &question, const QString &detail, const QString &action,
                           const QObject *context, std::function<void()> onYes, std::function<void()> onCancel)
{
    QMessageBox *box = makeBox(over, QMessageBox::Question, question, detail);
    QPushButton *yes = addButton(box, action, QMessageBox::AcceptRole, ActionButton);
    QPushButton *cancel = addButton(box, L10n::t("Cancel"), QMessageBox::RejectRole, CancelButton);
    box->setDefaultButton(yes);
    box->setEscapeButton(cancel);
    whenDone(box, context, std::move(onYes), yes);
    whenDone(box, context, std::move(onCancel), nullptr, {yes});
    box->open();
    return box;
}

void Ask::closeWith(QMessageBox *box, const TourScope &scope)
{
    if (!box)
        return;
    scope.onLeave(box, [box] { box->reject(); });
}

QMessageBox *Ask::destructive(QWidget *over, const TourScope &scope, const QString &question, const QString &detail,
                              const QString &action, const QObject *context, std::function<void()> onConfirm,
                              std::function<void()> onCancel)
{
    QMessageBox *box = destructive(over, question, detail, action, context, whileCurrent(scope, std::move(onConfirm)),
                                   std::move(onCancel));
    closeWith(box, scope);
    return box;
}

QMessageBox *Ask::question(QWidget *over, const TourScope &scope, const QString &question, const QString &detail,
                           const QString &action, const QObject *context, std::function<void()> onYes,
                           std::function<void()> onCancel)
{
    QMessageBox *box =
        Ask::question(over, question, detail, action, context, whileCurrent(scope, std::move(onYes)), std::move(onCancel));
    closeWith(box, scope);
    return box;
}

QMessageBox *Ask::inform(QWidget *over, const QString &text, const QString &detail)
{
    QMessageBox *box = makeBox(over, QMessageBox::Information, text, detail);
    QPushButton *ok = addButton(box, L10n::t("OK"), QMessageBox::AcceptRole, ActionButton);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    box->open();
    return box;
}

QMessageBox *Ask::unsaved(QWidget *over, const QString &question, const QObject *context,
                          std::function<void()> onSave, std::function<void()> onDiscard)
{
    QMessageBox *box = makeBox(over, QMessageBox::Warning, question, QString());
    QPushButton *save = onSave ? addButton(box, L10n::t("Save"), QMessageBox::AcceptRole, ActionButton) : nullptr;
    QPushButton *discard = addButton(box, L10n::t("Don't Save"), QMessageBox::DestructiveRole, DiscardButton);
    QPushButton *cancel = addButton(box, L10n::t("Cancel"), QMessageBox::RejectRole, CancelButton);
    discard->setAutoDefault(false);
    // Without a save, Return stays on the safe side.
    box->setDefaultButton(save ? save : cancel);
    box->setEscapeButton(cancel);
    if (save)
        whenDone(box, context, std::move(onSave), save);
    whenDone(box, context, std::move(onDiscard), discard);
    box->open();
    return box;
}
