/*
 * Swaps the single page in a column when its key changes, building the new one on demand.
 */
#include "comms/views/CommsPageHost.h"

#include "design/RBBox.h"
#include "design/RBSurface.h"

#include <QtWidgets/QVBoxLayout>

CommsPageHost::CommsPageHost(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    m_box = RBBox::column(this);
    rbCanvas(this);
}

void CommsPageHost::showPage(const QString &key, const std::function<QWidget *()> &make)
{
    if (m_key == key)
        return;
    m_key = key;
    // The old page stays alive until control is back in the event loop.
    if (m_page)
        m_page->deleteLater();
    m_page = key.isEmpty() ? nullptr : make();
    if (m_page) {
        m_page->setParent(this);
        m_box->addWidget(m_page);
    }
}
