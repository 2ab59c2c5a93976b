#pragma once

// Whether everything a sheet's form shows can be brought into view: each visible control and
// text of the scrolling form is scrolled to, as a user scrolls, and must then lie within the
// visible part of the form (a field wider than that part at least shows its start).

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

namespace test {

// The controls and texts out of reach, named by their text or object name.
inline QStringList outOfReach(QScrollArea *scroll)
{
    QStringList out;
    QWidget *form = scroll->widget();
    QWidget *viewport = scroll->viewport();
    for (QWidget *w : form->findChildren<QWidget *>()) {
        const bool shown = qobject_cast<QLabel *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractButton *>(w)
                           || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w);
        if (!shown || !w->isVisibleTo(form) || w->width() <= 0)
            continue;
        if (auto *label = qobject_cast<QLabel *>(w); label && label->text().trimmed().isEmpty())
            continue;
        scroll->ensureWidgetVisible(w, 0, 0);
        // A widget wider than the view is centred by the scroll area; the user scrolls on to
        // its start.
        if (w->width() > viewport->width())
            scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->value()
                                                    + w->mapTo(viewport, QPoint(0, 0)).x());
        const QRect at(w->mapTo(viewport, QPoint(0, 0)), w->size());
        const bool inside = at.width() <= viewport->width() ? viewport->rect().contains(at)
                                                             : viewport->rect().contains(at.topLeft());
        if (!inside) {
            QString name = w->objectName();
            if (auto *label = qobject_cast<QLabel *>(w))
                name = label->text();
            else if (auto *button = qobject_cast<QAbstractButton *>(w))
                name = button->text();
            out << (name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name);
        }
    }
    scroll->horizontalScrollBar()->setValue(0);
    scroll->verticalScrollBar()->setValue(0);
    return out;
}

} // namespace test
