#pragma once

#include "guests/GuestsRecords.h"

#include "design/RBSurface.h"

#include <QtCore/QPointer>

#include <functional>

class GuestsRowView;
class QMenu;
class QVBoxLayout;

// The table of requests on the show pane: one row per request, or, when the filter and the
// search leave nobody, "Nobody found." with the way back to all guests.
class GuestsTable : public RBSurface {
    Q_OBJECT

public:
    using AskDelete = std::function<void(const GuestsRow &)>;

    explicit GuestsTable(AskDelete askDelete, QWidget *parent = nullptr);

    // Shows these requests; rows whose request shows the same stay. The number of rows made.
    int setRows(const GuestsDayData &d, const QList<GuestsRow> &rows);
    QList<GuestsRowView *> rows() const { return m_rows; }
    // The control before the table in the Tab order (the search): rows made again later go
    // back behind it and their neighbours.
    void setTabAnchor(QWidget *anchor) { m_tabAnchor = anchor; }
    GuestsRowView *row(const QString &id) const;

private:
    AskDelete m_askDelete;
    QVBoxLayout *m_column;
    QList<GuestsRowView *> m_rows;
    QList<QWidget *> m_dividers;
    QWidget *m_nobody = nullptr;
    QPointer<QWidget> m_tabAnchor;
};

// One request: name with companions, pass and notes, who asked, the status pill and the
// actions that fit the request and the user's rights; the context menu offers every move.
class GuestsRowView : public QWidget {
    Q_OBJECT

public:
    GuestsRowView(const GuestsRow &r, const GuestsDayData &d, GuestsTable::AskDelete askDelete, QWidget *parent = nullptr);

    const GuestsRow &request() const { return m_r; }
    // The inline buttons' titles (or help texts for the icon buttons), left to right.
    QStringList actionTitles() const;
    QWidget *actions() const { return m_actions; }
    // The context menu as it would open now (owned by the caller).
    QMenu *createMenu(QWidget *parent);
    QString pillText() const;
    bool isBusy() const;
    bool isManager() const { return m_manager; }
    // Whether the row was made with the spinner of the busy request.
    bool wasBusy() const { return m_busy; }

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    GuestsRow m_r;
    bool m_manager;
    bool m_busy;
    GuestsTable::AskDelete m_askDelete;
    QWidget *m_actions;
    class RBPill *m_pill;
};
