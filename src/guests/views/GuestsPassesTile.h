#pragma once

#include "guests/GuestsRecords.h"

#include "design/RBSurface.h"

// The passes tile of the show pane: each pass with a quota, "used / quota", in the warning
// colour once the quota is used up.
class GuestsPassesTile : public RBSurface {
    Q_OBJECT

public:
    explicit GuestsPassesTile(const QList<GuestsPass> &passes, QWidget *parent = nullptr);
};
