#include "advance/views/AdvanceUi.h"

#include "design/RB.h"
#include "design/RBWidgets.h"

#include <QtGui/QPainter>
#include <QtCore/QSet>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>

#include <algorithm>

namespace {

void collectTabStops(QWidget *widget, QList<QWidget *> &out);

// A layout's widgets in the order it shows them: a grid by rows, then columns.
void collectTabStops(QLayout *layout, QList<QWidget *> &out, QSet<QWidget *> &placed)
{
    QList<std::pair<std::pair<int, int>, QLayoutItem *>> items;
    auto *grid = qobject_cast<QGridLayout *>(layout);
    for (int i = 0; i < layout->count(); ++i) {
        int row = 0, column = i, rowSpan = 0, columnSpan = 0;
        if (grid)
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        items.append({{row, column}, layout->itemAt(i)});
    }
    std::stable_sort(items.begin(), items.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[position, item] : items) {
        if (QWidget *w = item->widget()) {
            placed.insert(w);
            collectTabStops(w, out);
        } else if (QLayout *inner = item->layout()) {
            collectTabStops(inner, out, placed);
        }
    }
}

void collectTabStops(QWidget *widget, QList<QWidget *> &out)
{
    if (widget->isHidden() || widget->isWindow())
        return;
    if (!widget->focusProxy() && (widget->focusPolicy() & Qt::TabFocus))
        out.append(widget);
    QSet<QWidget *> placed;
    if (QLayout *layout = widget->layout())
        collectTabStops(layout, out, placed);
    // Widgets outside the layout (a scroll area's page, an overlay) after it.
    for (QWidget *child : widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!placed.contains(child))
            collectTabStops(child, out);
    }
}

} // namespace

namespace AdvanceUi {

QList<QWidget *> tabStops(QWidget *root)
{
    QList<QWidget *> stops;
    collectTabStops(root, stops);
    return stops;
}

void orderTabs(QWidget *root)
{
    const QList<QWidget *> stops = tabStops(root);
    for (qsizetype i = 0; i + 1 < stops.size(); ++i)
        QWidget::setTabOrder(stops.at(i), stops.at(i + 1));
}

void replace(QBoxLayout *layout, QPointer<QWidget> &current, QWidget *widget)
{
    if (current) {
        layout->removeWidget(current);
        // Deleted once what replaces it has painted: taking a sheet's cards down first only
        // kept the next show off the screen for as long.
        RBWidgets::retire(current);
    }
    current = widget;
    layout->addWidget(widget);
}

void FillPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(RB::fill()));
    p.drawRoundedRect(QRectF(rect()), 6, 6);
}

MiddleElidedLabel::MiddleElidedLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setFullText(text);
}

void MiddleElidedLabel::setFullText(const QString &text)
{
    m_full = text;
    setToolTip(text);
    fit();
    updateGeometry();
}

QSize MiddleElidedLabel::minimumSizeHint() const
{
    return QSize(fontMetrics().averageCharWidth() * 8, QLabel::minimumSizeHint().height());
}

QSize MiddleElidedLabel::sizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(m_full) + 2, QLabel::sizeHint().height());
}

void MiddleElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    fit();
}

void MiddleElidedLabel::fit()
{
    setText(fontMetrics().elidedText(m_full, Qt::ElideMiddle, std::max(width(), 1)));
}

} // namespace AdvanceUi
