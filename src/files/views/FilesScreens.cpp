#include "files/views/FilesScreens.h"

#include "app/ShellHooks.h"
#include "app/ShellScreens.h"
#include "files/FilesModel.h"
#include "files/views/FilesDetailView.h"
#include "files/views/FilesListView.h"
#include "files/views/FilesUploadSheet.h"

void provideFilesScreens()
{
    // A stored session that opens while the service is out of reach shows the kept listing as
    // the section opens: it is decoded meanwhile, off the main thread.
    FilesModel::prepareKeptCopy();
    ShellScreens::provide(
        TourSection::files, [](AppStore &store) -> QWidget * { return new FilesListView(store); },
        [](AppStore &store) -> QWidget * { return new FilesDetailView(store); });
    // The day sheet files what was chosen under its day and has the upload sheet opened over it.
    ShellHooks::provide(ShellHooks::Hook::uploadSheet,
                        [](AppStore &store, QWidget *parent, const QString &) { FilesUploadSheet::present(store, parent); });
}
