#pragma once

#include <QtWidgets/QWidget>

class AppStore;
class QListWidget;
class QPushButton;

// The merch section's list column: the entries of the section (the overview, and the access
// page for tour admins) and the CSV export. It is what loads the merch model: when it comes on
// screen, when another tour is selected and at every refresh of the tour list.
class MerchListColumn : public QWidget {
    Q_OBJECT

public:
    explicit MerchListColumn(AppStore &store, QWidget *parent = nullptr);

    QListWidget *list() const { return m_list; }
    QPushButton *exportButton() const { return m_export; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void load();
    void refresh();

    AppStore &m_store;
    QListWidget *m_list;
    QPushButton *m_export;
};
