#pragma once

#include <QtCore/QString>

// Small helpers the advance screens share.
namespace AdvanceUi {

// A text for a button, check box or menu item shown as it is: "&" is a character there, not
// the mark of a shortcut letter ("Rider & stage plot sent").
inline QString plain(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace AdvanceUi
