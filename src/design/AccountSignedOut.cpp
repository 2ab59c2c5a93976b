/*
 * Fills the widget with a single empty state: a symbol, a title and a line asking the user to sign
 * in first.
 */
#include "design/AccountSignedOut.h"

#include "core/L10n.h"
#include "design/RBBox.h"
#include "design/RBEmptyState.h"

#include <QtWidgets/QVBoxLayout>

AccountSignedOut::AccountSignedOut(QWidget *parent) : QWidget(parent)
{
    auto *column = RBBox::column(this);
    column->addWidget(new RBEmptyState(QStringLiteral("person.crop.circle.badge.questionmark"),
                                       L10n::t("Not signed in"), L10n::t("Sign in to Roadbrindle first.")));
}
