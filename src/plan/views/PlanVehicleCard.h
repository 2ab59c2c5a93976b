#pragma once

#include "design/RBSurface.h"
#include "plan/PlanBusRecords.h"
#include "core/TourScope.h"

#include <QCoroTask>

#include <functional>
#include <optional>

class AppStore;
class PlanBunkList;
class QBoxLayout;
class QToolButton;
class QVBoxLayout;
class RBPill;

// One vehicle of the bunk plan: its name with the bunks taken, company, layout and dates, its
// notes, a drawing per deck (upper deck first), and for the tour's editors the bunk list, the
// auto-fill and the edit and delete buttons. Everyone may open the vehicle's own PDF.
class PlanVehicleCard : public RBSurface {
    Q_OBJECT

public:
    PlanVehicleCard(AppStore &store, const PlanVehicle &v, const PlanBunks &data, std::function<void()> edit,
                    std::function<void()> remove, QWidget *parent = nullptr);

    // Shows another state of the vehicle or plan; nothing is rebuilt when what the card shows
    // is the same. The bunk list keeps its expansion.
    void setVehicle(const PlanVehicle &v, const PlanBunks &data);

    // Company, layout and dates joined by " · "; empty without any.
    static QString subtitle(const PlanVehicle &v);
    // A date as "Fri, 7 Mar"; the text as it came when it does not begin with a day.
    static QString dateText(const QString &date);
    // "1 person placed" / "%d people placed", and " · %d without a bunk (vehicle full)".
    static QString autoResult(std::optional<int> placed, std::optional<int> left);

    // Asks the service to fill the free bunks with the group's people (everyone without one).
    QCoro::Task<> autoFill(std::optional<QString> group);
    QCoro::Task<> openPdf();

    const PlanVehicle &vehicle() const { return m_v; }
    bool listShown() const { return m_showList; }
    void setListShown(bool shown);
    RBPill *pill() const { return m_pill; }
    QToolButton *fillButton() const { return m_fill; }
    PlanBunkList *bunkList() const { return m_list; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    QWidget *titleBlock();
    QWidget *actions();
    QWidget *deckSection(int index);
    QWidget *listSection();
    void arrange();

    AppStore &m_store;
    TourScope m_scope; // the tour whose plan it shows
    PlanVehicle m_v;
    bool m_canEdit = false;
    QList<PlanBunkPerson> m_people;
    QList<PlanGroup> m_groups;
    std::function<void()> m_edit;
    std::function<void()> m_remove;
    bool m_showList = false;

    QVBoxLayout *m_column;
    QWidget *m_body = nullptr;
    QBoxLayout *m_header = nullptr;
    QWidget *m_title = nullptr;
    QWidget *m_actions = nullptr;
    RBPill *m_pill = nullptr;
    QToolButton *m_fill = nullptr;
    QToolButton *m_disclosure = nullptr;
    PlanBunkList *m_list = nullptr;
};
