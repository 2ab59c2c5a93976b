#pragma once

#include "advance/AdvanceOverview.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <optional>

class AdvanceModel;
#include "advance/views/AdvanceStatusStrip.h"
class AppStore;
#include <QtWidgets/QListWidget>
class QMenu;
class QVBoxLayout;

// The list column of advancing: loads the tour's overview, filters it by status and lists its
// shows; choosing one goes through the model's save-first selection. Each row's menu sets its
// status or opens its day.
class AdvanceListView : public QWidget {
    Q_OBJECT

public:
    explicit AdvanceListView(AppStore &store, QWidget *parent = nullptr);

    // What the column shows: "select-tour", "no-access", "list", "no-shows", "loading" or
    // "unavailable".
    QString state() const { return m_state; }
    QListWidget *list() const { return m_list; }
    AdvanceStatusStrip *strip() const { return m_strip; }
    // The context menu of a row (the caller owns it).
    QMenu *rowMenu(const AdvanceRow &row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void reloadIfNeeded();
    void fillList();
    void showNoMatch(bool show);
    void show(const QString &state, QWidget *widget);

    AppStore &m_store;
    AdvanceModel &m_model;
    QVBoxLayout *m_layout;
    QPointer<QWidget> m_current;
    QPointer<QListWidget> m_list;
    QPointer<AdvanceStatusStrip> m_strip;
    // What a status filter without shows says, made when one first leaves the list empty.
    QPointer<QWidget> m_noMatch;
    QPointer<QVBoxLayout> m_column;
    QString m_state;
    QString m_loadKey;
    std::optional<QList<AdvanceRow>> m_builtRows;
    // The overview's rows and the status filter the list was last filled from: the rows shared
    // with the model's, so that while the model keeps them untouched (a new selection, a sheet
    // loaded, an edit) a long tour's rows are neither copied nor compared again.
    QList<AdvanceRow> m_builtSource;
    std::optional<QString> m_builtFilter;
    std::optional<QString> m_builtSelection;
};
