#pragma once

#include "core/API.h"
#include "design/RBAmountField.h"

#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <QCoroTask>

#include <optional>

class AppStore;
class QLineEdit;
class SheetFrame;

// What every money editor sheet shares: the frame, a busy state that leaves "Cancel" usable
// (a save outlives its sheet, so only saving again has to wait) and the one road of a write:
// send, show a failure on the error line with every entry kept, or reload the tour's money
// and close. Closing the sheet meanwhile lets the write and the reload run to their end.
class MoneyEditor : public QDialog {
    Q_OBJECT

public:
    explicit MoneyEditor(AppStore &store, QWidget *parent = nullptr);

    SheetFrame *frame() const { return m_frame; }
    bool busy() const { return m_busy; }

    // What a field sends: an amount field its amount as the service reads it ("1234.56"
    // from "1.234,56" or "1,234.56"), any other field its text.
    static QString sent(const QLineEdit *field);

protected:
    // What the save button may do, apart from a running write and unreadable amounts.
    void setCanSave(bool canSave);
    // A field of an amount, read by the one amount reader. What it cannot read stays in the
    // field, marked, and keeps "Save" off: a figure is never sent as something else.
    RBAmountField *amountField(const QString &text = {});
    void setBusy(bool busy);
    // Sends through the store's editor road; on success reloads the money and closes.
    QCoro::Task<> write(QString path, QString method, std::optional<QJsonObject> body);
    // A write whose answer matters: busy while it runs; a failure shows on the error line (while
    // the sheet is open) and gives nothing. The caller decides what follows a success.
    QCoro::Task<std::optional<QByteArray>> request(QString path, QString method, std::optional<QJsonObject> body,
                                                   API::Progress progress = {});
    // The end of a write that succeeded: reloads the money, then closes (when still open).
    QCoro::Task<> finish();

    AppStore &m_store;
    SheetFrame *m_frame = nullptr;

private:
    bool amountsReadable() const;
    void applyCanSave();

    bool m_busy = false;
    bool m_canSave = true;
    QList<QPointer<RBAmountField>> m_amounts;
};


// The wide chrome of the ticket report import and the invoice editor: 1.45 times as wide as an
// ordinary editor, also after a change of text size (the frame sets the ordinary width first).
void moneyWiden(QDialog *sheet, SheetFrame *frame);
