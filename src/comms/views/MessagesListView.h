#pragma once

#include "comms/CommsMessages.h"

#include <QtWidgets/QWidget>

#include <optional>

class AppStore;
class CommsRowList;
class QListWidgetItem;
class QPushButton;
class QStackedLayout;

// The list column of a tour's messages: "New message" with the tour's reach, the sent messages
// with their read counts, and the messages the user received.
class MessagesListView : public QWidget {
    Q_OBJECT

public:
    explicit MessagesListView(AppStore &store, QWidget *parent = nullptr);

    CommsRowList *list() const { return m_list; }
    QPushButton *newButton() const { return m_new; }
    QListWidgetItem *row(const QString &tag) const;
    // What the column shows instead of the list ("Select a tour", "Loading messages…",
    // "Messages not available"), empty while the list shows.
    QString stateText() const { return m_state; }
    // Section titles and hints in list order (tests).
    QStringList texts() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    void selectionChanged();

    AppStore &m_store;
    QStackedLayout *m_stack;
    QWidget *m_listPage;
    QWidget *m_statePage = nullptr;
    CommsRowList *m_list;
    QPushButton *m_new;
    QString m_state;
    QStringList m_texts;
    // What the column was made from; unset until the first drawing.
    struct Drawn {
        std::optional<QString> tour;
        bool loaded = false;
        std::optional<CommsMessages> data;
        bool operator==(const Drawn &) const = default;
    };
    std::optional<Drawn> m_drawn;
};
