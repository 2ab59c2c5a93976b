#pragma once

#include "core/L10n.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <span>
#include <utility>
#include <vector>

// Fills "{key}" placeholders of a translated template, one entry after the other; a
// placeholder without an entry stays as it is. Every Comms text with a count goes through it.
QString commsFmt(const QString &english, const std::vector<std::pair<QString, QVariant>> &values = {});

// The German table of the Comms area.
std::span<const L10nPair> commsTexts();
void provideCommsTexts();
