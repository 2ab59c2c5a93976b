/*
 * Common ground of the money editors: decides whether saving is possible, sends the change and
 * closes the sheet once the model has reloaded. applyCanSave() combines the editor's own verdict,
 * the busy state and the amount fields. write() does a whole save; request() hands the answer to
 * its caller and after a success leaves the sheet busy until finish(). The sheet may be closed
 * during a wait, so each coroutine checks a QPointer to itself before it touches members again.
 */
#include "money/views/MoneyEditor.h"

#include "core/AppStore.h"
#include "design/SheetFrame.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RBAmountField.h"
#include "design/RBProgressSpinner.h"
#include "money/MoneyModel.h"

#include <QtCore/QPointer>
#include <QtWidgets/QPushButton>

MoneyEditor::MoneyEditor(AppStore &store, QWidget *parent) : QDialog(parent), m_store(store)
{
}

QString MoneyEditor::sent(const QLineEdit *field)
{
    if (const auto *amount = qobject_cast<const RBAmountField *>(field))
        return amount->plainText();
    return field->text();
}

RBAmountField *MoneyEditor::amountField(const QString &text)
{
    auto *field = new RBAmountField(text);
    m_amounts.append(field);
    connect(field, &RBAmountField::readableChanged, this, &MoneyEditor::applyCanSave);
    return field;
}

bool MoneyEditor::amountsReadable() const
{
    // A deleted field has become null and no longer blocks saving.
    for (const QPointer<RBAmountField> &field : m_amounts)
        if (field && !field->isReadable())
            return false;
    return true;
}

void MoneyEditor::applyCanSave()
{
    if (!m_frame)
        return;
    m_frame->setCanSave(m_canSave && !m_busy && amountsReadable());
    m_frame->deleteButton()->setEnabled(!m_busy);
}

void MoneyEditor::setCanSave(bool canSave)
{
    m_canSave = canSave;
    applyCanSave();
}

void MoneyEditor::setBusy(bool busy)
{
    m_busy = busy;
    // The frame's own busy state would lock "Cancel"; here the write outlives the sheet.
    applyCanSave();
    m_frame->spinner()->setVisible(busy);
}

QCoro::Task<> MoneyEditor::write(QString path, QString method, std::optional<QJsonObject> body)
{
    // A second call during a running save is dropped, not queued.
    if (m_busy)
        co_return;
    setBusy(true);
    QPointer<MoneyEditor> self = this;
    // Taken before the wait: once the sheet is gone, m_store can no longer be read, but the reload
    // below still needs the store.
    AppStore &store = m_store;
    const std::optional<QString> error = co_await store.trySend(path, method, body);
    if (error) {
        if (self) {
            setBusy(false);
            m_frame->setError(error);
        }
        co_return;
    }
    if (!self) {
        // Closed while the save ran: its answer still reaches the model and the page.
        co_await MoneyModel::shared().load(store);
        co_return;
    }
    co_await finish();
}

QCoro::Task<std::optional<QByteArray>> MoneyEditor::request(QString path, QString method, std::optional<QJsonObject> body,
                                                            API::Progress progress)
{
    setBusy(true);
    QPointer<MoneyEditor> self = this;
    const AppStore::Written<QByteArray> answer = co_await m_store.write<QByteArray>(path, method, body, progress);
    if (self) {
        m_frame->setError(answer.error);
        if (answer.error)
            setBusy(false);
    }
    co_return answer.value;
}

QCoro::Task<> MoneyEditor::finish()
{
    QPointer<MoneyEditor> self = this;
    // Reloads first, so the sheet closes over a page that already has the new figures.
    co_await MoneyModel::shared().load(m_store);
    if (!self)
        co_return;
    setBusy(false);
    m_frame->setError(std::nullopt);
    m_frame->dismiss();
}

void moneyWiden(QDialog *sheet, SheetFrame *frame)
{
    const auto widen = [sheet, frame] {
        const int width = Fs::round(SheetFrame::sheetWidth() * 1.45);
        frame->setFixedWidth(width);
        sheet->setFixedWidth(width);
        sheet->setMinimumHeight(520);
    };
    widen();
    // The sheet is the connection's context, so the resizing ends with it; the frame must live as
    // long.
    QObject::connect(&AppLook::shared(), &AppLook::changed, sheet, widen);
}
