/*
 * Arranges checkboxes in as many equal columns as the width allows and keeps their ticks in step
 * with a list of keys. New items go through rebuild(), which replaces the boxes and then runs
 * relayout() and refresh(); a new selection needs only refresh(), a resize only relayout().
 * m_boxes and m_items share their indexes, which box() and refresh() rely on.
 */
#include "design/FlowChecks.h"

#include "design/RBBox.h"
#include "design/RBText.h"
#include "design/AppLook.h"
#include "design/Fs.h"

#include <QtGui/QResizeEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>

FlowChecks::FlowChecks(QWidget *parent) : FlowChecks({}, {}, parent) {}

FlowChecks::FlowChecks(const QList<AudienceOption> &items, const QStringList &selection, QWidget *parent)
    : QWidget(parent), m_selection(selection)
{
    m_grid = RBBox::grid(this, 8, 4);
    m_grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(&AppLook::shared(), &AppLook::changed, this, [this] {
        for (QCheckBox *box : std::as_const(m_boxes))
            box->setFont(Fs::body());
    });
    setItems(items);
}

QStringList FlowChecks::toggled(QStringList selection, const QString &key, bool checked)
{
    if (checked) {
        if (!selection.contains(key))
            selection.append(key);
    } else {
        selection.removeAll(key);
    }
    return selection;
}

void FlowChecks::setItems(const QList<AudienceOption> &items)
{
    m_items = items;
    rebuild();
}

void FlowChecks::setSelection(const QStringList &selection)
{
    m_selection = selection;
    refresh();
}

QCheckBox *FlowChecks::box(const QString &id) const
{
    for (qsizetype i = 0; i < m_items.size(); ++i)
        if (m_items.at(i).id == id)
            return m_boxes.at(i);
    return nullptr;
}

void FlowChecks::rebuild()
{
    qDeleteAll(m_boxes);
    m_boxes.clear();
    for (const AudienceOption &item : std::as_const(m_items)) {
        auto *box = new QCheckBox(RBText::literal(item.name), this);
        box->setObjectName(QStringLiteral("audience-") + item.id);
        box->setFont(Fs::body());
        const QString key = item.key;
        // setChecked() does not emit clicked, so refresh() can set ticks without reporting a
        // change. The refresh() here also updates any other box that has the same key.
        connect(box, &QCheckBox::clicked, this, [this, key](bool checked) {
            m_selection = toggled(m_selection, key, checked);
            refresh();
            emit selectionChanged(m_selection);
        });
        m_boxes.append(box);
    }
    // Zero never equals a computed column count, so relayout() places the new boxes even at an
    // unchanged width.
    m_columns = 0;
    relayout();
    refresh();
}

void FlowChecks::relayout()
{
    const int width = qMax(this->width(), minimumColumnWidth);
    // A width of 400 gives 400 / 130 = 3 columns; the gaps between them are not counted.
    const int columns = qMax(1, width / minimumColumnWidth);
    if (columns == m_columns)
        return;
    m_columns = columns;
    for (QCheckBox *box : std::as_const(m_boxes))
        m_grid->removeWidget(box);
    // columnCount() of a QGridLayout does not shrink, so columns left from a wider arrangement
    // would keep their stretch and take up room.
    for (int c = 0; c < m_grid->columnCount(); ++c)
        m_grid->setColumnStretch(c, 0);
    // With 3 columns, the box at index 4 lands in row 1, column 1.
    for (qsizetype i = 0; i < m_boxes.size(); ++i)
        m_grid->addWidget(m_boxes.at(i), int(i / columns), int(i % columns), Qt::AlignLeft);
    for (int c = 0; c < columns; ++c) {
        m_grid->setColumnMinimumWidth(c, 0);
        m_grid->setColumnStretch(c, 1);
    }
}

void FlowChecks::refresh()
{
    for (qsizetype i = 0; i < m_items.size(); ++i)
        m_boxes.at(i)->setChecked(m_selection.contains(m_items.at(i).key));
}

void FlowChecks::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}
