/*
 * Keeps placeholder and content as two pages of one stack and picks by the store's user, so
 * signing out hides the content without destroying it.
 */
#include "account/views/AccountSignedInGate.h"

#include "design/AccountSignedOut.h"
#include "core/AppStore.h"

AccountSignedInGate::AccountSignedInGate(AppStore &store, QWidget *content, QWidget *parent)
    : QStackedWidget(parent), m_store(store), m_signedOut(new AccountSignedOut), m_content(content)
{
    addWidget(m_signedOut);
    addWidget(m_content);
    connect(&store, &AppStore::userChanged, this, &AccountSignedInGate::follow);
    follow();
}

void AccountSignedInGate::follow()
{
    setCurrentWidget(m_store.user() ? m_content : m_signedOut);
}
