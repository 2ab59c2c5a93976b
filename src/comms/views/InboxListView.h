#pragma once

#include "comms/CommsItem.h"

#include <QtWidgets/QWidget>

#include <optional>

class AppStore;
class QHBoxLayout;
class QLabel;
class CommsRowList;
class QListWidgetItem;
class QPushButton;
class RBSegmentedPicker;

// The list column of the inbox: the notifications with the All/Unread filter and the unread
// count, then the help rows (chat, feedback, notification settings).
class InboxListView : public QWidget {
    Q_OBJECT

public:
    explicit InboxListView(AppStore &store, QWidget *parent = nullptr);

    CommsRowList *list() const { return m_list; }
    QPushButton *markAllButton() const { return m_markAll; }
    RBSegmentedPicker *filter() const { return m_filter; }
    QLabel *countLabel() const { return m_count; }
    // The row of a selection tag (an item id or a help key), or nullptr.
    QListWidgetItem *row(const QString &tag) const;
    // The status row's text ("Loading notifications…", "Nothing new", "All read"), empty when none.
    QString statusText() const { return m_status; }
    // The entries of a row's context menu, by the item's id.
    QStringList menuEntries(const QString &id) const;
    void triggerMenuEntry(const QString &id, const QString &entry);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    // "{n} unread" beside the section's title, none while everything is read.
    void showCount(int unread);
    // "Mark all as read" keeps its words where the toolbar has room for them beside the
    // filter, else shows its symbol alone (its name stays for readers and as hover help).
    void fitToolbar();
    void selectionChanged();
    void showMenu(const QPoint &at);

    AppStore &m_store;
    CommsRowList *m_list;
    RBSegmentedPicker *m_filter;
    QPushButton *m_markAll;
    QLabel *m_count = nullptr;
    QHBoxLayout *m_headerRow = nullptr;
    QString m_status;
    // What the rows were made from; unset until the first drawing.
    struct Drawn {
        int unread = 0;
        bool loaded = false;
        bool onlyUnread = false;
        bool noItems = true;
        QList<CommsItem> visible;
        bool operator==(const Drawn &) const = default;
        // The same rows in the same order under the same status: changes go into the rows.
        bool sameRows(const Drawn &other) const;
    };
    std::optional<Drawn> m_drawn;
};
