#include "app/views/AppWindow.h"

#include "design/RBBox.h"
#include "design/RBSearchField.h"
#include "design/RBSurface.h"

#include <QtCore/QTimer>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>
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
        if (isVisible())
            return;
        if (m_screenGoes && m_content && !holdsWhatTheUserMade(m_content)) {
            delete m_content;
            m_content = nullptr;
        }
        destroy();
    });
}

bool AppWindow::holdsWhatTheUserMade(const QWidget *screen)
{
    // A sheet of the screen (hidden with the window, open again with it).
    for (const QDialog *sheet : screen->findChildren<QDialog *>())
        if (!sheet->isHidden())
            return true;
    // Text typed and not yet saved; a screen's search text is its model's and comes back.
    for (const QLineEdit *field : screen->findChildren<QLineEdit *>())
        if (field->isModified() && !field->text().isEmpty() && !field->isReadOnly() && !RBSearchField::isScreenSearch(field))
            return true;
    for (const QPlainTextEdit *text : screen->findChildren<QPlainTextEdit *>())
        if (!text->isReadOnly() && text->document()->isModified() && !text->document()->isEmpty())
            return true;
    for (const QTextEdit *text : screen->findChildren<QTextEdit *>())
        if (!text->isReadOnly() && text->document()->isModified() && !text->document()->isEmpty())
            return true;
    return false;
}
