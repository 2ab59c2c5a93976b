#pragma once

#include "merch/MerchOrderRecords.h"

#include <QtCore/QDate>
#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <optional>

class AppStore;
class QLineEdit;
class QPushButton;

// One supplier order: its lines, the mail the service prepared for the supplier, and the
// status card that moves it from draft through ordered and shipped to arrived, or deletes it.
// Every action is one POST on the order's path with the action under "what".
class MerchOrderPane : public QWidget {
    Q_OBJECT

public:
    MerchOrderPane(AppStore &store, QString orderID, QWidget *parent = nullptr);

    // The days the arrival field allows: the tour's first to last day (first day alone when
    // the end lies before it).
    static std::pair<QDate, QDate> range(const MerchOrderDetail &d);
    // The arrival day the field starts on: the delivery day, else today, within the range.
    static QDate initialArrival(const MerchOrderDetail &d, const QString &todayISO);
    // The body of an action.
    static QJsonObject actionBody(const QString &what, const QString &tracking, QDate arrived);
    static QString title(const MerchOrderDetail &d);

    const std::optional<MerchOrderDetail> &order() const { return m_order; }
    const std::optional<QString> &error() const { return m_error; }
    bool busy() const { return m_busy; }
    QString tracking() const { return m_tracking; }
    QDate arrived() const { return m_arrived; }
    void setTracking(const QString &text) { m_tracking = text; }
    void setArrived(QDate day) { m_arrived = day; }
    // The actions the status card offers now ("ordered", "shipped", "arrived", "delete").
    QStringList offered() const;
    // "Open in mail app": only a mailto: address is handed on.
    void openMail();
    void copyMail();

    QCoro::Task<> load();
    QCoro::Task<> act(QString what);
    void confirmDelete();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void keyChanged();
    void redraw();
    QWidget *header(const MerchOrderDetail &d);
    QWidget *itemsCard(const MerchOrderDetail &d);
    QWidget *mailCard(const MerchOrderDetail &d);
    QWidget *statusCard(const MerchOrderDetail &d);

    AppStore &m_store;
    QString m_orderID;
    std::optional<MerchOrderDetail> m_order;
    QString m_tracking;
    QDate m_arrived = QDate::currentDate();
    bool m_busy = false;
    std::optional<QString> m_error;
    QString m_key;
    QWidget *m_body = nullptr;
};
