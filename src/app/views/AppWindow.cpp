#include "app/views/AppWindow.h"

#include "design/RBBox.h"
#include "design/RBSearchField.h"
#include "design/RBSurface.h"

#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QVBoxLayout>

AppWindow::AppWindow(AppStore &store, const QString &identifier, const QString &title, Factory content, QWidget *parent)
    : QWidget(parent, Qt::Window), m_store(store), m_factory(content)
{
    setObjectName(identifier);
    setWindowTitle(title);
    RBBox::column(this);
    rbCanvas(this);
    // Ctrl+F: the shown screen's search field (the console's lists).
    RBSearchField::findKey(this);
}

void AppWindow::present()
{
    if (!m_content) {
        m_content = m_factory(m_store);
        layout()->addWidget(m_content);
    }
    show();
    raise();
    activateWindow();
}

void AppWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (!event->isAccepted())
        return;
    // Once the close has hidden the window; a present() in between keeps it.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible())
            destroy();
    });
}
