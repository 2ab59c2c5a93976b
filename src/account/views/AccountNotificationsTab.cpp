#include "account/views/AccountNotificationsTab.h"

#include "account/views/AccountSignedInGate.h"
#include "comms/views/CommsNotificationSettingsView.h"

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

AccountNotificationsTab::AccountNotificationsTab(AppStore &store, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_settings = new CommsNotificationSettingsView(store);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(m_settings);
    m_gate = new AccountSignedInGate(store, scroll);
    column->addWidget(m_gate);
}
