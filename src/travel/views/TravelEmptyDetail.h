#pragma once

#include <QtWidgets/QWidget>

// The detail column while the list is empty: why (nothing yet, or hidden by the filters) and
// the first actions ("Show all", the add buttons the rights allow).
class TravelEmptyDetail : public QWidget {
    Q_OBJECT

public:
    explicit TravelEmptyDetail(QWidget *parent = nullptr);
    // The message of the current state.
    static QString message();
};
