// The files routes: the list (also searched without a match), a file of every kind (a
// restricted one too), the edit sheet opened with its button, and the upload sheet.

#include "support/walk/Walk.h"

#include "app/NavItem.h"
#include "files/FilesModel.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace walk {

namespace {

FilesModel &files()
{
    return FilesModel::shared();
}

void openFiles(Context &ctx)
{
    ctx.go(NavItem::files);
    if (!ctx.waitFor([] { return files().listing().has_value(); }))
        ctx.unreachable(QStringLiteral("the files"));
}

} // namespace

void addFilesRoutes()
{
    add(QStringLiteral("files"), QStringLiteral("list"), [](Context &ctx) {
        openFiles(ctx);
        ctx.look();
        files().setQuery(QStringLiteral("zzqx"));
        ctx.look(QStringLiteral("a search without a match"));
        files().setQuery(QString());
        ctx.settle();
    });

    add(QStringLiteral("files"), QStringLiteral("file"), [](Context &ctx) {
        openFiles(ctx);
        QSet<QString> kinds;
        bool restricted = false;
        const QList<FilesDoc> docs = files().listing().value_or(FilesListing()).files;
        for (const FilesDoc &doc : docs) {
            const QString kind = doc.kind.value_or(QStringLiteral("other"));
            const bool newKind = !kinds.contains(kind);
            const bool newRestricted = doc.isRestricted() && !restricted;
            if (!newKind && !newRestricted)
                continue;
            kinds.insert(kind);
            restricted = restricted || doc.isRestricted();
            files().setSelection(doc.id);
            ctx.look(newKind ? kind : QStringLiteral("restricted"));
            ctx.lookAtButtonMenus(newKind ? kind : QStringLiteral("restricted"));
        }
        if (kinds.isEmpty())
            ctx.unreachable(QStringLiteral("a file"));
    });

    add(QStringLiteral("files"), QStringLiteral("sheet"), [](Context &ctx) {
        openFiles(ctx);
        const auto listing = files().listing();
        if (listing && !listing->files.isEmpty()) {
            files().setSelection(listing->files.first().id);
            ctx.settle();
            ctx.lookAtSheet(QStringLiteral("edit"), [&] { ctx.click(QStringLiteral("Edit")); });
        }
        // A file to upload, as the file chooser or a drop hands it in.
        const QString path = QDir::temp().filePath(QStringLiteral("rb-walk-rider.pdf"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write("%PDF-1.4\n% rider\n");
        file.close();
        ctx.lookAtSheet(QStringLiteral("upload"), [&] { files().setPending({path}); });
        files().setPending({});
        QFile::remove(path);
    });
}

} // namespace walk
