#pragma once

#include <QtWidgets/QToolButton>

#include <optional>

class AppStore;
class QMenu;

// "View options" of the travel list: show past bookings, the transfers export for travel
// admins, and the tour's travel page in the browser.
class TravelMoreMenu : public QToolButton {
    Q_OBJECT

public:
    explicit TravelMoreMenu(AppStore &store, QWidget *parent = nullptr);
    // The menu as it would open now (rebuilt at every opening).
    void fill(QMenu *menu);
    void refresh();

private:
    AppStore &m_store;
    std::optional<bool> m_iconShowsPast;
};
