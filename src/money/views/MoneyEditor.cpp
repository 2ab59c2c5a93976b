#include "money/views/MoneyEditor.h"

#include "core/AppStore.h"
#include "days/SheetFrame.h"
#include "design/RBProgressSpinner.h"
#include "money/MoneyModel.h"

#include <QtCore/QPointer>
#include <QtWidgets/QPushButton>

MoneyEditor::MoneyEditor(AppStore &store, QWidget *parent) : QDialog(parent), m_store(store)
{
}

void MoneyEditor::setCanSave(bool canSave)
{
    m_canSave = canSave;
    m_frame->setCanSave(m_canSave && !m_busy);
    m_frame->deleteButton()->setEnabled(!m_busy);
}

void MoneyEditor::setBusy(bool busy)
{
    m_busy = busy;
    // The frame's own busy state would lock "Cancel"; here the write outlives the sheet.
    m_frame->setCanSave(m_canSave && !busy);
    m_frame->deleteButton()->setEnabled(!busy);
    m_frame->spinner()->setVisible(busy);
}

QCoro::Task<> MoneyEditor::write(QString path, QString method, std::optional<QJsonObject> body)
{
    if (m_busy)
        co_return;
    setBusy(true);
    QPointer<MoneyEditor> self = this;
    AppStore &store = m_store;
    const std::optional<QString> error = co_await store.trySend(path, method, body);
    if (error) {
        if (self) {
            setBusy(false);
            m_frame->setError(error);
        }
        co_return;
    }
    co_await MoneyModel::shared().load(store);
    if (!self)
        co_return;
    setBusy(false);
    m_frame->setError(std::nullopt);
    m_frame->dismiss();
}
