#pragma once

#include <QtWidgets/QWidget>

class AppStore;
class QLabel;
class QToolButton;
class QVBoxLayout;

// The console's detail column: the title of the selected section, "Refresh", and the pane of
// the section, made anew (with fresh view state) at every visit, which also reloads what the
// section shows.
class AdminDetail : public QWidget {
    Q_OBJECT

public:
    explicit AdminDetail(AppStore &store, QWidget *parent = nullptr);

    // Shows the selected section's pane and loads it; from now on every change of section
    // does the same.
    void start();
    QWidget *pane() const { return m_pane; }
    QLabel *titleLabel() const { return m_title; }
    QToolButton *refreshButton() const { return m_refresh; }

private:
    void showPane();
    void reload();

    AppStore &m_store;
    bool m_started = false;
    QLabel *m_title;
    QToolButton *m_refresh;
    QVBoxLayout *m_body;
    QWidget *m_pane = nullptr;
};
