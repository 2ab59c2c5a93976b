#pragma once

#include "plan/PlanBusRecords.h"
#include "core/TourScope.h"
#include "plan/views/PlanVehicleEditor.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <optional>

class AppStore;
class PlanPageFrame;
class PlanVehicleCard;
class QVBoxLayout;

// The plan section's bunk plan page: the user's own bunks, one card per vehicle, the exports
// of the whole plan, and for the tour's editors adding, editing and deleting vehicles. It
// loads the plan when shown, when the tour changes and at every refresh of the tour list.
class PlanBunksPage : public QWidget {
    Q_OBJECT

public:
    explicit PlanBunksPage(AppStore &store, QWidget *parent = nullptr);

    // "Your bunk: Nightliner · lower deck · left 3 · top" of an own bunk.
    static QString mineText(const PlanMyBunk &mine);

    QCoro::Task<> load();
    // Opens the vehicle editor: to add a vehicle, or to change one.
    void openSheet(const PlanBusSheet &sheet);
    // Asks whether to delete the vehicle, then deletes it.
    void askDelete(const PlanVehicle &vehicle);
    static QCoro::Task<> deleteVehicle(TourScope scope, PlanVehicle vehicle);
    QCoro::Task<> exportPdf();
    QCoro::Task<> exportCsv();

    PlanPageFrame *frame() const { return m_frame; }
    QWidget *toolbar() const { return m_toolbar; }
    PlanVehicleEditor *editor() const { return m_editor; }
    const std::optional<PlanBusSheet> &sheet() const { return m_sheet; }
    QList<PlanVehicleCard *> cards() const;

private:
    void refresh();
    void refreshToolbar();
    void setState(const QString &state, QWidget *widget);

    AppStore &m_store;
    PlanPageFrame *m_frame;
    QWidget *m_toolbar;
    QVBoxLayout *m_column;
    QWidget *m_state = nullptr; // loading, not loaded or no vehicle
    QString m_stateKey;
    QWidget *m_mine;
    QVBoxLayout *m_mineColumn;
    QList<PlanMyBunk> m_mineShown;
    QWidget *m_cardsHost;
    QVBoxLayout *m_cards;
    QHash<QString, PlanVehicleCard *> m_cardByID;
    QStringList m_order;
    QString m_toolbarKey;
    std::optional<PlanBusSheet> m_sheet;
    QPointer<PlanVehicleEditor> m_editor;
    bool m_loadedOnce = false;
};
