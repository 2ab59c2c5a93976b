#pragma once

#include <QtCore/QString>
#include <QtCore/QUuid>

// One checklist row while the user edits it. The identifier is made fresh with every row and
// keeps the row's identity on screen while its text or tick changes; it is never sent.
struct AdvanceDraftCheck {
    QUuid id;
    QString label;
    bool done = false;

    static AdvanceDraftCheck make(const QString &label, bool done)
    {
        return AdvanceDraftCheck{QUuid::createUuid(), label, done};
    }
    bool operator==(const AdvanceDraftCheck &) const = default;
};
