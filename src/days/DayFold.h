#pragma once

#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>

// Which foldable cards of the day sheet are open, by fold key ("show", "hotel", "people",
// "notes", "files"). A key names a kind of card, so every card with the same key folds and
// unfolds together, on every day. Kept across launches in the setting "rb-fold-open".
class DayFold : public QObject {
    Q_OBJECT

public:
    static DayFold &shared();

    const QSet<QString> &open() const { return m_open; }
    bool isOpen(const QString &key) const { return m_open.contains(key); }
    // Opens a folded key or folds an open one, and stores the whole set at once.
    void toggle(const QString &key);

    // The set a stored value stands for: a JSON list of texts; anything else (missing, not a
    // list, a list with anything but texts) gives the first-launch set {"show"}.
    static QSet<QString> read(const QVariant &stored);
    // Reads the setting again (tests start over with it).
    void reloadForTesting();

    static constexpr const char *settingKey = "rb-fold-open";

signals:
    void changed();

private:
    DayFold();
    QSet<QString> m_open;
};
