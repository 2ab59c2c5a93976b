#pragma once

#include "design/RBLabel.h"
#include "design/RBTone.h"

#include <optional>

// A symbol in a tone's colour (the secondary colour without a tone) before a text that wraps;
// font and text colour come from the surroundings. Used in status lines, meta rows and the
// save bar.
class RBIconLabel : public RBLabel
{
    Q_OBJECT
public:
    RBIconLabel(const QString &title, const QString &systemImage, std::optional<RBTone> tone = std::nullopt,
                QWidget *parent = nullptr);

    void setSymbol(const QString &systemImage, std::optional<RBTone> tone);
    // The symbol's colour.
    QColor symbolColor() const;

private:
    std::optional<RBTone> m_tone;
};
