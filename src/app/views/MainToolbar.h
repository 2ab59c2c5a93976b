#pragma once

#include <QtWidgets/QToolBar>

class AppStore;
class BrandButton;
class QToolButton;
class RBCountBadge;
class QAbstractButton;
class RBProgressSpinner;
class RBSymbolView;
class TourCrumb;

// The toolbar of the signed-in main window: the brand and the tour crumb at its leading end;
// the loading indicator, "Today", "Refresh", the inbox with its unread count, the company
// settings and the user's profile at its trailing end. The shortcuts in the help texts belong
// to the menu commands.
class MainToolbar : public QToolBar {
    Q_OBJECT

public:
    explicit MainToolbar(AppStore &store, QWidget *parent = nullptr);

    BrandButton *brandButton() const { return m_brand; }
    TourCrumb *tourCrumb() const { return m_crumb; }
    QToolButton *todayButton() const { return m_today; }
    QToolButton *refreshButton() const { return m_refresh; }
    QAbstractButton *inboxButton() const { return m_inbox; }
    QToolButton *companyButton() const { return m_company; }
    QToolButton *profileButton() const { return m_profile; }
    // The unread count the inbox button shows (0: no badge).
    int inboxBadge() const;
    bool showsProgress() const;

private:
    void applyLook();
    void refreshUnread();
    void refreshLoading();

    AppStore &m_store;
    BrandButton *m_brand;
    TourCrumb *m_crumb;
    RBProgressSpinner *m_spinner;
    QToolButton *m_today;
    QToolButton *m_refresh;
    QAbstractButton *m_inbox;
    RBSymbolView *m_bell;
    RBCountBadge *m_badge;
    QToolButton *m_company;
    QToolButton *m_profile;
};
