#pragma once

#include "core/TourScope.h"

#include "plan/PlanGearRecords.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <optional>

class AppStore;
class PlanGearTable;
class PlanPageFrame;
class QDialog;
class QMenu;
class QVBoxLayout;

// The sheet the gear page shows, one at a time.
struct PlanGearSheet {
    enum Kind { item, paste, settings };
    Kind kind = item;
    std::optional<PlanGearItem> line; // for `item`: the line to change, none for a new one
    // "item-<id>", "item-new", "paste", "settings".
    QString id() const;
};

// The plan section's gear page: the service's totals, the carnet number, the list (or its
// empty state), the exports, and for the tour's editors adding, editing, pasting, carnet
// details, copying another tour's gear and deleting lines.
class PlanGearPage : public QWidget {
    Q_OBJECT

public:
    explicit PlanGearPage(AppStore &store, QWidget *parent = nullptr);

    // "Artist – Name (12)" of a tour in the copy menu.
    static QString copyLabel(const PlanGearTour &tour);
    // "Copy 1 item from %@?" / "Copy %d items from %@?" filled in.
    static QString copyTitle(const PlanGearTour &tour);
    static QString copiedText(std::optional<int> copied);
    // The captions and values of the four tiles, and the warning line (empty without one).
    static QStringList tileValues(const PlanGear &gear);
    static QString piecesText(int pieces);
    static QString missingText(int missing);

    QCoro::Task<> load();
    void openSheet(const PlanGearSheet &sheet);
    // Asks whether to copy the tour's gear, then copies it.
    void askCopy(const PlanGearTour &tour);
    static QCoro::Task<> copy(TourScope scope, PlanGearTour tour);
    static QCoro::Task<> remove(TourScope scope, PlanGearItem item);
    QCoro::Task<> exportPdf();
    QCoro::Task<> exportCsv();

    PlanPageFrame *frame() const { return m_frame; }
    QWidget *toolbar() const { return m_toolbar; }
    QDialog *sheetDialog() const { return m_dialog; }
    const std::optional<PlanGearSheet> &sheet() const { return m_sheet; }
    PlanGearTable *table() const { return m_table; }

private:
    void refresh();
    void refreshToolbar();
    void fillCopyMenu(QMenu *menu);
    QWidget *summary(const PlanGear &gear);
    QWidget *emptyState(const PlanGear &gear);

    AppStore &m_store;
    PlanPageFrame *m_frame;
    QWidget *m_toolbar;
    QVBoxLayout *m_column;
    QWidget *m_body = nullptr;
    QString m_bodyKey;
    std::optional<PlanGear> m_shown;
    PlanGearTable *m_table = nullptr;
    QString m_toolbarKey;
    std::optional<PlanGearSheet> m_sheet;
    QPointer<QDialog> m_dialog;
};
