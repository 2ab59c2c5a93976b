#pragma once

#include "guests/GuestsKeyMonitor.h"
#include "guests/GuestsRecords.h"

#include <QtWidgets/QWidget>

class AppStore;
class GuestsCheckRow;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

// The door screen of one show: the count of checked-in tickets, a search that keeps the
// keyboard, and the approved guests, of which the highlighted one is checked in (or undone)
// with Return or a click. While shown it routes the main window's key presses to the model;
// other windows keep theirs.
class GuestsCheckInView : public QWidget {
    Q_OBJECT

public:
    explicit GuestsCheckInView(AppStore &store, QWidget *parent = nullptr);

    QLineEdit *searchField() const { return m_search; }
    QLabel *counter() const { return m_counter; }
    QLabel *dayLine() const { return m_day; }
    QList<GuestsCheckRow *> rows() const { return m_rows; }
    QWidget *emptyState() const { return m_empty; }
    GuestsKeyMonitor *monitor() const { return m_monitor; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void refreshHeader();
    // Builds the rows again when the door list changed; a move of the highlight only redraws
    // the two rows concerned, so arrow keys stay quick on long lists.
    void refreshRows();
    void followHighlight();

    AppStore &m_store;
    GuestsKeyMonitor *m_monitor;
    QLabel *m_day;
    QLabel *m_counter;
    QLineEdit *m_search;
    QToolButton *m_clear;
    QScrollArea *m_scroll;
    QVBoxLayout *m_list;
    QList<GuestsCheckRow *> m_rows;
    QWidget *m_empty = nullptr;
    QString m_rowsKey;
    int m_highlighted = -1;
};

// One guest of the door list: check mark, name with companions, pass and notes, and the time
// of arrival; a click highlights it and checks it in or out.
class GuestsCheckRow : public QWidget {
    Q_OBJECT

public:
    GuestsCheckRow(const GuestsRow &r, int position, bool highlighted, QWidget *parent = nullptr);

    const GuestsRow &request() const { return m_r; }
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    qreal drawnOpacity() const;
    QString nameText() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    GuestsRow m_r;
    int m_position;
    bool m_highlighted;
    QLabel *m_name;
};
