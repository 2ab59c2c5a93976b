#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <optional>

class AppStore;
class QStackedWidget;
class QVBoxLayout;

// The company area's detail column: the pane of the chosen section for owners and admins,
// a placeholder for everyone else, nothing while the account flags are still unknown. Each
// time a pane comes up (first showing, another section) it loads that section's data.
class CompanyDetailView : public QWidget {
    Q_OBJECT

public:
    explicit CompanyDetailView(AppStore &store, QWidget *parent = nullptr);

    // The pane on screen (nullptr unless the user is an owner or admin).
    QWidget *pane() const { return m_pane; }
    QWidget *current() const;

private:
    void refresh();
    void showPane();
    void dropPane();

    AppStore &m_store;
    QStackedWidget *m_stack;
    QWidget *m_empty;
    QWidget *m_placeholder = nullptr; // without company access
    QWidget *m_paneHost;
    QVBoxLayout *m_paneColumn;
    QPointer<QWidget> m_pane;
    std::optional<QString> m_paneKey; // the section whose pane shows
};
