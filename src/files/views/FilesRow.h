#pragma once

#include "design/RBListRow.h"
#include "files/FilesRecords.h"

// One file of the files list: symbol of its type, name, size · version · note, a pill of its
// type and status, and a lock when it is private.
class FilesRow : public RBListRow {
    Q_OBJECT

public:
    explicit FilesRow(const FilesDoc &doc, QWidget *parent = nullptr);

    // "12 KB · v3 · Final mix", the empty parts left out.
    static QString detail(const FilesDoc &doc);
    // The type's label, and " · " and the status label when there is a status.
    static QString kindLine(const FilesDoc &doc);
    // What a list needs of a row before it is made.
    struct Look {
        // Everything the row is made from, as one text: the same text gives the same row.
        QString content;
        // Rows of one shape are equally high: with or without the detail text, the pill, the lock.
        int shape = 0;
    };
    static Look look(const FilesDoc &doc);
};
