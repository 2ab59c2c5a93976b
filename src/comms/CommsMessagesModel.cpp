/*
 * Holds the messages page of one tour together with the list's selection, the draft and the last
 * confirmation. load() follows the store's selected tour: it clears what belonged to another tour,
 * may show a kept copy first, then applies the service's answer through show(). send() posts the
 * draft, clears it on success and runs load() again. Both are coroutines, so the tour, session or
 * store may change at each wait and is checked again afterwards.
 */
#include "comms/CommsMessagesModel.h"

#include "comms/CommsNotifier.h"
#include "comms/CommsTexts.h"
#include "core/Answers.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/OffScreen.h"
#include "core/TourScope.h"
#include "core/L10n.h"

CommsMessagesModel &CommsMessagesModel::shared()
{
    static CommsMessagesModel *model = OffScreen::lettingGo(SignOut::resetting(new CommsMessagesModel)); // lives for the whole run
    return *model;
}

namespace {

// One key per tour: "abc" gives "comms-msg-abc". letGo() and load() both use it, so a page let go
// of is found again under the same name.
QString pageKey(const QString &tour)
{
    return QStringLiteral("comms-msg-") + tour;
}

} // namespace

void CommsMessagesModel::letGo()
{
    // A page with no copy on disk to come back from stays.
    if (m_loaded && m_tourID && OffScreen::letGoOf(m_data, m_held, pageKey(*m_tourID)))
        m_loaded = false;
}

void CommsMessagesModel::setSelection(const std::optional<QString> &selection)
{
    // Setting the same selection emits nothing, so a view may write its selection back from a
    // selectionChanged handler without looping.
    if (selection == m_selection)
        return;
    m_selection = selection;
    emit selectionChanged();
}

void CommsMessagesModel::setToast(const std::optional<QString> &toast)
{
    m_toast = toast;
    emit changed();
}

void CommsMessagesModel::setDraftTitle(const QString &text)
{
    m_draftTitle = text;
    emit draftChanged();
}

void CommsMessagesModel::setDraftBody(const QString &text)
{
    m_draftBody = text;
    emit draftChanged();
}

void CommsMessagesModel::setAudience(const QStringList &keys)
{
    m_audience = keys;
    emit draftChanged();
}

std::optional<CommsItem> CommsMessagesModel::received(const QString &id) const
{
    if (!m_data)
        return std::nullopt;
    for (const CommsItem &item : m_data->received)
        if (item.id == id)
            return item;
    return std::nullopt;
}

// With 12 members, 9 connected and 1 with push this gives "9 of 12 people joined, 1 gets push
// notifications." A missing connected or push count reads as 0, but without a member count there
// is no line.
std::optional<QString> CommsMessagesModel::statsLine() const
{
    if (!m_data || !m_data->nMembers)
        return std::nullopt;
    const int push = m_data->nPush.value_or(0);
    const QString english = push == 1 ? QStringLiteral("{a} of {b} people joined, 1 gets push notifications.")
                                      : QStringLiteral("{a} of {b} people joined, {c} get push notifications.");
    return commsFmt(english, {{QStringLiteral("a"), m_data->nConnected.value_or(0)},
                              {QStringLiteral("b"), *m_data->nMembers},
                              {QStringLiteral("c"), push}});
}

// Signals come after every field is cleared, so no listener sees a half-reset model. A read still
// under way is dropped in load(), since m_tourID no longer matches its tour.
void CommsMessagesModel::reset()
{
    m_data.reset();
    m_loaded = false;
    m_selection.reset();
    m_toast.reset();
    m_draftTitle.clear();
    m_draftBody.clear();
    m_audience.clear();
    m_tourID.reset();
    m_held = {};
    emit selectionChanged();
    emit draftChanged();
    emit changed();
}

QCoro::Task<> CommsMessagesModel::load(AppStore &store)
{
    const std::optional<QString> tour = store.selectedTourID();
    if (!tour) {
        m_tourID.reset();
        m_data.reset();
        m_selection.reset();
        m_loaded = false;
        emit selectionChanged();
        emit changed();
        co_return;
    }
    // The draft and its audience go too: the ticked keys were chosen from the other tour's groups,
    // tags and people.
    if (tour != m_tourID) {
        m_tourID = tour;
        m_held = {};
        m_data.reset();
        m_selection.reset();
        m_loaded = false;
        m_toast.reset();
        m_draftTitle.clear();
        m_draftBody.clear();
        m_audience.clear();
        emit selectionChanged();
        emit draftChanged();
        emit changed();
    }
    // The store may be destroyed while the read is awaited; the reference alone could not tell.
    QPointer<AppStore> alive = &store;
    const QString path = QStringLiteral("/api/v1/tours/") + API::segment(*tour) + QStringLiteral("/messages?lang=")
                         + (L10n::isGerman() ? QStringLiteral("de") : QStringLiteral("en"));
    const QString key = pageKey(*tour);
    // While the service is out of reach the read below ends with the kept copy anyway: it shows
    // at once, so that the page opens with its messages instead of the loading figure. A page
    // let go of while no screen showed it comes back the same way, whatever the service's state.
    if (std::optional<CommsMessages> kept = OffScreen::takeBackUnless<CommsMessages>(
            m_data.has_value(), store, m_held, key, [&] { return store.keptCopy<CommsMessages>(key); })) {
        show(std::move(*kept));
        emit changed();
    }
    const AnswerGate::Ticket ticket = m_pageGate.ask(store);
    const auto page = co_await store.fetch<CommsMessages>(path, key);
    // An older read answered after a newer one would put older messages back.
    if (!alive || !m_pageGate.isLatest(ticket) || m_tourID != tour)
        co_return;
    // Without an answer the page already shown stays, and m_loaded is set all the same so that the
    // wait ends.
    if (page)
        show(*page);
    m_loaded = true;
    emit changed();
}

void CommsMessagesModel::show(CommsMessages page)
{
    const bool canSend = page.canSend;
    m_data = std::move(page);
    m_held.kept = true;
    m_loaded = true;
    // The compose page is only a default: a later answer leaves an existing selection alone.
    if (!m_selection && canSend) {
        m_selection = QStringLiteral("compose");
        emit selectionChanged();
    }
}

QCoro::Task<std::optional<QString>> CommsMessagesModel::send(AppStore &store)
{
    // The message goes to the tour whose crew the page shows now.
    const TourScope scope(store);
    if (!scope.isBound())
        co_return std::nullopt;
    // Kept for the comparison after the wait, when the page may already show another tour.
    const std::optional<QString> tour = scope.tourID();
    QJsonObject body;
    body.insert(QStringLiteral("body"), m_draftBody);
    body.insert(QStringLiteral("audience"), QJsonArray::fromStringList(m_audience));
    QString title = m_draftTitle;
    // Trims spaces and tabs at both ends. A title of blanks alone is left out of the request,
    // while the body goes as typed.
    while (!title.isEmpty() && (title.front() == u' ' || title.front() == u'\t'))
        title.remove(0, 1);
    while (!title.isEmpty() && (title.back() == u' ' || title.back() == u'\t'))
        title.chop(1);
    if (!title.isEmpty())
        body.insert(QStringLiteral("title"), title);

    QByteArray answer;
    try {
        answer = co_await scope.send(QStringLiteral("/messages"), QStringLiteral("POST"), body);
    } catch (const APIError &e) {
        // Returning here leaves the draft and audience untouched, so the user can send again.
        co_return e.message();
    } catch (const std::exception &e) {
        co_return QString::fromLocal8Bit(e.what());
    }
    if (!scope.isSessionAlive())
        co_return std::nullopt;

    // The message went out even when its answer cannot be read: confirm it without a count
    // rather than claiming it reached nobody.
    std::optional<CommsSendResult> result;
    try {
        result = Json::decode<CommsSendResult>(answer);
    } catch (const Json::DecodeError &) {
    }
    // The service's own text wins, then the wording without a count, then singular or plural.
    QString confirmation;
    if (result && result->message)
        confirmation = *result->message;
    else if (!result || !result->recipients)
        confirmation = L10n::t("Message sent.");
    else if (*result->recipients == 1)
        confirmation = L10n::t("Message sent to 1 person.");
    else
        confirmation = commsFmt(QStringLiteral("Message sent to {n} people."), {{QStringLiteral("n"), *result->recipients}});
    // If the user moved to another tour meanwhile, the draft now held belongs to that one and must
    // not be cleared.
    if (m_tourID == tour) {
        m_toast = confirmation;
        m_draftTitle.clear();
        m_draftBody.clear();
        m_audience.clear();
        emit draftChanged();
        emit changed();
    }
    // Fetches the page again so that it can list the new message. The session is checked once more
    // because it may end during this wait.
    co_await load(store);
    if (scope.isSessionAlive())
        co_await CommsNotifier::shared().poll();
    co_return std::nullopt;
}
