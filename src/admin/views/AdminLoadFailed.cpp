/*
 * Adapts the general failure view to admin panes, taking its message from the model's record of
 * one named read.
 */
#include "admin/views/AdminLoadFailed.h"

#include "admin/AdminModel.h"
#include "core/L10n.h"

#include <QtWidgets/QStackedLayout>

AdminLoadFailed::AdminLoadFailed(std::function<void()> retry, QWidget *parent)
    : RBLoadFailed(L10n::t("Could not load."), L10n::t("Try again"), std::move(retry), Place::page, parent)
{
}

// Sets the message even without a failure, which clears an old reason. Both widgets must already
// be in the stack.
void AdminLoadFailed::showIn(QStackedLayout *stack, const QString &read, QWidget *otherwise)
{
    const auto failure = AdminModel::shared().failure(read);
    setMessage(failure.value_or(QString()));
    stack->setCurrentWidget(failure ? static_cast<QWidget *>(this) : otherwise);
}
