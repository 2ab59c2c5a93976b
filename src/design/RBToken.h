#pragma once

#include "design/RB.h"

// Defines `fn()` as the dynamic colour "rb." + name, built on its first read (a function-local
// static: thread-safe by the language), for the design tokens and for an area's own colours.
#define RB_TOKEN(fn, name, light, dark)                                                                                \
    const RBDynamicColor &fn()                                                                                         \
    {                                                                                                                  \
        static const RBDynamicColor token = ::RB::dynamic(QStringLiteral(name), light, dark);                          \
        return token;                                                                                                  \
    }
