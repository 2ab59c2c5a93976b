#pragma once

#include "money/MoneyShow.h"

#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <optional>

class AppStore;
class QPushButton;
class QVBoxLayout;

// The money page of one show: where and when, its state, the artist switch on tours with
// several artists, and the cards of the payout, the deal, the ticket sales and the
// settlement. It owns the three changes made from the page itself (deleting the deal,
// reopening the settlement, deleting a ticket count), each after a confirmation.
class MoneyShowPage : public QWidget {
    Q_OBJECT

public:
    MoneyShowPage(AppStore &store, const MoneyShow &show, QWidget *parent = nullptr);

    const MoneyShow &show() const { return m_show; }
    const std::optional<QString> &error() const { return m_error; }

    // The changes; each sends to the path of this show in the tour it was opened in, and
    // returns when the reload after it is done.
    QCoro::Task<> deleteDeal();
    QCoro::Task<> reopen();
    QCoro::Task<> removeCount(MoneyCount count);

    // Asks before a change; the dialog is open (not modal to the application) until answered.
    void confirmDeleteDeal();
    void confirmReopen();
    void confirmRemoveCount(const MoneyCount &count);

private:
    QWidget *payoutCard(const MoneyResult &result);
    QWidget *dealCard();
    QWidget *ticketsCard();
    QWidget *ticketChart();
    QWidget *countRow(const MoneyCount &count);
    QWidget *settlementCard();
    QWidget *accessory();
    QCoro::Task<> change(QString method, QString suffix);
    void showError();

    AppStore &m_store;
    MoneyShow m_show;
    QString m_tourID;
    QString m_showKey;
    std::optional<QString> m_error;
    QWidget *m_errorLine = nullptr;
};
