#include "comms/views/CommsRowList.h"

#include "design/RBAccessible.h"
#include "design/RBRowSelection.h"
#include "design/RBListKeys.h"
#include "design/RBRowSync.h"

#include <QtGui/QResizeEvent>
#include <QtWidgets/QScrollBar>

namespace {

constexpr int TagRole = Qt::UserRole + 1;

} // namespace

CommsRowList::CommsRowList(QWidget *parent) : QListWidget(parent)
{
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RBAccessible::setWidgetRows(this);
    RBRowSelection::follow(this); // the chosen row's texts stay readable on the selection
    RBListKeys::farKeys(this); // Home and the page keys past the sections' titles
    RBRowSync::followWidth(this); // rows put in by addRow() too
    connect(this, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *current) {
        if (m_syncing || !current)
            return;
        const QString chosen = tag(current);
        if (!chosen.isEmpty())
            emit tagChosen(chosen);
    });
}

QListWidgetItem *CommsRowList::addRow(QWidget *widget, bool selectable, const QString &tag)
{
    auto *item = new QListWidgetItem(this);
    if (!selectable)
        item->setFlags(Qt::ItemIsEnabled);
    item->setData(TagRole, tag);
    place(item, widget);
    return item;
}

void CommsRowList::replaceRow(QListWidgetItem *row, QWidget *widget)
{
    m_syncing = true;
    removeItemWidget(row);
    place(row, widget);
    m_syncing = false;
}

void CommsRowList::place(QListWidgetItem *row, QWidget *widget)
{
    fit(row, widget);
    setItemWidget(row, widget);
}

void CommsRowList::fit(QListWidgetItem *row, QWidget *widget)
{
    const QMargins own = widget->contentsMargins();
    widget->setContentsMargins(own.left() + 8, own.top(), own.right() + 8, own.bottom());
    // A list not on screen yet has no width of its own: the rows it gets now are measured once,
    // at the width it is shown with (its resize when shown, or fitRows when it shows at the
    // width it had).
    // A row goes in with a size of its own: the list shows its widget as it takes it, and a
    // widget shown without one (the list's viewport has no layout to place it) is first given
    // its size hint and laid out at it, before the list puts it at its row's size.
    if (!isVisible()) {
        m_unfitted = true;
        widget->resize(viewport()->width(), 1);
        return;
    }
    const int width = viewport()->width();
    const int height = widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
    // As wide as the view, whatever its width later (a hint of this width would hold every
    // row at it when the view narrows, its scroll bar coming in).
    row->setSizeHint(QSize(0, height));
    widget->resize(width, height);
}

int CommsRowList::syncRows(const QList<Row> &rows)
{
    m_scroll = verticalScrollBar()->value();
    m_syncing = true;
    // The item of the row being made: the sync sets a row's item up just before its widget.
    QListWidgetItem *making = nullptr;
    QList<RBRowSync::Row> wanted;
    wanted.reserve(rows.size());
    for (const Row &row : rows) {
        const QString key = row.key.isEmpty() ? row.tag : row.key;
        const QString content = (row.selectable ? QStringLiteral("1") : QStringLiteral("0")) + row.tag + QChar(0x1f) + row.content;
        wanted.append({key, content,
                       [this, &making, make = row.make] {
                           QWidget *widget = make();
                           fit(making, widget);
                           return widget;
                       },
                       [&making, selectable = row.selectable, tag = row.tag](QListWidgetItem *item) {
                           if (!selectable)
                               item->setFlags(Qt::ItemIsEnabled);
                           item->setData(TagRole, tag);
                           making = item;
                       }});
    }
    // A row is measured once, by fit() as it is made: on screen at the list's width (the hint
    // below hands that size on), off screen not at all until the list shows at its width. The
    // sync's own measure of a row made off screen was at a width the list does not show with.
    RBRowSync::Options options;
    options.hint = [](QWidget *widget, int) { return widget->size(); };
    const RBRowSync::Result result = RBRowSync::sync(this, wanted, options);
    m_syncing = false;
    return result.made;
}

QListWidgetItem *CommsRowList::row(const QString &wanted) const
{
    if (wanted.isEmpty())
        return nullptr;
    for (int i = 0; i < count(); ++i)
        if (tag(item(i)) == wanted)
            return item(i);
    return nullptr;
}

QString CommsRowList::tag(const QListWidgetItem *item) const
{
    return item ? item->data(TagRole).toString() : QString();
}

void CommsRowList::clearRows()
{
    m_scroll = verticalScrollBar()->value();
    m_syncing = true;
    clear();
    m_syncing = false;
}

void CommsRowList::finishRows()
{
    verticalScrollBar()->setValue(m_scroll);
}

void CommsRowList::showSelection(const std::optional<QString> &wanted)
{
    m_syncing = true;
    QListWidgetItem *chosen = wanted ? row(*wanted) : nullptr;
    setCurrentItem(chosen);
    if (!chosen)
        clearSelection();
    m_syncing = false;
}

void CommsRowList::resizeEvent(QResizeEvent *event)
{
    QListWidget::resizeEvent(event);
    if (isVisible())
        fitRows();
    else
        m_unfitted = true; // measured when shown, at the width it is shown with
}

void CommsRowList::showEvent(QShowEvent *event)
{
    // Before the rows are painted: the list's first paint finds them as high as they need.
    if (m_unfitted)
        fitRows();
    QListWidget::showEvent(event);
}

void CommsRowList::fitRows()
{
    m_unfitted = false;
    const int width = viewport()->width();
    for (int i = 0; i < count(); ++i) {
        QWidget *widget = itemWidget(item(i));
        if (!widget)
            continue;
        const int height = widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
        if (item(i)->sizeHint() != QSize(0, height))
            item(i)->setSizeHint(QSize(0, height));
    }
}
