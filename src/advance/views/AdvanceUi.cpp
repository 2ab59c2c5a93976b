#include "advance/views/AdvanceUi.h"

#include "design/RB.h"
#include "design/RBTextLine.h"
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
    m_fitted = -1;
    m_lineHeight = -1;
    setToolTip(text);
    // Not yet laid out: shortened at its first resize (sent before it first shows at the
    // latest).
    if (testAttribute(Qt::WA_Resized))
        fit();
    updateGeometry();
}

int MiddleElidedLabel::lineHeight() const
{
    if (m_lineHeight < 0) {
        // As Qt's label measures one line of plain text, with its margins; from the line
        // shaped once for the run, which the width below is measured from too.
        const QMargins margins = contentsMargins();
        m_lineHeight = RBTextLine::boundingSize(font(), m_full).height() + 2 * margin() + margins.top() + margins.bottom();
    }
    return m_lineHeight;
}

QSize MiddleElidedLabel::minimumSizeHint() const
{
    return QSize(fontMetrics().averageCharWidth() * 8, lineHeight());
}

QSize MiddleElidedLabel::sizeHint() const
{
    return QSize(RBTextLine::width(font(), m_full) + 2, lineHeight());
}

void MiddleElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    fit();
}

void MiddleElidedLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_fitted = -1;
        m_lineHeight = -1;
        if (testAttribute(Qt::WA_Resized))
            fit();
    }
}

void MiddleElidedLabel::fit()
{
    const int width = std::max(this->width(), 1);
    if (width == m_fitted)
        return;
    m_fitted = width;
    setText(fontMetrics().elidedText(m_full, Qt::ElideMiddle, width));
}

} // namespace AdvanceUi
