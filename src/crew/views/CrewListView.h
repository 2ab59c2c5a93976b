#pragma once

#include "crew/CrewSelection.h"

#include <QtCore/QHash>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class AppStore;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedLayout;

// The list column of the crew section: the roster by groups with a search field, the hint of
// an incomplete own profile, the "Manage" entries for crew managers, and "Add person". It
// loads the crew when it comes on screen, when another tour is selected and after every
// refresh of the application state.
class CrewListView : public QWidget {
    Q_OBJECT

public:
    explicit CrewListView(AppStore &store, QWidget *parent = nullptr);

    // "placeholder:select", "loading", "unavailable" or "list".
    QString page() const;
    QListWidget *list() const { return m_list; }
    QLineEdit *searchField() const { return m_search; }
    QPushButton *addButton() const { return m_add; }
    // The row that carries a selection (nullptr when none shows).
    QListWidgetItem *item(const CrewSelection &selection) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    // Shows a page, made the first time it shows.
    void showPage(QWidget *&page, const std::function<QWidget *()> &make);
    void fitRows();
    void fitRow(QListWidgetItem *item, int width);
    static int rowHeight(QWidget *row, int width);
    void rebuildList();
    // Shows the rows that match the search and hides the others: typing builds no row.
    void applySearch();
    static void setRowHidden(QListWidgetItem *item, bool hidden);
    void followSelection();
    void load();

    AppStore &m_store;
    QStackedLayout *m_pages;
    QWidget *m_noTour = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_unavailable = nullptr;
    QWidget *m_roster;
    QLineEdit *m_search;
    QPushButton *m_add;
    QListWidget *m_list;
    // The model's revision the rows were last brought up to date with.
    std::optional<quint64> m_syncedRevision;
    // The section headers by section id, with their count labels, and the "Nobody found." row.
    QHash<QString, std::pair<QListWidgetItem *, QLabel *>> m_headers;
    QListWidgetItem *m_nobody = nullptr;
    // The people's rows with the section each is in, and the search they were last shown for.
    struct PersonRow {
        QListWidgetItem *item;
        QString id;
        QString section;
    };
    QList<PersonRow> m_people;
    std::optional<QString> m_searched;
    bool m_following = false;
    bool m_loadAfterPaint = false;
};
