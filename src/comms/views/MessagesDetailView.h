#pragma once

#include "comms/views/CommsPageHost.h"

// The detail column of a tour's messages: the compose page, a sent message's receipts or a
// received message, after the list's selection.
class MessagesDetailView : public CommsPageHost {
    Q_OBJECT

public:
    explicit MessagesDetailView(AppStore &store, QWidget *parent = nullptr);
    bool hasItems() const;

private:
    void refresh();
};
