#pragma once

#include <QtGui/QColor>
#include <QtCore/QString>

// A named colour with one value for the light and one for the dark appearance. The value
// is chosen each time the colour is read, from the appearance the application is drawn in
// (AppAppearance), so a change of colour mode recolours everything that reads it at its next
// paint without replacing the colour itself.
class RBDynamicColor
{
public:
    RBDynamicColor() = default;
    RBDynamicColor(QString name, QColor light, QColor dark);

    // "rb." followed by the token's name.
    const QString &name() const { return m_name; }
    QColor light() const { return m_light; }
    QColor dark() const { return m_dark; }

    // The value for an appearance.
    QColor resolve(bool dark) const { return dark ? m_dark : m_light; }
    // The value in the application's current appearance.
    QColor current() const;
    operator QColor() const { return current(); }

private:
    QString m_name;
    QColor m_light;
    QColor m_dark;
};
