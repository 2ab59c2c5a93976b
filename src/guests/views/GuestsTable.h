#pragma once

#include "guests/GuestsRecords.h"

#include "design/RBSurface.h"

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

    void setRows(const GuestsDayData &d, const QList<GuestsRow> &rows);
    QList<GuestsRowView *> rows() const { return m_rows; }
    GuestsRowView *row(const QString &id) const;

private:
    AskDelete m_askDelete;
    QVBoxLayout *m_column;
    QList<GuestsRowView *> m_rows;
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

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    GuestsRow m_r;
    bool m_manager;
    GuestsTable::AskDelete m_askDelete;
    QWidget *m_actions;
    class RBPill *m_pill;
};
