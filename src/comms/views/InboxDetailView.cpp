#include "comms/views/InboxDetailView.h"

#include "comms/CommsModel.h"
#include "comms/views/CommsChatView.h"
#include "comms/views/CommsFeedbackView.h"
#include "comms/views/CommsItemDetail.h"
#include "comms/views/CommsNotificationSettingsView.h"
#include "core/L10n.h"
#include "days/Placeholder.h"
#include "design/RBSurface.h"

#include <QtWidgets/QVBoxLayout>

InboxDetailView::InboxDetailView(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("inboxDetail"));
    m_box = new QVBoxLayout(this);
    m_box->setContentsMargins(0, 0, 0, 0);
    rbCanvas(this);
    connect(&CommsModel::shared(), &CommsModel::changed, this, &InboxDetailView::refresh);
    refresh();
}

void InboxDetailView::refresh()
{
    const CommsModel &model = CommsModel::shared();
    const QString selection = model.selection().value_or(QString());
    const auto item = model.item(selection);
    QString key;
    if (selection == CommsModel::helpChat || selection == CommsModel::helpFeedback
        || selection == CommsModel::helpSettings)
        key = selection;
    else if (item)
        // The page follows the item as the model holds it (read flag included).
        key = QStringLiteral("item:") + item->id + (item->read ? u'1' : u'0');
    else if (model.loaded() && !model.visible().isEmpty())
        key = QStringLiteral("placeholder");
    if (key == m_key && (m_page || key.isEmpty()))
        return;
    m_key = key;
    if (m_page)
        m_page->deleteLater();
    m_page = nullptr;
    if (key == CommsModel::helpChat)
        m_page = new CommsChatView(m_store,
                                   {QStringLiteral("What does it cost?"), QStringLiteral("Does it work offline?"),
                                    QStringLiteral("How does the AI import work?")},
                                   this);
    else if (key == CommsModel::helpFeedback)
        m_page = new CommsFeedbackView(m_store, this);
    else if (key == CommsModel::helpSettings)
        m_page = new CommsNotificationSettingsView(m_store, this);
    else if (item)
        m_page = new CommsItemDetail(m_store, *item, true, this);
    else if (key == u"placeholder")
        m_page = new Placeholder(QStringLiteral("tray"), L10n::t("Select a notification"), this);
    if (m_page)
        m_box->addWidget(m_page);
}
