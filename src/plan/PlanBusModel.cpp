/*
 * Keeps one bunk plan in memory, fills it from a cached read and swaps it whole for the answer of
 * a write. After a request returns, the session, the ticket drawn beforehand and the tour decide
 * whether its answer may be shown. m_held.kept ties the plan to its copy on disk, so setData() and
 * write() clear it when they put in something else. assign() builds a full slot map and sends it
 * through write(). The free functions at the end trim names and turn slot and wish identifiers
 * into display text.
 */
#include "plan/PlanBusModel.h"

#include "plan/PlanBusLoad.h"

#include "core/Answers.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "core/OffScreen.h"

#include <QtCore/QPointer>

using namespace Qt::StringLiterals;

PlanBusModel &PlanBusModel::shared()
{
    static PlanBusModel *model = OffScreen::lettingGo(SignOut::resetting(new PlanBusModel)); // lives for the whole run
    return *model;
}

void PlanBusModel::setData(std::optional<PlanBunks> value)
{
    m_data = std::move(value);
    m_held.kept = false; // not the read's answer that the copy on disk holds
    emit changed();
}

void PlanBusModel::setBusy(bool value)
{
    m_busy = value;
    emit changed();
}

QCoro::Task<> PlanBusModel::load(AppStore &store)
{
    // The loader works on these members by reference across its wait, which holds because the
    // model is never destroyed. The resource name must match the one in letGo(), since both build
    // the cache key from it.
    return planLoadTourDocument<PlanBunks>(store, m_reads, u"bunks"_s, m_data, m_tourID, m_loading, m_held, [this] { emit changed(); });
}

QCoro::Task<PlanBusModel::Outcome> PlanBusModel::write(TourScope scope, QString rest, QString method, QJsonObject body)
{
    const AnswerGate::Ticket ticket = m_writes.ask(scope);
    setBusy(true);
    Outcome outcome;
    QByteArray bytes;
    try {
        bytes = co_await scope.send(u"/bunks"_s + rest, method, body);
    } catch (const std::exception &e) {
        // Only recorded here: the session check below has to come first for failures too.
        outcome.error = describeError(e);
    }
    if (!scope.isSessionAlive()) {
        // Signed out meanwhile: the answer belongs to nobody.
        outcome.error = outcome.error.value_or(QString());
        co_return outcome;
    }
    if (outcome.error) {
        setBusy(false);
        co_return outcome;
    }
    try {
        outcome.plan = Json::decode<PlanBunks>(bytes);
    } catch (const Json::DecodeError &) {
    }
    if (!m_writes.isCurrent(ticket) || m_tourID != scope.tourID()) {
        // Written into the tour it was meant for; the plan shown now is another tour's, and
        // that tour reads its own plan when it is shown again.
        setBusy(false);
        co_return outcome;
    }
    if (!outcome.plan) {
        // The service took the change; only its answer is unreadable. Show what it holds now
        // rather than inviting the user to send the change again.
        m_busy = false;
        co_await load(*scope.store());
        co_return outcome;
    }
    // Copied, not moved: the caller receives the same plan in the outcome.
    m_data = outcome.plan;
    m_held.kept = false; // the write's answer: the copy on disk is the read's before it
    m_busy = false;
    emit changed();
    co_return outcome;
}

// With member a in 1-L1-top and guest Kim in 1-R1-top, putting a into 1-L1-bottom yields
// 1-L1-bottom: a and 1-R1-top: Kim. A member wins over a guest when both are given.
QJsonObject PlanBusModel::slotMap(const PlanVehicle &vehicle, const QString &slot, const std::optional<QString> &member,
                                  const std::optional<QString> &guest)
{
    QJsonObject map;
    for (const PlanBunkSlot &s : vehicle.slotList) {
        if (s.memberId)
            map.insert(s.slot, QJsonObject{{u"member_id"_s, *s.memberId}});
        else if (s.guestName && !s.guestName->isEmpty())
            map.insert(s.slot, QJsonObject{{u"guest"_s, *s.guestName}});
    }
    const QString trimmedGuest = guest ? planTrimBlanks(*guest) : QString();
    if (member && !member->isEmpty()) {
        for (const PlanBunkSlot &s : vehicle.slotList) {
            if (s.memberId == member)
                map.remove(s.slot);
        }
        // Inserted after the removal, so choosing the bunk the member already has keeps them
        // there. Whoever was in the slot is replaced.
        map.insert(slot, QJsonObject{{u"member_id"_s, *member}});
    } else if (!trimmedGuest.isEmpty()) {
        map.insert(slot, QJsonObject{{u"guest"_s, trimmedGuest}});
    } else {
        // Neither a member nor a guest, or a guest name of blanks only, frees the slot.
        map.remove(slot);
    }
    return map;
}

QCoro::Task<> PlanBusModel::assign(TourScope scope, PlanVehicle vehicle, QString slot, std::optional<QString> member,
                                   std::optional<QString> guest)
{
    if (!scope.isBound())
        co_return;
    const QJsonObject body{{u"slots"_s, slotMap(vehicle, slot, member, guest)}};
    const QString rest = u"/"_s + API::segment(vehicle.id) + u"/plan"_s;
    const Outcome outcome = co_await write(scope, rest, u"POST"_s, body);
    if (scope.isSessionAlive() && outcome.error && !outcome.error->isEmpty())
        scope.store()->setBanner(*outcome.error);
}

void PlanBusModel::letGo()
{
    planLetGoOfTourDocument(u"bunks"_s, m_data, m_tourID, m_loading || m_busy, m_held);
}

void PlanBusModel::reset()
{
    m_data.reset();
    m_held = {};
    m_loading = false;
    m_busy = false;
    m_tourID.reset();
    m_writes.invalidate();
    emit changed();
}

QString planTrimBlanks(const QString &text)
{
    // A line break also ends the trimming: blanks behind it stay, so " \n Kim " becomes "\n Kim".
    auto blank = [](QChar c) { return c.isSpace() && c != u'\n' && c != u'\r' && c != QChar(0x2028) && c != QChar(0x2029) && c != QChar(0x85) && c != QChar(0x0B) && c != QChar(0x0C); };
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && blank(text.at(start)))
        ++start;
    while (end > start && blank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

QString planSlotLabel(const QString &slot, int decks)
{
    // Skipping empty parts guarantees that each piece has a first character to read below.
    // "2-R3-middle" on two decks gives "upper deck · right 3 · middle", and "1-S1-single" on one
    // deck just "Star suite".
    const QStringList pieces = slot.split(u'-', Qt::SkipEmptyParts);
    if (pieces.size() != 3)
        return slot;
    QStringList parts;
    if (decks >= 2)
        parts << (pieces.at(0) == u"1"_s ? L10n::t("lower deck") : L10n::t("upper deck"));
    const QChar side = pieces.at(1).at(0);
    const QString row = pieces.at(1).mid(1);
    if (side == u'S')
        parts << (row == u"1"_s ? L10n::t("Star suite") : L10n::t("Star suite") + u' ' + row);
    else if (side == u'L')
        parts << L10n::t("left") + u' ' + row;
    else
        parts << L10n::t("right") + u' ' + row;
    if (pieces.at(2) != u"single"_s)
        parts << L10n::t(pieces.at(2));
    return parts.join(u" · "_s);
}

std::optional<QString> planWishLabel(const std::optional<QString> &wish)
{
    if (wish == u"top"_s)
        return L10n::t("prefers top");
    if (wish == u"middle"_s)
        return L10n::t("prefers middle");
    if (wish == u"bottom"_s)
        return L10n::t("prefers bottom");
    return std::nullopt;
}
