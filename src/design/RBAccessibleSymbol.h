#pragma once

#include <QtWidgets/QAccessibleWidget>

class RBSymbolView;

// A symbol as readers hear it: an image named by its spoken label, invisible to them when it
// has none (decorations, symbols the symbol table has no label for).
class RBAccessibleSymbol : public QAccessibleWidget
{
public:
    explicit RBAccessibleSymbol(RBSymbolView *symbol);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

private:
    RBSymbolView *symbol() const;
};
