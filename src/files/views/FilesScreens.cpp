#include "files/views/FilesScreens.h"

#include "app/ShellScreens.h"
#include "files/FilesUpload.h"
#include "files/views/FilesDetailView.h"
#include "files/views/FilesListView.h"
#include "files/views/FilesUploadSheet.h"

void provideFilesScreens()
{
    ShellScreens::provide(
        TourSection::files, [](AppStore &store) -> QWidget * { return new FilesListView(store); },
        [](AppStore &store) -> QWidget * { return new FilesDetailView(store); });
    FilesUpload::provideSheet([](AppStore &store, QWidget *parent) -> QDialog * { return new FilesUploadSheet(store, parent); });
}
