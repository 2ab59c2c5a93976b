#include "money/views/MoneyShowEditor.h"

#include "core/AppStore.h"
#include "days/SheetFrame.h"
#include "design/RBProgressSpinner.h"
#include "money/MoneyModel.h"

#include <QtCore/QPointer>
#include <QtWidgets/QPushButton>

MoneyShowEditor::MoneyShowEditor(AppStore &store, const MoneyShow &show, const QString &suffix, QWidget *parent)
    : QDialog(parent), m_store(store), m_show(show), m_tourID(store.selectedTourID().value_or(QString())),
      m_path(MoneyModel::showPath(store, show, suffix))
{
}

void MoneyShowEditor::setCanSave(bool canSave)
{
    m_canSave = canSave;
    m_frame->setCanSave(m_canSave && !m_busy);
}

void MoneyShowEditor::setBusy(bool busy)
{
    m_busy = busy;
    // The frame's own busy state would lock "Cancel"; here the save outlives the sheet, so
    // only saving again waits.
    m_frame->setCanSave(m_canSave && !busy);
    m_frame->spinner()->setVisible(busy);
}

QCoro::Task<> MoneyShowEditor::send(QJsonObject body)
{
    if (!m_path || m_busy)
        co_return;
    setBusy(true);
    QPointer<MoneyShowEditor> self = this;
    const std::optional<QString> error = co_await MoneyModel::shared().changeShow(m_store, m_tourID, m_show.showKey(), *m_path,
                                                                                   QStringLiteral("POST"), body);
    if (!self)
        co_return; // closed meanwhile: the model has what it needs
    setBusy(false);
    m_frame->setError(error);
    if (!error)
        m_frame->dismiss();
}
