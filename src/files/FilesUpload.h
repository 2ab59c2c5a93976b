#pragma once

#include <functional>

class AppStore;
class QDialog;
class QWidget;

// How screens outside the files area (the day sheet) open the upload sheet for the files
// waiting in the files model: the files screens hand in the sheet at start-up.
namespace FilesUpload {

using Factory = std::function<QDialog *(AppStore &store, QWidget *parent)>;
void provideSheet(Factory factory);

// Opens the upload sheet over `parent`; closing it by any means forgets the waiting files.
// Nothing when no sheet was handed in.
QDialog *openSheet(AppStore &store, QWidget *parent);

} // namespace FilesUpload
