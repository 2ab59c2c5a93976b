/*
 * Builds push buttons with a title and an optional symbol and applies the shared primary or
 * secondary style to each. They are returned without a parent, so the caller must place them in a
 * layout or delete them.
 */
#include "design/RBActionButton.h"

#include "design/RBPrimaryButtonStyle.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSymbol.h"
#include "design/RBText.h"

#include <QtWidgets/QPushButton>

namespace {

QPushButton *styled(QPushButton *button, bool primary)
{
    if (primary)
        RBPrimaryButtonStyle::shared()->apply(button);
    else
        RBSecondaryButtonStyle::shared()->apply(button);
    return button;
}

} // namespace

QPushButton *RBActionButton::make(const QString &title, bool primary)
{
    return styled(new QPushButton(RBText::literal(title)), primary);
}

QPushButton *RBActionButton::make(const QString &title, const QString &symbol, bool primary)
{
    return styled(new QPushButton(RBSymbol::icon(symbol), RBText::literal(title)), primary);
}
