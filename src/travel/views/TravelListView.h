#pragma once

#include <QtWidgets/QWidget>

class AppStore;
class QListView;
class QStackedLayout;
class RBSegmentedPicker;
class TravelAddMenu;
class TravelListModel;
class TravelMoreMenu;
class TravelNightsList;

// The list column of the travel section: the bookings of the current kind in up to three
// sections with the "All / Only mine" scope above them and the view and add menus, or the
// tour's nights while the kind is hotels. Keeps the model loaded for the selected tour and
// kind and reloads on every refresh of the store.
class TravelListView : public QWidget {
    Q_OBJECT

public:
    explicit TravelListView(AppStore &store, QWidget *parent = nullptr);

    QListView *list() const { return m_list; }
    TravelListModel *model() const { return m_model; }
    RBSegmentedPicker *scope() const { return m_scope; }
    TravelAddMenu *addMenu() const { return m_add; }
    TravelMoreMenu *moreMenu() const { return m_more; }
    // The hotels kind's list of nights, made the first time it is asked for.
    TravelNightsList *nightsList() const;
    // Which page shows: "select", "loading", "unavailable", "nights", "empty" or "list".
    QString page() const;
    // The text of the empty page's hidden note (empty while none shows).
    QString emptyText() const;

private:
    void reload();
    void refresh();
    void rebuildRows();
    void followSelection();

    AppStore &m_store;
    TravelListModel *m_model;
    QListView *m_list;
    QStackedLayout *m_pages;
    QWidget *m_noTour;
    QWidget *m_loading;
    QWidget *m_unavailable;
    QWidget *m_empty;
    class QLabel *m_emptyText;
    class QPushButton *m_showAll;
    mutable TravelNightsList *m_nights = nullptr;
    QWidget *m_scopeBar;
    RBSegmentedPicker *m_scope;
    TravelAddMenu *m_add;
    TravelMoreMenu *m_more;
    quint64 m_builtVersion = ~quint64(0);
    QString m_loadKey;
};
