/*
 * Builds a warning box with a destructive button and "Cancel", opens it and returns at once,
 * before the user has answered. The caller's step runs later from the button handler, so code
 * after the call must not assume an answer.
 */
#include "company/views/CompanyAsk.h"

#include "core/L10n.h"
#include "design/RBButtonStyle.h"

#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

QMessageBox *companyAsk(QWidget *parent, const QString &title, const QString &message, const QString &action,
                        std::function<void()> onAction)
{
    auto *box = new QMessageBox(QMessageBox::Warning, title, title, QMessageBox::NoButton, parent);
    box->setObjectName(QStringLiteral("companyConfirm"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (!message.isEmpty())
        box->setInformativeText(message);
    QPushButton *yes = box->addButton(action, QMessageBox::DestructiveRole);
    yes->setObjectName(QStringLiteral("confirm"));
    RBButtonStyle::setRole(yes, RBButtonStyle::Role::Destructive);
    QPushButton *no = box->addButton(L10n::t("Cancel"), QMessageBox::RejectRole);
    no->setObjectName(QStringLiteral("cancel"));
    // The parent is the context of this connection: it must not be null, and once it is destroyed
    // the action can no longer run.
    QObject::connect(box, &QMessageBox::buttonClicked, parent, [yes, onAction](QAbstractButton *clicked) {
        if (clicked == yes)
            onAction();
    });
    box->open();
    return box;
}
