#include "design/RBSteadyActivation.h"

#include "core/AppEvents.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtGui/QPalette>
#include <QtWidgets/QAbstractItemView>

namespace {

class SteadyActivation : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::WindowActivate && type != QEvent::WindowDeactivate) || !watched->isWidgetType())
            return false;
        // An item view repaints its whole viewport at the change, told as the view or as the
        // viewport the view hands it on to.
        auto *widget = static_cast<QWidget *>(watched);
        auto *view = qobject_cast<QAbstractItemView *>(widget);
        if (!view) {
            view = qobject_cast<QAbstractItemView *>(widget->parentWidget());
            if (!view || view->viewport() != widget)
                return false;
        }
        if (!widget->palette().isEqual(QPalette::Active, QPalette::Inactive))
            return false;
        // What every widget does with the change besides: the widgets inside (the viewport, the
        // scroll bars, a list's rows) hear of it.
        const QObjectList children = widget->children();
        for (QObject *child : children) {
            if (!child->isWidgetType())
                continue;
            auto *inside = static_cast<QWidget *>(child);
            if (inside->isVisible() && !inside->isWindow())
                QCoreApplication::sendEvent(inside, event);
        }
        return true;
    }
};

} // namespace

void RBSteadyActivation::install()
{
    static SteadyActivation *installed = nullptr;
    if (installed || !qApp)
        return;
    installed = new SteadyActivation(qApp);
    AppEvents::add(installed, {QEvent::WindowActivate, QEvent::WindowDeactivate});
}
