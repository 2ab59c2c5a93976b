/*
 * Picks the page beside the message list from the model's selection. Model changes, selection
 * moves and tour switches lead to the same refresh, which boils the state down to a key and passes
 * it to the base class with a function that builds the matching page. Nothing is cached here: each
 * refresh reads the shared model anew.
 */
#include "comms/views/MessagesDetailView.h"

#include "comms/CommsMessagesModel.h"
#include "comms/views/CommsComposeView.h"
#include "comms/views/CommsItemDetail.h"
#include "comms/views/CommsSentDetail.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Placeholder.h"


MessagesDetailView::MessagesDetailView(AppStore &store, QWidget *parent) : CommsPageHost(store, parent)
{
    setObjectName(QStringLiteral("messagesDetail"));
    connect(&CommsMessagesModel::shared(), &CommsMessagesModel::changed, this, &MessagesDetailView::refresh);
    connect(&CommsMessagesModel::shared(), &CommsMessagesModel::selectionChanged, this, &MessagesDetailView::refresh);
    connect(&store, &AppStore::selectedTourIDChanged, this, &MessagesDetailView::refresh);
    refresh();
}

// Leave to send counts as an item even with no messages, because the list then has its compose row
// to select.
bool MessagesDetailView::hasItems() const
{
    const auto &data = CommsMessagesModel::shared().data();
    if (!data)
        return false;
    return data->canSend || !data->sent.value_or(QList<CommsSent>()).isEmpty() || !data->received.isEmpty();
}

void MessagesDetailView::refresh()
{
    const CommsMessagesModel &model = CommsMessagesModel::shared();
    const QString selection = model.selection().value_or(QString());
    QString key;
    std::optional<CommsItem> received;
    // The order matters: without a tour a leftover selection is ignored. The read flag joins a
    // received message's key, so "recv:42" becomes "recv:420" unread and "recv:421" read, and a
    // change of the flag asks for another page.
    if (!m_store.selectedTourID())
        key.clear();
    else if (selection == u"compose" && model.data() && model.data()->canSend)
        key = selection;
    else if (selection.startsWith(QLatin1String("sent:")))
        key = selection;
    else if (selection.startsWith(QLatin1String("recv:")) && (received = model.received(selection.mid(5))))
        key = selection + (received->read ? u'1' : u'0');
    else if (hasItems())
        key = QStringLiteral("placeholder");
    // The function borrows this call's locals by reference, so it must not be kept beyond the
    // call.
    showPage(key, [&]() -> QWidget * {
        if (key == u"compose")
            return new CommsComposeView(m_store, this);
        if (key.startsWith(QLatin1String("sent:")))
            return new CommsSentDetail(m_store, key.mid(5), this);
        if (received)
            return new CommsItemDetail(m_store, *received, false, this);
        if (key == u"placeholder")
            return new Placeholder(QStringLiteral("bubble.left.and.bubble.right"), L10n::t("Select a message"), this);
        return nullptr;
    });
}
