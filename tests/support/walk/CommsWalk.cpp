// The routes of the inbox and the messages section: the inbox (all and only unread), one
// notification of each kind, the help pages, and the messages section's received and sent
// messages and the new-message form.

#include "support/walk/Walk.h"

#include "comms/CommsMessagesModel.h"
#include "comms/CommsModel.h"
#include "core/AppStore.h"

namespace walk {

namespace {

// Switches the app to the inbox area, lets it settle, then waits until the shared model says it
// has loaded. It returns nothing, so a route can't tell from the call whether the wait failed; a
// failure shows only in the report made here.
void openInbox(Context &ctx)
{
    ctx.store().setAppArea(AppArea::inbox);
    ctx.settle();
    if (!ctx.waitFor([] { return CommsModel::shared().loaded(); }))
        ctx.unreachable(QStringLiteral("the inbox"));
}

} // namespace

void addCommsRoutes()
{
    add(QStringLiteral("comms"), QStringLiteral("inbox"), [](Context &ctx) {
        openInbox(ctx);
        ctx.look(QStringLiteral("all"));
        // The filter belongs to the shared model, not to this route. It is switched off again
        // below and the app settled, so that the routes after this one find the whole list.
        CommsModel::shared().setOnlyUnread(true);
        ctx.look(QStringLiteral("only unread"));
        CommsModel::shared().setOnlyUnread(false);
        ctx.settle();
    });

    add(QStringLiteral("comms"), QStringLiteral("notification"), [](Context &ctx) {
        openInbox(ctx);
        QSet<QString> kinds;
        // A copy: opening an item marks it read, and the list is loaded again.
        const QList<CommsItem> items = CommsModel::shared().items();
        for (const CommsItem &item : items) {
            // The first item of a kind stands for the whole kind: items of kinds A, B, A give two
            // looks, and the second A is never selected.
            if (kinds.contains(item.kind))
                continue;
            kinds.insert(item.kind);
            CommsModel::shared().setSelection(item.id);
            ctx.look(item.kind);
        }
        // The first item of a list always adds its kind, so an empty set here means that the list
        // itself had no items.
        if (kinds.isEmpty())
            ctx.unreachable(QStringLiteral("a notification"));
    });

    add(QStringLiteral("comms"), QStringLiteral("help page"), [](Context &ctx) {
        openInbox(ctx);
        const QList<std::pair<QString, QString>> pages = {
            {QStringLiteral("chat"), CommsModel::helpChat},
            {QStringLiteral("feedback"), CommsModel::helpFeedback},
            {QStringLiteral("notification settings"), CommsModel::helpSettings},
        };
        for (const auto &[name, key] : pages) {
            // A help page is chosen through the same selection as a notification, with a fixed key
            // in place of an item's id.
            CommsModel::shared().setSelection(key);
            ctx.look(name);
        }
        CommsModel::shared().setSelection(std::nullopt);
    });

    add(QStringLiteral("comms"), QStringLiteral("messages"), [](Context &ctx) {
        ctx.openSection(TourSection::messages);
        CommsMessagesModel &model = CommsMessagesModel::shared();
        if (!ctx.waitFor([&] { return model.loaded(); }))
            ctx.unreachable(QStringLiteral("the messages"));
        ctx.look(QStringLiteral("as it opens"));
        // The selection is one string for every page of this section: "compose" for the form, or
        // "recv:" or "sent:" followed by a message's id.
        model.setSelection(QStringLiteral("compose"));
        ctx.look(QStringLiteral("new message"));
        if (model.data() && !model.data()->received.isEmpty()) {
            model.setSelection(QStringLiteral("recv:") + model.data()->received.first().id);
            ctx.look(QStringLiteral("received"));
        }
        // The sent list is optional in itself, so three things are tested: the data, the list in
        // it, and a first message. If one is missing, this look is left out without a report.
        if (model.data() && model.data()->sent && !model.data()->sent->isEmpty()) {
            model.setSelection(QStringLiteral("sent:") + model.data()->sent->first().id);
            ctx.look(QStringLiteral("sent"));
        }
        model.setSelection(std::nullopt);
    });
}

} // namespace walk
