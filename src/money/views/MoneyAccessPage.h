#pragma once

#include "money/MoneyAccessList.h"

#include <QtCore/QHash>
#include <QtWidgets/QWidget>

class AppStore;
class MoneyAccessRowView;
class QVBoxLayout;

// The money access page: who may change money, and whose money (which artists) each member
// sees. One card per member; cards are kept by member, so a card keeps what the user ticked
// while a save replaces the list.
class MoneyAccessPage : public QWidget {
    Q_OBJECT

public:
    MoneyAccessPage(AppStore &store, const MoneyAccessList &list, QWidget *parent = nullptr);

    void setList(const MoneyAccessList &list);

    QList<MoneyAccessRowView *> cards() const;
    MoneyAccessRowView *card(const QString &memberId) const { return m_cards.value(memberId); }
    QWidget *emptyState() const;

private:
    AppStore &m_store;
    QVBoxLayout *m_rows;
    QWidget *m_empty;
    QHash<QString, MoneyAccessRowView *> m_cards;
    QStringList m_order;
};
