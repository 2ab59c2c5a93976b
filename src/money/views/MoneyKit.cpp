/*
 * Builds the small widgets that money pages are put together from. The classes fill their own
 * layout in the constructor, while the free functions return a new widget without a parent, which
 * the caller places in a layout or otherwise owns. Two of these functions also hand back the new
 * widget's layout through a pointer, so the caller can fill it afterwards. Only the click row
 * handles mouse events itself, turning them into signals.
 */
#include "money/views/MoneyKit.h"

#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RBBox.h"
#include "design/RBButtonStyle.h"
#include "design/RB.h"
#include "design/RBDivider.h"
#include "design/RBEmptyState.h"
#include "design/RBIconLabel.h"
#include "design/RBSurface.h"
#include "design/RBWidgets.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

MoneyInfoGrid::MoneyInfoGrid(const QList<QPair<QString, QString>> &rows, QWidget *parent) : QWidget(parent)
{
    auto *grid = RBBox::grid(this, 16, 4);
    int line = 0;
    for (const auto &[label, value] : rows) {
        QLabel *l = RBWidgets::textLabel(label, true);
        RBWidgets::setForeground(l, RB::secondaryLabel());
        QLabel *v = RBWidgets::textLabel(value, true);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Both cells sit at the top, so a short label stays level with the first line of a value
        // that wraps.
        grid->addWidget(l, line, 0, Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(v, line, 1, Qt::AlignLeft | Qt::AlignTop);
        ++line;
    }
    // The value column takes the spare width; the label column gets none of it.
    grid->setColumnStretch(1, 1);
}

MoneyLineItem::MoneyLineItem(const QString &label, const QString &value, bool strong, bool muted, QWidget *parent)
    : QWidget(parent), m_label(label), m_value(value)
{
    auto *row = RBBox::row(this, 8);
    const QFont font = strong ? Fs::weighted(Fs::body(), QFont::DemiBold) : Fs::body();
    QLabel *l = RBWidgets::textLabel(label, true);
    QLabel *v = RBWidgets::textLabel(value, false);
    for (QLabel *text : {l, v}) {
        text->setFont(font);
        if (muted)
            RBWidgets::setForeground(text, RB::secondaryLabel());
    }
    v->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The label has the stretch and the value has none, which pushes the figures to the right
    // edge, lined up from row to row.
    row->addWidget(l, 1, Qt::AlignTop);
    row->addSpacing(8);
    row->addWidget(v, 0, Qt::AlignTop);
}

QWidget *moneyHint(const QString &text, const QString &icon)
{
    auto *hint = new RBIconLabel(text, icon);
    hint->setFont(Fs::callout());
    RBWidgets::setForeground(hint, RB::secondaryLabel());
    return hint;
}

QLabel *moneyText(const QString &text, const QFont &font, const QColor &color, bool wrap)
{
    QLabel *label = RBWidgets::textLabel(text, wrap);
    label->setFont(font);
    RBWidgets::setForeground(label, color);
    return label;
}

QWidget *moneyDivider()
{
    return new RBDivider;
}

QWidget *moneyEmptyCard(const QString &icon, const QString &title, std::optional<QString> message)
{
    auto *surface = new RBSurface(12);
    auto *inner = new QVBoxLayout(surface);
    inner->addWidget(new RBEmptyState(icon, title, message, std::nullopt, {}, true));
    return surface;
}

// `layout` must point to a variable, as it is always written. The layout belongs to the returned
// box and dies with it.
QWidget *moneyColumn(int spacing, QVBoxLayout **layout)
{
    auto *box = new QWidget;
    auto *column = RBBox::column(box, spacing);
    *layout = column;
    return box;
}

MoneyClickRow *moneyListRow(const QString &name, int margin, int spacing, QHBoxLayout **layout)
{
    auto *row = new MoneyClickRow;
    row->setObjectName(name);
    auto *line = RBBox::row(row, spacing, {0, margin, 0, margin});
    *layout = line;
    return row;
}

// A click counts on release and only inside the row, so dragging off before letting go cancels it:
// in a row 40 high, a release at y = 50 emits nothing.
void MoneyClickRow::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

// Qt sends a release before and after this event, so a left double click inside the row emits
// clicked, doubleClicked, then clicked again.
void MoneyClickRow::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
    emit doubleClicked();
}
