/*
 * Keeps one process-wide sheet factory and opens the sheet it builds, returning null while none is
 * set.
 */
#include "files/FilesUpload.h"

#include "files/FilesModel.h"

#include <QtWidgets/QDialog>

namespace {

FilesUpload::Factory &factory()
{
    static FilesUpload::Factory f;
    return f;
}

} // namespace

void FilesUpload::provideSheet(Factory f)
{
    factory() = std::move(f);
}

QDialog *FilesUpload::openSheet(AppStore &store, QWidget *parent)
{
    if (!factory())
        return nullptr;
    QDialog *sheet = factory()(store, parent);
    // Tied to the sheet's destruction; the check avoids setting an already empty list again.
    QObject::connect(sheet, &QObject::destroyed, &FilesModel::shared(), [] {
        if (!FilesModel::shared().pending().isEmpty())
            FilesModel::shared().setPending({});
    });
    sheet->open();
    return sheet;
}
