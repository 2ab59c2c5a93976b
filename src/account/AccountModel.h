#pragma once

#include "account/AccountFlags.h"
#include "account/AccountRecords.h"
#include "core/Answers.h"
#include "core/AppStore.h"
#include "core/OffScreen.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <QCoroTask>

#include <optional>

// The account flags and the profile of the signed-in user, shared by the settings window, the
// company area and the platform console. Once attached it follows the signed-in user by
// itself: a new user reloads the flags, sign-out clears flags and profile.
class AccountModel : public QObject {
    Q_OBJECT

public:
    static AccountModel &shared();

    const std::optional<AccountFlags> &flags() const { return m_flags; }
    // Flags or a profile set here win over reads asked before: their answers are dropped.
    void setFlags(const std::optional<AccountFlags> &value);
    const std::optional<AccountProfile> &profile() const { return m_profile; }
    void setProfile(const std::optional<AccountProfile> &value);
    // Forgets flags and profile (sign-out).
    void reset();

    // Only the first call has an effect, whatever state later calls pass (while the state it
    // attached to lives: the process has one).
    void attach(AppStore &store);
    bool isAttached() const { return m_store != nullptr; }

    // Loads the flags through the cached fetch; a failed load keeps the last flags. Reads may
    // overlap (the company area, the settings window and a refresh each ask): only the answer
    // of the latest one is applied, so an older one answered last never puts older flags back.
    QCoro::Task<> loadFlags(AppStore &store);
    // Loads the profile (the latest read wins, as for the flags), kept in the cache under "me-profile" so that the Profile tab shows it
    // offline. The copy is the user's alone, like every cached answer, and goes at sign-out.
    QCoro::Task<> loadProfile(AppStore &store);
    // At a quiet point where no window shows the account (OffScreen): the profile goes, to be
    // read back from its kept copy by the next loadProfile. The flags stay: the window's menus
    // hear them.
    void letGo();

signals:
    void changed();

private:
    AccountModel() = default;
    void userChanged(AppStore &store);

    std::optional<AccountFlags> m_flags;
    std::optional<AccountProfile> m_profile;
    AnswerGate m_flagsReads;
    AnswerGate m_profileReads;
    QPointer<AppStore> m_store;
    bool m_seenUser = false;
    std::optional<QString> m_userKey; // the user last seen by the observation
    OffScreen::Held m_profileHeld; // not kept once a write set it since its read: the copy on disk is older
};
