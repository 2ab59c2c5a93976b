/*
 * Wraps the shared design widgets in a few free functions, so that the import pages get labels,
 * buttons and empty states in one look. Nothing is kept between calls, and no parent is passed to
 * the new widgets: the caller places them in a layout.
 */
#include "plan/views/PlanImportKit.h"

#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RBEmptyState.h"
#include "design/RB.h"
#include "design/RBDynamicColor.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBProgressSpinner.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "design/RBText.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace PlanImportKit {

QLabel *text(const QString &text, const QFont &font, const RBDynamicColor &color, bool wrap)
{
    QLabel *label = RBWidgets::textLabel(text, wrap);
    label->setFont(font);
    RBWidgets::setForeground(label, color);
    return label;
}

QPushButton *button(const QString &title, bool primary, const QString &icon)
{
    auto *b = new QPushButton(RBText::literal(title));
    if (!icon.isEmpty())
        b->setIcon(RBSymbol::icon(icon));
    if (primary)
        RBPrimaryButtonStyle::shared()->apply(b);
    else
        RBSecondaryButtonStyle::shared()->apply(b);
    return b;
}

QWidget *spinner()
{
    return new RBProgressSpinner(RBControlSize::Small);
}

// Taking from index 0 until takeAt() returns null empties the column whatever its length. The item
// is deleted by hand because takeAt() gives up ownership, and deleting it leaves the widget alive
// for deleteLater(). Detaching the widget at once keeps it out of the page while it waits.
void clear(QVBoxLayout *column)
{
    while (QLayoutItem *item = column->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
}

QWidget *notLoaded(const QString &icon, const QString &title, std::function<void()> retry)
{
    auto *empty = new RBEmptyState(icon, title, L10n::t("Check the connection and try again."), L10n::t("Try again"),
                                   QStringLiteral("arrow.clockwise"), false, std::move(retry));
    empty->setMinimumHeight(260);
    return empty;
}

int scaled(double points)
{
    return Fs::scaled(points);
}

} // namespace PlanImportKit
