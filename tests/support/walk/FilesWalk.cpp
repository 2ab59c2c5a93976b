// The files routes: the list (also searched without a match), a file of every kind (a
// restricted one too), the edit sheet opened with its button, and the upload sheet; and a file
// with a name of 180 characters: its page, its row, its delete question and its upload sheet.

#include "support/walk/Walk.h"

#include "app/NavItem.h"
#include "files/FilesModel.h"
#include "files/views/FilesEditSheet.h"

#include <QtWidgets/QLineEdit>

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

// The upload sheet for a file of that name, as the file chooser or a drop hands it in.
void lookAtUpload(Context &ctx, const QString &name)
{
    const QString path = QDir::temp().filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write("%PDF-1.4\n% rider\n");
    file.close();
    ctx.lookAtSheet(QStringLiteral("upload"), [&] { files().setPending({path}); });
    files().setPending({});
    QFile::remove(path);
}

// A name as long as people give files that they saved from a mail: 180 characters.
QString longName()
{
    QString name = QStringLiteral("Rider");
    while (name.size() < 176)
        name += QStringLiteral(" and hospitality");
    return name.left(176) + QStringLiteral(".pdf");
}

// Renames the selected file through its edit sheet, as the user does; true once the listing
// shows the new name.
bool rename(Context &ctx, const QString &id, const QString &name)
{
    files().setSelection(id);
    ctx.settle();
    if (!ctx.click(QStringLiteral("Edit")))
        return false;
    auto *sheet = qobject_cast<FilesEditSheet *>(ctx.waitForDialog(QStringLiteral("the edit sheet")));
    if (!sheet || !ctx.waitFor([&] { return sheet->isFilled(); }))
        return false;
    // Typed in one go: the demo's names may hold what keys cannot type (the marked dataset's
    // invisible mark).
    sheet->nameField()->setFocus();
    sheet->nameField()->selectAll();
    sheet->nameField()->insert(name);
    ctx.click(QStringLiteral("Save"), sheet);
    const bool renamed = ctx.waitFor([&] {
        const auto listing = files().listing();
        if (!listing)
            return false;
        for (const FilesDoc &doc : listing->files) {
            if (doc.id == id)
                return doc.name == name;
        }
        return false;
    });
    ctx.closeOthers();
    ctx.settle();
    return renamed;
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
        lookAtUpload(ctx, QStringLiteral("rb-walk-rider.pdf"));
    });

    add(QStringLiteral("files"), QStringLiteral("long name"), [](Context &ctx) {
        openFiles(ctx);
        const auto listing = files().listing();
        if (!listing || listing->files.isEmpty()) {
            ctx.unreachable(QStringLiteral("a file to rename"));
            return;
        }
        const FilesDoc doc = listing->files.first();
        if (!rename(ctx, doc.id, longName())) {
            ctx.unreachable(QStringLiteral("the file renamed"));
            return;
        }
        files().setSelection(doc.id);
        ctx.settle();
        ctx.look(QStringLiteral("page"));
        ctx.lookAtSheet(QStringLiteral("delete question"), [&] { ctx.click(QStringLiteral("Delete")); });
        lookAtUpload(ctx, longName());
        // The demo's name again, for the routes after this one.
        rename(ctx, doc.id, doc.name);
    });
}

} // namespace walk
