#pragma once

#include "crew/CrewRecords.h"

#include <QtWidgets/QWidget>

// The label and value grid of a profile section: empty values show a dimmed "–", others as
// selectable text with a copy button.
class CrewValueGrid : public QWidget {
    Q_OBJECT
public:
    explicit CrewValueGrid(const QList<CrewProfile::Row> &rows, QWidget *parent = nullptr);
    // Blank, "-" or "–".
    static bool isEmptyValue(const QString &value);
    // What a value shows: a leading service day as a medium date, then the text lookup.
    static QString shown(const QString &value);
};
