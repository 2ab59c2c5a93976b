#include "comms/CommsModel.h"

#include "comms/CommsNotifier.h"
#include "core/Answers.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "core/OffScreen.h"

namespace {

const QString kInboxKey = QStringLiteral("comms-inbox");

QString readPath()
{
    return QStringLiteral("/api/v1/notifications/read");
}

// A read mark and its answer; nothing when either failed (a 401 has signed out on the way).
QCoro::Task<std::optional<CommsUnread>> postRead(AppStore &store, QJsonObject body)
{
    AppStore::Written<CommsUnread> written = co_await store.write<CommsUnread>(readPath(), QStringLiteral("POST"), body);
    co_return std::move(written.value);
}

} // namespace

CommsModel &CommsModel::shared()
{
    static CommsModel *model = OffScreen::lettingGo(SignOut::resetting(new CommsModel)); // lives for the whole run
    return *model;
}

void CommsModel::letGo()
{
    // A load under way, read marks the kept copy does not have yet, and items with no copy on
    // disk to come back from stay.
    if (m_loading || m_marked)
        return;
    OffScreen::letGoOf(m_loaded && !m_items.isEmpty(), m_held, kInboxKey, [this] {
        m_items = {};
        m_loaded = false; // the poll leaves an inbox nobody shows alone
    });
}

void CommsModel::setSelection(const std::optional<QString> &selection)
{
    if (selection == m_selection)
        return;
    m_selection = selection;
    emit selectionChanged();
}

void CommsModel::setOnlyUnread(bool on)
{
    if (on == m_onlyUnread)
        return;
    m_onlyUnread = on;
    emit changed();
}

QList<CommsItem> CommsModel::visible() const
{
    if (!m_onlyUnread)
        return m_items;
    QList<CommsItem> out;
    for (const CommsItem &item : m_items)
        if (!item.read)
            out << item;
    return out;
}

std::optional<CommsItem> CommsModel::item(const std::optional<QString> &id) const
{
    if (!id)
        return std::nullopt;
    for (const CommsItem &item : m_items)
        if (item.id == *id)
            return item;
    return std::nullopt;
}

void CommsModel::reset()
{
    m_items.clear();
    m_loaded = false;
    m_loading = false;
    m_selection.reset();
    m_onlyUnread = false;
    m_held = {};
    m_marked = false;
    m_answers.invalidate();
    emit selectionChanged();
    emit changed();
}

QCoro::Task<> CommsModel::load(AppStore &store)
{
    if (!store.user())
        co_return;
    const AnswerGate::Ticket ticket = m_answers.askOutsideTours(store);
    // Let go of while no screen showed it: the screen opens on the kept copy, whatever the
    // service's state, and the read below renews it.
    if (std::optional<CommsInbox> kept = OffScreen::takeBackUnless<CommsInbox>(m_loaded, store, m_held, kInboxKey)) {
        m_items = std::move(kept->items);
        m_loaded = true;
    }
    m_loading = true;
    emit changed();
    const QString path = QStringLiteral("/api/v1/notifications?limit=100&lang=")
                         + (L10n::isGerman() ? QStringLiteral("de") : QStringLiteral("en"));
    const std::optional<CommsInbox> inbox = co_await store.fetch<CommsInbox>(path, kInboxKey);
    // A load of an earlier session must not refill the inbox after a sign-out.
    if (!m_answers.isCurrent(ticket))
        co_return;
    if (inbox) {
        m_items = inbox->items;
        m_marked = false;
        m_held.kept = true;
        CommsNotifier::shared().setUnread(inbox->unread);
    }
    m_loaded = true;
    m_loading = false;
    emit changed();
}

QCoro::Task<> CommsModel::setRead(AppStore &store, QStringList ids, bool read)
{
    if (ids.isEmpty())
        co_return;
    const AnswerGate::Ticket ticket = m_answers.askOutsideTours(store);
    QJsonObject body;
    body.insert(QStringLiteral("ids"), QJsonArray::fromStringList(ids));
    if (!read)
        body.insert(QStringLiteral("unread"), true);
    const std::optional<CommsUnread> answer = co_await postRead(store, body);
    if (!answer || !m_answers.isCurrent(ticket))
        co_return;
    for (CommsItem &item : m_items)
        if (ids.contains(item.id))
            item.read = read;
    m_marked = true;
    emit changed();
    CommsNotifier::shared().setUnread(answer->unread);
    if (read)
        CommsNotifier::shared().removeDelivered(ids);
}

QCoro::Task<> CommsModel::markAllRead(AppStore &store)
{
    const AnswerGate::Ticket ticket = m_answers.askOutsideTours(store);
    QJsonObject all;
    all.insert(QStringLiteral("all"), true);
    const std::optional<CommsUnread> answer = co_await postRead(store, all);
    if (!answer || !m_answers.isCurrent(ticket))
        co_return;
    for (CommsItem &item : m_items)
        item.read = true;
    m_marked = true;
    emit changed();
    CommsNotifier::shared().setUnread(answer->unread);
    CommsNotifier::shared().removeAllDelivered();
}
