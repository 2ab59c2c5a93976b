#pragma once

#include <QtCore/QString>

#include <functional>
#include <optional>

class QWidget;

// The logo uploads of the company screens: an open panel for one PNG, JPEG, WebP or GIF file,
// read whole and written as standard Base64. Nothing when the user cancels or the file can't
// be read (the screens then say nothing).
namespace CompanyImageFile {

std::optional<QString> chooseBase64(QWidget *parent);

// Tests stand in for the open panel: the chooser gives a file's path or nothing; an empty
// function returns to the panel.
void setChooserForTesting(std::function<std::optional<QString>()> chooser);

} // namespace CompanyImageFile
