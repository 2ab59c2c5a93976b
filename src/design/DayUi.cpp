/*
 * Makes labels and flat buttons with their look already set, and holds helpers for changing a
 * shown sheet in place. A map button keeps its query in a property on itself, which setMapQuery
 * writes and the click handler reads, so it can be pointed elsewhere without a new connection.
 */
#include "design/DayUi.h"

#include "core/L10n.h"
#include "core/Maps.h"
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

namespace {
const char *const mapQuery = "rbMapQuery";
}

QToolButton *mapButton(const QString &query, QWidget *parent)
{
    QToolButton *button = symbolButton(QStringLiteral("mappin.and.ellipse"), QString(), parent);
    setMapQuery(button, query);
    QObject::connect(button, &QToolButton::clicked, button, [button] { Maps::open(button->property(mapQuery).toString()); });
    return button;
}

void setMapQuery(QToolButton *button, const QString &query)
{
    // The tooltip test matters for a new button: an empty query already equals the unset property,
    // and without the test the button would keep no tooltip or accessible name.
    if (button->property(mapQuery).toString() == query && !button->toolTip().isEmpty())
        return;
    button->setProperty(mapQuery, query);
    const QString help = L10n::t("Open in Maps") + QStringLiteral(": ") + query;
    button->setToolTip(help);
    button->setAccessibleName(help);
}

void showNow(QWidget *widget)
{
    // A widget that was never shown or hidden is hidden without the explicit flag, so it is shown;
    // after hide() both hold and it is left alone.
    if (!(widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide)))
        widget->setVisible(true);
}

void setText(QLabel *label, const QString &text)
{
    // An unchanged text is measured and announced to accessibility again otherwise.
    if (label->text() != text)
        label->setText(text);
}

void clear(QLayout *layout)
{
    // takeAt hands the item over to the caller and moves the rest up, so index 0 is taken until
    // none is left.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            RBWidgets::retire(w);
        } else if (QLayout *child = item->layout()) {
            clear(child);
        }
        // Deleting an item frees a nested layout but not a widget, which is why widgets go through
        // retire first.
        delete item;
    }
}

} // namespace DayUi
