#pragma once

#include <QtCore/QObject>

class QWidget;

// Opens a sheet centred over the window it belongs to (its parent's window, else the active
// one), kept on the screen. Window managers place transient windows as they like, some at the
// screen's corner.
class SheetPlacement : public QObject {
    Q_OBJECT

public:
    // Centres `sheet` each time it is shown; the placement lives as long as the sheet.
    static void install(QWidget *sheet);
    // Centres it now.
    static void centre(QWidget *sheet);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
