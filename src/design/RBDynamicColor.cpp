/*
 * Picks the light or dark value by asking AppAppearance at each call.
 */
#include "design/RBDynamicColor.h"

#include "design/AppAppearance.h"

RBDynamicColor::RBDynamicColor(QString name, QColor light, QColor dark)
    : m_name(std::move(name)), m_light(light), m_dark(dark)
{
}

QColor RBDynamicColor::current() const
{
    return resolve(AppAppearance::isDark());
}
