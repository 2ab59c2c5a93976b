/*
 * Sets a form's minimum width to its layout's minimum each time the form gets a layout request.
 * The filter doing this is a child of the form and is deleted with it.
 */
#include "design/RBFormWidth.h"

#include <QtCore/QEvent>
#include <QtWidgets/QLayout>
#include <QtWidgets/QWidget>

namespace {

class MinimumWidthKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest) {
            auto *form = static_cast<QWidget *>(watched);
            if (form->layout())
                form->setMinimumWidth(form->layout()->minimumSize().width());
        }
        // The request is only observed; the form still handles it.
        return false;
    }
};

} // namespace

void RBFormWidth::keepMinimum(QWidget *form)
{
    form->installEventFilter(new MinimumWidthKeeper(form));
}
