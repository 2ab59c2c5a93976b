#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QStackedWidget>

#include <optional>

class AppStore;
#include "app/views/LoginView.h"
class MainToolbar;
#include <QtWidgets/QDialog>
class QSplitter;
class QVBoxLayout;
class StatusBar;
class SubTabBar;
class TopTabBar;

// The content of the main window: the sign-in screen while nobody is signed in, else the
// signed-in layout: the toolbar, the tab bars of the open tour, and the tours home, the day
// strip with the day sheet, or the list and detail columns of the open section or area, with
// the status bar under the content. It runs the start task for each signed-in user (inbox
// polling and the daily update check), presents the new-tour sheet, and falls back to the
// days when the open tour's rights hide the section that shows.
class RootView : public QStackedWidget {
    Q_OBJECT

public:
    enum class Content { Home, Split, Days };

    explicit RootView(AppStore &store, QWidget *parent = nullptr);

    bool isSignedInLayout() const { return m_signedIn != nullptr; }
    LoginView *loginView() const { return m_login; }
    MainToolbar *toolbar() const { return m_toolbar; }
    TopTabBar *topTabBar() const { return m_topTabs; }
    SubTabBar *subTabBar() const { return m_subTabs; }
    StatusBar *statusBar() const { return m_statusBar; }
    // Whether the tab bars stand above the content.
    bool showsTabBars() const;
    Content content() const { return m_content; }
    QWidget *listColumn() const { return m_list; }
    QWidget *detailColumn() const { return m_detail; }
    QWidget *listPane() const { return m_listPane; }
    QWidget *dayStrip() const { return m_dayStrip; }
    QDialog *newTourSheet() const { return m_sheet; }
    // What was typed into the open sheets when the service ended the session, offered again
    // once the same user signs in again on the same server (the "unsavedText" dialog).
    QDialog *unsavedTextDialog() const { return m_unsavedDialog; }
    // How often the start task ran (tests).
    int startCount() const { return m_starts; }

    // The widths of the panes at the user's text size: list min, ideal and max, detail min.
    struct PaneWidths {
        int listMin, listIdeal, listMax, detailMin;
    };
    static PaneWidths paneWidths();

private:
    void userChanged();
    void buildSignedIn();
    void dropSignedIn();
    void refreshContent();
    void refreshListPane();
    bool listColumnBelongs() const;
    // The list at its ideal width, the detail column the rest.
    void sizeColumns();
    void refreshTabBars();
    void orderTabs();
    // The shell's parts in the order Tab goes through them; none while nobody is signed in.
    QList<QWidget *> tabParts() const;
    void daysLoadedChanged();
    void syncSheet();
    void applyLook();
    void start();
    void keepUnsaved();
    void offerUnsaved();

    AppStore &m_store;
    QPointer<LoginView> m_login;
    QPointer<QWidget> m_waiting;
    QPointer<QWidget> m_signedIn;
    MainToolbar *m_toolbar = nullptr;
    QWidget *m_tabBars = nullptr;
    TopTabBar *m_topTabs = nullptr;
    SubTabBar *m_subTabs = nullptr;
    QSplitter *m_split = nullptr;
    QWidget *m_listPane = nullptr;
    QVBoxLayout *m_listBox = nullptr;
    QVBoxLayout *m_rightBox = nullptr;
    StatusBar *m_statusBar = nullptr;
    QPointer<QWidget> m_list;
    QPointer<QWidget> m_detail;
    QPointer<QWidget> m_dayStrip;
    QString m_contentKey;
    Content m_content = Content::Home;
    std::optional<QString> m_startedFor;
    bool m_daysLoaded = false;
    int m_starts = 0;
    QPointer<QDialog> m_sheet;
    struct Unsaved {
        QString userID;
        QString origin;
        QString text;
    };
    std::optional<Unsaved> m_unsaved;
    QPointer<QDialog> m_unsavedDialog;
};
