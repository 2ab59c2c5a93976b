/*
 * Makes the small widgets and fonts that panes are put together from, and empties or refills the
 * containers they sit in. iconButton(), scrollList() and hold() return widgets without a parent,
 * so the caller owns each one until a layout or parent takes it.
 */
#include "admin/views/AdminUi.h"

#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBDivider.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace AdminUi {

void clear(QLayout *layout)
{
    // takeAt(0) takes the item out and moves the rest up, so the loop ends once the layout is
    // empty.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget())
            delete widget;
        else if (QLayout *inner = item->layout())
            clear(inner);
        // A nested layout is its own item, so this deletes it as well, after clear() has emptied
        // it. A spacer has nothing else to delete.
        delete item;
    }
}

QLabel *text(const QString &value, const QFont &font, bool secondary, bool wrap)
{
    QLabel *label = RBWidgets::textLabel(value, wrap);
    label->setFont(font);
    if (secondary)
        RBWidgets::setForeground(label, RB::secondaryLabel());
    // A line gives way to its neighbours when space runs short instead of pushing them out.
    if (!wrap)
        label->setMinimumWidth(1);
    return label;
}

QString breakable(const QString &address)
{
    // 24 characters still pass unchanged. A longer result can hold extra characters, so it is for
    // display, not for comparing or sending.
    if (address.size() <= 24)
        return address;
    QString out;
    out.reserve(address.size() + 8);
    for (const QChar c : address) {
        out += c;
        if (c == u'@' || c == u'.')
            out += QChar(0x200B); // a zero-width space: a place to break, nothing shown
    }
    return out;
}

void syncRows(QListWidget *list, const QList<RBRowSync::Row> &rows)
{
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RBRowSync::Options options;
    options.hint = [](QWidget *row, int width) { return QSize(width, row->sizeHint().height()); };
    RBRowSync::sync(list, rows, options);
}

QLabel *natural(QLabel *label)
{
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // To Qt, 0 means no explicit minimum. The 1 that text() sets would still let a layout squeeze
    // the label despite its fixed policy.
    label->setMinimumWidth(0);
    return label;
}

QToolButton *iconButton(const QString &symbol, const QString &tooltip, std::function<void()> action)
{
    auto *button = new QToolButton;
    button->setAutoRaise(true);
    button->setIcon(RBSymbol::icon(symbol));
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    QObject::connect(button, &QToolButton::clicked, button, [action] { action(); });
    return button;
}

QWidget *divider()
{
    return new RBDivider;
}

QWidget *scrollList(QVBoxLayout *&rows, int spacing)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *outer = new QVBoxLayout(content);
    rows = new QVBoxLayout;
    rows->setSpacing(spacing);
    outer->addLayout(rows);
    // The stretch stands outside `rows`, so it stays in place when a caller empties that column.
    outer->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

QWidget *hold(QLayout *layout)
{
    auto *widget = new QWidget;
    layout->setContentsMargins(0, 0, 0, 0);
    widget->setLayout(layout);
    return widget;
}

QFont small(bool monospaced, QFont::Weight weight)
{
    return Fs::weighted(monospaced ? Fs::monospaced(Fs::scaled(10)) : Fs::system(Fs::scaled(10)), weight);
}

} // namespace AdminUi
