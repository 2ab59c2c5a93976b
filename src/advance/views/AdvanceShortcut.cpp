/*
 * Builds the sheet's key sequences and spells keys out in the desktop's native form for use in
 * texts.
 */
#include "advance/views/AdvanceShortcut.h"

namespace AdvanceShortcut {

QKeySequence save()
{
    return QKeySequence(Qt::CTRL | Qt::Key_S);
}

QKeySequence saveAndApply()
{
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
}

QKeySequence previous()
{
    return QKeySequence(Qt::CTRL | Qt::Key_BracketLeft);
}

QKeySequence next()
{
    return QKeySequence(Qt::CTRL | Qt::Key_BracketRight);
}

QString hint(const QKeySequence &keys)
{
    return QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) + QLatin1Char(')');
}

// Replaces every "{key}" with the native name of Ctrl+R; a text without that placeholder comes
// back unchanged.
QString withRefreshKey(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("{key}"), QKeySequence(Qt::CTRL | Qt::Key_R).toString(QKeySequence::NativeText));
    return out;
}

} // namespace AdvanceShortcut
