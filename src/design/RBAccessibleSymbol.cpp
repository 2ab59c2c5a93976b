#include "design/RBAccessibleSymbol.h"

#include "design/RBSymbolView.h"

RBAccessibleSymbol::RBAccessibleSymbol(RBSymbolView *symbol) : QAccessibleWidget(symbol, QAccessible::Graphic)
{
}

RBSymbolView *RBAccessibleSymbol::symbol() const
{
    return static_cast<RBSymbolView *>(widget());
}

QString RBAccessibleSymbol::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return symbol()->spokenLabel();
    return QAccessibleWidget::text(t);
}

QAccessible::State RBAccessibleSymbol::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // Left out by the containers of this design; a parent of another kind still lists it.
    if (symbol()->spokenLabel().isEmpty())
        state.invisible = true;
    return state;
}
