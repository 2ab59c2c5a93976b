/*
 * Builds the small widgets from which the planning cards are put together, and empties a layout so
 * that a card can be built again. The containers and controls made here start without a parent, so
 * the caller has to place each one in a layout or under a widget that then owns it. Nothing is
 * kept between calls.
 */
#include "plan/views/PlanTourWidgets.h"

#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "design/RBText.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace PlanTourWidgets {

QPushButton *button(const QString &title, const QString &icon, Look look)
{
    auto *b = new QPushButton(RBText::literal(title));
    if (!icon.isEmpty())
        b->setIcon(RBSymbol::icon(icon));
    switch (look) {
    case Look::Primary:
        RBPrimaryButtonStyle::shared()->apply(b);
        break;
    case Look::Secondary:
        RBSecondaryButtonStyle::shared()->apply(b);
        break;
    case Look::Borderless:
        b->setFlat(true);
        break;
    }
    return b;
}

QWidget *column(int spacing)
{
    auto *w = new QWidget;
    RBBox::column(w, spacing);
    return w;
}

QLabel *heading(const QString &text)
{
    QLabel *label = RBWidgets::textLabel(text, true);
    label->setFont(Fs::headline());
    return label;
}

QLabel *secondary(const QString &text, bool wrap)
{
    QLabel *label = RBWidgets::textLabel(text, wrap);
    RBWidgets::setForeground(label, RB::secondaryLabel());
    return label;
}

void clear(QLayout *layout)
{
    if (!layout)
        return;
    // takeAt(0) shortens the layout on each pass, which is what ends the loop. A widget is hidden
    // at once because deleteLater keeps it under its parent until the event loop runs; deleting it
    // directly would break a rebuild started from that widget's own signal. The layout item does
    // not own its widget, so the two are released separately.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        if (QLayout *inner = item->layout())
            clear(inner);
        delete item;
    }
}

QComboBox *choice(const QStringList &texts, const QStringList &values, const QString &current,
                  std::function<void(const QString &)> picked)
{
    // As wide as its widest entry: the entries are all in before it first shows, which is when
    // the box measures them (the box's own way). Measuring again on every entry added made the
    // box's pop-up list at once and laid the box out again a moment after it showed.
    auto *box = new QComboBox;
    // Stops at the shorter list: three texts with two values give two entries.
    for (qsizetype i = 0; i < texts.size() && i < values.size(); ++i)
        box->addItem(texts.at(i), values.at(i));
    // An unknown value gives index -1, which leaves the box without a selection.
    box->setCurrentIndex(int(values.indexOf(current)));
    // activated fires only when the user chooses, so selecting an entry from code, as above, does
    // not call picked.
    QObject::connect(box, &QComboBox::activated, box, [box, picked](int index) {
        if (index >= 0)
            picked(box->itemData(index).toString());
    });
    return box;
}

QWidget *labelled(const QString &label, QWidget *control)
{
    auto *w = new QWidget;
    auto *column = RBBox::column(w, 2);
    column->addWidget(secondary(label));
    column->addWidget(control, 0, Qt::AlignLeft);
    return w;
}

QWidget *row(std::initializer_list<QWidget *> widgets, int spacing)
{
    auto *w = new QWidget;
    auto *line = RBBox::row(w, spacing);
    for (QWidget *child : widgets)
        if (child)
            line->addWidget(child);
    line->addStretch(1);
    return w;
}

} // namespace PlanTourWidgets
