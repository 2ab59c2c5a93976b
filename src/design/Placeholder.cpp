/*
 * Hands icon and text to RBEmptyState, leaving its other options empty.
 */
#include "design/Placeholder.h"

Placeholder::Placeholder(const QString &icon, const QString &text, QWidget *parent)
    : RBEmptyState(icon, text, std::nullopt, std::nullopt, {}, false, {}, parent)
{
}
