/*
 * Carries a save from the sheet to the money model: save() collects body() from the concrete
 * editor and send() posts it, then closes the sheet or shows the error.
 */
#include "money/views/MoneyShowEditor.h"

#include "core/AppStore.h"
#include "design/SheetFrame.h"
#include "money/MoneyModel.h"

#include <QtCore/QPointer>

MoneyShowEditor::MoneyShowEditor(AppStore &store, const MoneyShow &show, const QString &suffix, QWidget *parent)
    : MoneyEditor(store, parent), m_show(show), m_tourID(store.selectedTourID().value_or(QString())),
      m_path(MoneyModel::showPath(store, show, suffix))
{
}

QCoro::Task<> MoneyShowEditor::send(QJsonObject body)
{
    // Without a path, or while an earlier save is still running, nothing is sent and no message
    // appears.
    if (!m_path || busy())
        co_return;
    setBusy(true);
    QPointer<MoneyShowEditor> self = this;
    const std::optional<QString> error = co_await MoneyModel::shared().changeShow(m_store, m_tourID, m_show.showKey(), *m_path,
                                                                                   QStringLiteral("POST"), body);
    if (!self)
        co_return; // closed meanwhile: the model has what it needs
    // Released on failure too, so the user can correct the entry and save again.
    setBusy(false);
    m_frame->setError(error);
    if (!error)
        m_frame->dismiss();
}

QCoro::Task<> MoneyShowEditor::save()
{
    return send(body());
}
