#pragma once

#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace test {

// Lists the widgets, other than the main one, that are shown as windows while it watches:
// a card made without a parent and shown before it is put into its place flashes up as a
// window of its own.
class StrayWindows : public QObject {
public:
    explicit StrayWindows(QWidget *main) : m_main(main) { qApp->installEventFilter(this); }
    ~StrayWindows() override { qApp->removeEventFilter(this); }

    QStringList seen;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->isWindow() && widget != m_main) {
                // Its class and text (or tool tip) tell where it was made.
                const QString text = widget->property("text").toString();
                seen.append(QString::fromLatin1(widget->metaObject()->className()) + QStringLiteral(" \"")
                            + (text.isEmpty() ? widget->toolTip() : text) + QLatin1Char('"'));
            }
        }
        return false;
    }

private:
    QWidget *m_main;
};

} // namespace test
