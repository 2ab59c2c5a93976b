#pragma once

#include "design/RBPill.h"

#include <QtCore/QString>

#include <optional>

// The capsule of a day type as the service names it ("Show", "Travel", "Off"), translated
// where the tables know the word, in the tone of its kind.
class TypeChip : public RBPill {
    Q_OBJECT

public:
    explicit TypeChip(const QString &text, QWidget *parent = nullptr);

    // Whether a day type names a show day: it holds "show", "festival" or "gig" in any case.
    static bool isShow(const std::optional<QString> &text);
    // Accent for show days, info for travel days, neutral for the rest.
    static RBTone tone(const std::optional<QString> &text);
};
