#pragma once

#include "comms/views/CommsPageHost.h"

// The detail column of the inbox: the help chat, the feedback form, the notification settings
// or the page of the selected notification; else a placeholder or nothing.
class InboxDetailView : public CommsPageHost {
    Q_OBJECT

public:
    explicit InboxDetailView(AppStore &store, QWidget *parent = nullptr);

private:
    void refresh();
};
