#pragma once

#include "design/RBFirstShow.h"
#include "plan/PlanPage.h"

#include <QtWidgets/QWidget>

class AppStore;
class QListWidget;
class QVBoxLayout;

// The list column of the plan section. It keeps the selected tour's plan overview loaded (on
// show, on a change of tour and after every refresh of the tour list) and shows, under the
// tour's header, either the navigation items of the open page's tab (routing, bunks, gear)
// or the tour-settings pages with the rights-and-access links for administrators.
class PlanListView : public RBFirstShow<QWidget> {
    Q_OBJECT

public:
    explicit PlanListView(AppStore &store, QWidget *parent = nullptr);

    // What the column shows: "placeholder", "loading", "nav:<tab>" or "settings".
    QString mode() const { return m_mode; }
    // The list shown (nav or settings), else null.
    QListWidget *list() const { return m_list; }
    // The pages listed in the settings list, in order.
    QList<PlanPage> settingsPages() const;
    // The titles of the rights-and-access links, in order.
    QStringList linkTitles() const;

protected:
    void firstShown() override { load(); }

private:
    void load();
    void refresh();
    QString key() const;
    void rebuild();
    QWidget *buildSettings();

    AppStore &m_store;
    QVBoxLayout *m_column;
    QWidget *m_content = nullptr;
    QListWidget *m_list = nullptr;
    QString m_mode;
    QString m_key;
};
