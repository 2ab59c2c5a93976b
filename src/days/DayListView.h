#pragma once

#include <QtWidgets/QWidget>

class AppStore;
class DayListModel;
class QListView;
class QStackedLayout;

// The list column of the days section: one row per visible day (date, place, type chip), the
// selected day highlighted; choosing a row selects that day for the whole application.
class DayListView : public QWidget {
    Q_OBJECT

public:
    explicit DayListView(AppStore &store, QWidget *parent = nullptr);

    QListView *list() const { return m_list; }
    DayListModel *model() const { return m_model; }
    // Which page shows: "placeholder:select", "loading", "placeholder:empty" or "list".
    QString page() const;

private:
    void refresh();
    void followSelection();
    void scrollToSelection();
    AppStore &m_store;
    DayListModel *m_model;
    QListView *m_list;
    QStackedLayout *m_pages;
    QWidget *m_noTour;
    QWidget *m_loading;
    QWidget *m_noDays;
};
