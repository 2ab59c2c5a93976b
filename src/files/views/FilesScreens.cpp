#include "files/views/FilesScreens.h"

#include "app/ShellHooks.h"
#include "app/ShellScreens.h"
#include "files/views/FilesDetailView.h"
#include "files/views/FilesListView.h"
#include "files/views/FilesUploadSheet.h"

void provideFilesScreens()
{
    ShellScreens::provide(
        TourSection::files, [](AppStore &store) -> QWidget * { return new FilesListView(store); },
        [](AppStore &store) -> QWidget * { return new FilesDetailView(store); });
    // The day sheet files what was chosen under its day and has the upload sheet opened over it.
    ShellHooks::provide(ShellHooks::Hook::uploadSheet,
                        [](AppStore &store, QWidget *parent, const QString &) { FilesUploadSheet::present(store, parent); });
}
