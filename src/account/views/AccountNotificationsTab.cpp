/*
 * Takes the notification settings pane from ShellScreens, puts it in a frameless scroll area and
 * hands that to the sign-in gate, so the tab itself only stacks the layers and holds no settings
 * logic.
 */
#include "account/views/AccountNotificationsTab.h"

#include "account/views/AccountSignedInGate.h"
#include "app/ShellScreens.h"
#include "design/RBBox.h"

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

AccountNotificationsTab::AccountNotificationsTab(AppStore &store, QWidget *parent) : QWidget(parent)
{
    auto *column = RBBox::column(this);
    m_settings = ShellScreens::settingsPane(ShellScreens::SettingsPane::notifications, store);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(m_settings);
    m_gate = new AccountSignedInGate(store, scroll);
    column->addWidget(m_gate);
}
