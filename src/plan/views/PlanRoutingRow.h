#pragma once

#include "plan/PlanRecords.h"
#include "plan/PlanRouting.h"

#include <QtCore/QJsonObject>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <functional>

class AppStore;
class PlanRoutingWhere;
class PlanTypeChipPicker;
class QLabel;
class QMenu;
class QPushButton;
class RBSymbolView;

// The column widths of the routing table (header and rows), scaled by the text size.
namespace PlanRoutingColumns {
int date();
int type();
int bar();
constexpr int spacing = 12;
} // namespace PlanRoutingColumns

// One day of the routing table: date, day type with the booking status, where, day bar.
// Editors change the type, the place (through the page's sheet) and the day-bar visibility
// from it; everyone opens the day from it. Each change is one request, then the overview,
// the day list and the open day reload.
class PlanRoutingRow : public QWidget {
    Q_OBJECT

public:
    PlanRoutingRow(AppStore &store, const PlanDay &day, const QStringList &types, bool canEdit,
                   std::function<void(const PlanRoutingSheet &)> open, QWidget *parent = nullptr);

    const PlanDay &day() const { return m_day; }
    bool isBusy() const { return m_busy; }
    bool isToday() const;

    // Opens the day in the days section (also from the inbox or company area).
    void goToDay();
    QCoro::Task<> setType(QString type);
    QCoro::Task<> setDayBarVisible(bool visible);

    // The row's context menu, built for the day as it is now.
    QMenu *menu(QWidget *parent = nullptr);

    QPushButton *dateButton() const { return m_date; }
    PlanTypeChipPicker *typePicker() const { return m_picker; }
    QLabel *statusLabel() const { return m_status; }
    PlanRoutingWhere *where() const { return m_where; }
    // The day-bar button of an editor; null when read-only.
    QPushButton *barButton() const { return m_barButton; }
    // The widget the day-bar mark is drawn on: the button of an editor, the mark alone for a
    // reader; it says whether the mark is heavy (a choice made by hand) in its "heavy" property.
    QWidget *barMark() const { return m_barMark; }
    // Where the mark is drawn, in the row.
    QRect barMarkRect() const;
    QString barHelp() const;

    // Which of the row's controls holds the focus (none when none does), and gives the focus to
    // that control of this row: a row drawn again for a changed day keeps the user's place.
    enum class Part { None, Date, Type, Where, Bar };
    Part focusedPart() const;
    void focusPart(Part part);

signals:
    // A write of the row and the reloads it started have ended.
    void settled();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void setBusy(bool busy);
    // One request of the row, then its reloads.
    QCoro::Task<> write(QString what, QJsonObject body);

    AppStore &m_store;
    PlanDay m_day;
    QStringList m_types;
    bool m_canEdit;
    std::function<void(const PlanRoutingSheet &)> m_open;
    bool m_busy = false;
    bool m_today = false; // drawn as today: the day it was made on
    Part m_focusWhileBusy = Part::None;

    QPushButton *m_date;
    PlanTypeChipPicker *m_picker;
    QLabel *m_status = nullptr;
    PlanRoutingWhere *m_where;
    QPushButton *m_barButton = nullptr;
    QWidget *m_barMark;
};
