#pragma once

#include "design/RBSymbolView.h"
#include "design/RBTone.h"

#include <optional>

// The leading symbol of a list row in a column of fixed width, so the icons of a list line
// up: the symbol at the body size, coloured by an optional tone (secondary without one).
// Without a symbol name it takes no space at all.
class RBListIcon : public RBSymbolView
{
    Q_OBJECT
public:
    explicit RBListIcon(const QString &name = {}, std::optional<RBTone> tone = std::nullopt,
                        QWidget *parent = nullptr);

    // The column width: 1.5 × the body size at the current text size, rounded (23 while the
    // text size is unset).
    static int columnWidth();

    QSize sizeHint() const override;

private:
    void applyLook();
    std::optional<RBTone> m_tone;
};
