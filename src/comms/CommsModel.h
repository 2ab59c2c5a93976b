#pragma once

#include "comms/CommsItem.h"
#include "core/Answers.h"
#include "core/OffScreen.h"

#include <QtCore/QObject>

#include <QCoroTask>

#include <optional>

class AppStore;

// The personal inbox: up to 100 notifications, the selected one (or a help page), the
// "only unread" filter, and the read marks.
class CommsModel : public QObject {
    Q_OBJECT

public:
    static CommsModel &shared();

    const QList<CommsItem> &items() const { return m_items; }
    bool loaded() const { return m_loaded; }
    bool loading() const { return m_loading; }
    const std::optional<QString> &selection() const { return m_selection; }
    void setSelection(const std::optional<QString> &selection);
    bool onlyUnread() const { return m_onlyUnread; }
    void setOnlyUnread(bool on);

    QList<CommsItem> visible() const;
    std::optional<CommsItem> item(const std::optional<QString> &id) const;

    QCoro::Task<> load(AppStore &store);
    QCoro::Task<> setRead(AppStore &store, QStringList ids, bool read);
    QCoro::Task<> markAllRead(AppStore &store);

    // Back to the state of a fresh start (sign-out).
    void reset();
    // At a quiet point where no screen shows the inbox (OffScreen): the items go, to be read
    // back from the kept copy by the next load; the selection and the filter stay.
    void letGo();

    // Keys of the help pages that share the list's selection with the items.
    static inline const QString helpChat = QStringLiteral("help:chat");
    static inline const QString helpFeedback = QStringLiteral("help:feedback");
    static inline const QString helpSettings = QStringLiteral("help:settings");

signals:
    void changed();
    void selectionChanged();

private:
    CommsModel() = default;

    QList<CommsItem> m_items;
    bool m_loaded = false;
    bool m_loading = false;
    std::optional<QString> m_selection;
    bool m_onlyUnread = false;
    OffScreen::Held m_held; // the items against their copy on disk
    bool m_marked = false; // read marks made since the last answer: the kept copy has them not
    AnswerGate m_answers; // the inbox's answers count only in the session that asked
};
