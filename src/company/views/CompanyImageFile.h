#pragma once

#include <QtCore/QString>

#include <QCoroTask>

#include <functional>
#include <optional>

class QObject;
class QWidget;

// The logo uploads of the company screens: an open panel for one PNG, JPEG, WebP or GIF file,
// read whole and written as standard Base64 to `chosen` (while `context` lives). Nothing when
// the user cancels or the file can't be read (the screens then say nothing).
namespace CompanyImageFile {

void chooseBase64(QWidget *parent, const QObject *context, std::function<void(const QString &base64)> chosen);
// The same for a coroutine: nothing when cancelled, unreadable or the panel's window went away.
QCoro::Task<std::optional<QString>> chooseBase64Await(QWidget *parent);

// Tests stand in for the open panel: the chooser gives a file's path or nothing; an empty
// function returns to the panel.
void setChooserForTesting(std::function<std::optional<QString>()> chooser);

} // namespace CompanyImageFile
