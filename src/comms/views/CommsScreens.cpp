/*
 * Registers the comms views with the shell as factories: nothing is built here, and each lambda
 * creates its widget from the store passed to it when it is called.
 */
#include "comms/views/CommsScreens.h"

#include "app/ShellInbox.h"
#include "app/ShellScreens.h"
#include "comms/CommsMenuBarLabel.h"
#include "comms/CommsNotifier.h"
#include "comms/views/CommsMenuBarContent.h"
#include "comms/views/CommsNotificationSettingsView.h"
#include "comms/views/InboxDetailView.h"
#include "comms/views/InboxListView.h"
#include "comms/views/MessagesDetailView.h"
#include "comms/views/MessagesListView.h"

void provideCommsScreens()
{
    // The first factory makes the list column, the second the detail column. The two inbox widgets
    // hold no pointer to each other: both follow the shared CommsModel, which carries the
    // selection from one to the other.
    ShellScreens::provide(
        AppArea::inbox, [](AppStore &store) -> QWidget * { return new InboxListView(store); },
        [](AppStore &store) -> QWidget * { return new InboxDetailView(store); });
    ShellScreens::provide(
        TourSection::messages, [](AppStore &store) -> QWidget * { return new MessagesListView(store); },
        [](AppStore &store) -> QWidget * { return new MessagesDetailView(store); });
    ShellScreens::provideMenuBarContent([](AppStore &store) -> QWidget * { return new CommsMenuBarContent(store); });
    ShellScreens::provide(ShellScreens::SettingsPane::notifications,
                          [](AppStore &store) -> QWidget * { return new CommsNotificationSettingsView(store); });
    provideCommsInbox();
}

void provideCommsInbox()
{
    ShellInbox::provide(CommsNotifier::shared(), &CommsMenuBarLabel::symbol, &CommsMenuBarLabel::accessibleLabel);
}
