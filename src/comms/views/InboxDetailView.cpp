/*
 * Chooses the inbox's detail page from the shared CommsModel. Both of the model's signals lead to
 * refresh(), which turns the selection into a key naming the page and hands showPage() that key
 * with a function that builds the page. The key has to contain whatever should lead to a different
 * page.
 */
#include "comms/views/InboxDetailView.h"

#include "comms/CommsModel.h"
#include "comms/views/CommsChatView.h"
#include "comms/views/CommsFeedbackView.h"
#include "comms/views/CommsItemDetail.h"
#include "comms/views/CommsNotificationSettingsView.h"
#include "core/L10n.h"
#include "design/Placeholder.h"


InboxDetailView::InboxDetailView(AppStore &store, QWidget *parent) : CommsPageHost(store, parent)
{
    setObjectName(QStringLiteral("inboxDetail"));
    connect(&CommsModel::shared(), &CommsModel::changed, this, &InboxDetailView::refresh);
    connect(&CommsModel::shared(), &CommsModel::selectionChanged, this, &InboxDetailView::refresh);
    refresh();
}

void InboxDetailView::refresh()
{
    const CommsModel &model = CommsModel::shared();
    const QString selection = model.selection().value_or(QString());
    const auto item = model.item(selection);
    // Help pages use their own tag as key. An unread notification with the id "a7" gives
    // "item:a70", and "item:a71" once it is read. The key stays empty while the model is still
    // loading or has nothing visible to select, and the builder then returns no widget.
    QString key;
    if (selection == CommsModel::helpChat || selection == CommsModel::helpFeedback
        || selection == CommsModel::helpSettings)
        key = selection;
    else if (item)
        // The page follows the item as the model holds it (read flag included).
        key = QStringLiteral("item:") + item->id + (item->read ? u'1' : u'0');
    else if (model.loaded() && !model.visible().isEmpty())
        key = QStringLiteral("placeholder");
    // The builder captures the local key and item by reference, so it must not be kept and called
    // after refresh() has returned.
    showPage(key, [&]() -> QWidget * {
        if (key == CommsModel::helpChat)
            return new CommsChatView(m_store,
                                     {QStringLiteral("What does it cost?"), QStringLiteral("Does it work offline?"),
                                      QStringLiteral("How does the AI import work?")},
                                     this);
        if (key == CommsModel::helpFeedback)
            return new CommsFeedbackView(m_store, this);
        if (key == CommsModel::helpSettings)
            return new CommsNotificationSettingsView(m_store, this);
        if (item)
            return new CommsItemDetail(m_store, *item, true, this);
        if (key == u"placeholder")
            return new Placeholder(QStringLiteral("tray"), L10n::t("Select a notification"), this);
        return nullptr;
    });
}
