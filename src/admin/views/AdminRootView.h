#pragma once

#include <QtWidgets/QWidget>

#include <optional>

class AppStore;
class AdminDetail;
class QListWidget;
class QStackedLayout;

// The content of the platform window: the access gate in front of the console's sidebar of
// sections and its detail column. Signed out it asks to sign in; before the account flags
// arrive it says it is checking; only a superadmin gets the console.
class AdminRootView : public QWidget {
    Q_OBJECT

public:
    explicit AdminRootView(AppStore &store, QWidget *parent = nullptr);

    enum class Gate { signedOut, checking, console, noAccess };
    Gate gate() const { return m_gate; }
    QListWidget *sidebar() const { return m_sidebar; }
    AdminDetail *detail() const { return m_detail; }

    // The sidebar's widths: 180, 210 and 300 points times the text size.
    static int sidebarMinimumWidth();
    static int sidebarIdealWidth();
    static int sidebarMaximumWidth();

private:
    void refresh();
    void userChanged();
    void showSection();
    // The page of a gate, made when first asked for.
    QWidget *page(Gate gate);

    AppStore &m_store;
    Gate m_gate = Gate::signedOut;
    QStackedLayout *m_stack;
    QWidget *m_signedOut = nullptr;
    QWidget *m_checking = nullptr;
    QWidget *m_console;
    QWidget *m_noAccess = nullptr;
    QListWidget *m_sidebar;
    AdminDetail *m_detail;
    std::optional<QString> m_userId;
};
