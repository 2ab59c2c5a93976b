#include "account/AccountModel.h"

#include "core/Answers.h"
#include "core/AppStore.h"
#include "core/OffScreen.h"

namespace {

const QString kProfileKey = QStringLiteral("me-profile");

} // namespace

AccountModel &AccountModel::shared()
{
    static AccountModel *model = OffScreen::lettingGo(SignOut::resetting(new AccountModel)); // lives for the whole run
    return *model;
}

void AccountModel::letGo()
{
    // A profile a write has set since its read, or with no copy on disk to come back from, stays.
    OffScreen::letGoOf(m_profile, m_profileHeld, kProfileKey);
}

void AccountModel::setFlags(const std::optional<AccountFlags> &value)
{
    m_flagsReads.invalidate();
    m_flags = value;
    emit changed();
}

void AccountModel::setProfile(const std::optional<AccountProfile> &value)
{
    m_profileReads.invalidate();
    m_profile = value;
    m_profileHeld = {};
    emit changed();
}

void AccountModel::reset()
{
    m_flags.reset();
    m_profile.reset();
    m_profileHeld = {};
    emit changed();
}

void AccountModel::attach(AppStore &store)
{
    if (m_store)
        return;
    m_store = &store;
    m_seenUser = false;
    connect(&store, &AppStore::userChanged, this, [this, &store] { userChanged(store); });
    // The signal reports later changes; this call takes in a user who was already there on
    // attaching.
    userChanged(store);
}

void AccountModel::userChanged(AppStore &store)
{
    // Only a different user counts: the store announces every write of its user.
    std::optional<QString> key;
    if (const auto &user = store.user())
        key = QString::fromUtf8(user->toStoredJson());
    // m_seenUser tells "nothing seen yet" from "seen signed out": the key is empty in both cases,
    // but the first look at a signed-out store must still run reset().
    if (m_seenUser && key == m_userKey)
        return;
    m_seenUser = true;
    m_userKey = key;
    if (key)
        loadFlags(store);
    else
        reset();
}

QCoro::Task<> AccountModel::loadFlags(AppStore &store)
{
    if (!store.user()) {
        // Going through setFlags() also drops the reads still under way.
        setFlags(std::nullopt);
        co_return;
    }
    const AnswerGate::Ticket ticket = m_flagsReads.askOutsideTours(store);
    const std::optional<AccountFlags> flags =
        co_await store.fetch<AccountFlags>(QStringLiteral("/api/v1/me/flags"), QStringLiteral("me-flags"));
    if (!m_flagsReads.isLatest(ticket))
        co_return; // signed out meanwhile, or a newer read or value has taken over
    if (flags)
        setFlags(flags);
}

QCoro::Task<> AccountModel::loadProfile(AppStore &store)
{
    if (!store.user()) {
        setProfile(std::nullopt);
        co_return;
    }
    // Let go of while no window showed it: the tab opens on the kept copy, whatever the
    // service's state, and the read below renews it.
    if (OffScreen::takeBack(store, m_profile, m_profileHeld, kProfileKey))
        emit changed();
    const AnswerGate::Ticket ticket = m_profileReads.askOutsideTours(store);
    const std::optional<AccountProfile> profile = co_await store.fetch<AccountProfile>(QStringLiteral("/api/v1/me/profile"), kProfileKey);
    if (!m_profileReads.isLatest(ticket))
        co_return;
    if (profile) {
        setProfile(profile);
        m_profileHeld.kept = true;
    }
}
