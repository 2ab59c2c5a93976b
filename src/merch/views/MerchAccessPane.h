#pragma once

#include "merch/MerchAccess.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <optional>

class AppStore;
class MerchAccessCard;
class MerchPane;
class QVBoxLayout;
class RBInlineMessage;
class RBLoading;

// The page where a tour admin sets each member's merch rights: one card per member. It reads
// the access record itself (never cached) whenever the tour or the merch revision changes, takes
// over the record each card's write returns, and shows the last error a card reported.
class MerchAccessPane : public QWidget {
    Q_OBJECT

public:
    explicit MerchAccessPane(AppStore &store, QWidget *parent = nullptr);

    const std::optional<MerchAccessResponse> &data() const { return m_data; }
    const std::optional<QString> &error() const { return m_error; }
    QList<MerchAccessCard *> cards() const;

    // The identity of a member's card: a card is built afresh when it changes.
    static QString cardKey(const MerchAccessMember &member);

    QCoro::Task<> load();

private:
    void keyChanged();
    void show(const MerchAccessResponse &data);
    void cardChanged(std::optional<MerchAccessResponse> data);
    void cardFailed(const QString &text);
    void redraw();

    AppStore &m_store;
    std::optional<MerchAccessResponse> m_data;
    std::optional<QString> m_dataTour; // the tour `m_data` belongs to
    std::optional<QString> m_error;
    QString m_key;
    quint64 m_loadGeneration = 0;

    MerchPane *m_pane;
    QWidget *m_groupsButton = nullptr;
    RBInlineMessage *m_errorLine;
    RBLoading *m_loading;
    QVBoxLayout *m_cardsLayout;
    QList<QPointer<MerchAccessCard>> m_cards;
};
