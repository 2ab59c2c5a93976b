/*
 * Builds the tray panel's rows from child labels and symbols and paints the rounded background
 * behind them. The contents are put together once, in the constructors; after that a clickable row
 * changes only its hover flag, which the enter and leave events set and its paintEvent reads. An
 * event row has no hover state: its background depends on the highlight given at construction.
 */
#include "design/CommsLook.h"
#include "comms/views/CommsMenuRow.h"
#include "design/CommsLook.h"

#include "design/CommsLook.h"
#include "core/L10n.h"
#include "design/CommsLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBPill.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

CommsMenuRow::CommsMenuRow(const QString &title, const QString &icon, bool disabled, std::function<void()> action,
                           QWidget *trailing, QWidget *parent)
    : QAbstractButton(parent), m_title(title)
{
    // The button's own text is not painted, since paintEvent draws only a background; the label
    // below shows the title. Set here, the text still gives the button a name for assistive tools.
    setText(title);
    setEnabled(!disabled);
    setCursor(Qt::PointingHandCursor);
    auto *row = RBBox::row(this, 8, {8, 5, 8, 5});
    auto *symbol = new RBSymbolView(icon, this);
    symbol->setColor(RB::secondaryLabel());
    symbol->setFrameWidth(Fs::scaled(13 * 1.4, 21));
    row->addWidget(symbol);
    auto *label = RBWidgets::textLabel(title, false, this);
    CommsLook::font(label, &Fs::body);
    row->addWidget(label);
    row->addStretch(1);
    row->addSpacing(8);
    if (trailing) {
        // The row takes ownership, and as its child the trailing widget is covered by the loop
        // below.
        trailing->setParent(this);
        row->addWidget(trailing);
    }
    // Clicks and hovering must reach the button, not the label or symbol on top of it. The search
    // is recursive and covers only children that exist by now, so it has to follow the last widget
    // added; a control inside the trailing widget gets no mouse input either.
    for (QWidget *child : findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (disabled)
        RBWidgets::setOpacity(this, 0.45);
    // Calling an empty std::function throws, so a row without an action is left unconnected.
    if (action)
        connect(this, &QAbstractButton::clicked, this, [action] { action(); });
}

QSize CommsMenuRow::sizeHint() const
{
    return layout()->sizeHint();
}

void CommsMenuRow::enterEvent(QEnterEvent *event)
{
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void CommsMenuRow::leaveEvent(QEvent *event)
{
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void CommsMenuRow::paintEvent(QPaintEvent *)
{
    // The hover flag alone is not enough: a disabled row must stay plain under the pointer.
    if (!m_hover || !isEnabled())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 5, 5);
    p.fillPath(path, QColor(RB::neutralSoft()));
}

CommsMenuEventRow::CommsMenuEventRow(const QString &time, const QString &name, bool tbc, const QString &caption,
                                     bool highlight, QWidget *parent)
    : QWidget(parent), m_caption(caption), m_highlight(highlight)
{
    auto *row = RBBox::row(this, 10, {8, 6, 8, 6});
    // An item without a time shows a dash, and the minimum width below keeps the names of
    // successive rows in line.
    auto *timeLabel = RBWidgets::textLabel(time.isEmpty() ? QStringLiteral("–") : time, false, this);
    CommsLook::font(timeLabel, &Fs::time);
    timeLabel->setMinimumWidth(Fs::scaled(13 * 3.6, 54));
    row->addWidget(timeLabel, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(1);
    auto *nameLine = new QHBoxLayout;
    nameLine->setSpacing(6);
    auto *nameLabel = RBWidgets::textLabel(name, false, this);
    nameLabel->setFont(Fs::system(Fs::scaled(13), QFont::Medium));
    nameLabel->setToolTip(name);
    nameLine->addWidget(nameLabel);
    if (tbc)
        nameLine->addWidget(new RBPill(L10n::t("TBC"), RBTone::Warning, QString(), RBPill::Style::Soft, this));
    nameLine->addStretch(1);
    column->addLayout(nameLine);
    auto *captionLabel = RBWidgets::textLabel(caption, false, this);
    captionLabel->setFont(Fs::system(Fs::scaled(10), highlight ? QFont::DemiBold : QFont::Normal));
    RBWidgets::setForeground(captionLabel, highlight ? QColor(RB::accent()) : QColor(RB::secondaryLabel()));
    column->addWidget(captionLabel);
    row->addLayout(column, 1);
}

void CommsMenuEventRow::paintEvent(QPaintEvent *)
{
    if (!m_highlight)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 8, 8);
    p.fillPath(path, QColor(RB::accentSoft()));
}
