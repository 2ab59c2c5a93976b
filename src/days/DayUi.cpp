/*
 * Builds the small labels and buttons of the day screens with a shared look, and empties layouts
 * for refilling. The map button is a symbol button with a click action added.
 */
#include "days/DayUi.h"

#include "core/L10n.h"
#include "days/Maps.h"
#include "design/RB.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace DayUi {

QLabel *label(const QString &text, const QFont &font, Tone tone, bool wrap, bool selectable, QWidget *parent)
{
    QLabel *l = RBWidgets::textLabel(text, wrap, parent);
    l->setFont(font);
    if (tone == Tone::Secondary)
        RBWidgets::setForeground(l, RB::secondaryLabel());
    if (selectable)
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QPushButton *textButton(const QString &title, const QString &symbol, QWidget *parent)
{
    auto *button = new QPushButton(RBSymbol::icon(symbol), title, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QToolButton *symbolButton(const QString &symbol, const QString &help, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setIcon(RBSymbol::icon(symbol));
    button->setAutoRaise(true);
    button->setToolTip(help);
    button->setAccessibleName(help);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QToolButton *mapButton(const QString &query, QWidget *parent)
{
    QToolButton *button = symbolButton(QStringLiteral("mappin.and.ellipse"), L10n::t("Open in Maps") + QStringLiteral(": ") + query, parent);
    // The lambda keeps its own copy of the query, and the connection ends with the button, its
    // context object.
    QObject::connect(button, &QToolButton::clicked, button, [query] { Maps::open(query); });
    return button;
}

void clear(QLayout *layout)
{
    // Deleting a layout item does not delete its widget, so widgets are retired first. A nested
    // layout is emptied before it is deleted as the item itself; a spacer has neither and is just
    // deleted.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            RBWidgets::retire(w);
        } else if (QLayout *child = item->layout()) {
            clear(child);
        }
        delete item;
    }
}

} // namespace DayUi
