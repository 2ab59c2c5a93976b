#include "design/RBLineLabel.h"

#include "design/RBTextLine.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

RBLineLabel::RBLineLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setTextInteractionFlags(Qt::NoTextInteraction);
    // Its margins are asked for at every measure; a child of a desktop window is in no safe
    // area of the screen, and Qt would walk up to the window to find none.
    setAttribute(Qt::WA_ContentsMarginsRespectsSafeArea, false);
}

bool RBLineLabel::measuresItself() const
{
    if (textFormat() != Qt::PlainText || wordWrap() || frameWidth() != 0 || buddy() != nullptr
        || textInteractionFlags() != Qt::NoTextInteraction || (alignment() & Qt::AlignJustify)
        || layoutDirection() != Qt::LeftToRight)
        return false;
    const QString &t = text();
    if (t.isEmpty() || t.isRightToLeft() || !RBTextLine::isOneLine(t))
        return false;
    const QFont f = font();
    if (f.underline() || f.strikeOut() || f.overline())
        return false;
    return !style()->inherits("QStyleSheetStyle");
}

// QLabel's measure of one line: the text's bounding box, with the margin on every side and the
// indent beside the edge the text is aligned to, in the contents margins.
QSize RBLineLabel::measured() const
{
    const int align = QStyle::visualAlignment(Qt::LeftToRight, alignment());
    int hextra = 2 * margin();
    int vextra = hextra;
    if (const int m = indent(); m > 0) {
        if (align & (Qt::AlignLeft | Qt::AlignRight))
            hextra += m;
        if (align & (Qt::AlignTop | Qt::AlignBottom))
            vextra += m;
    }
    const QMargins cm = contentsMargins();
    const QSize box = RBTextLine::boundingSize(font(), text());
    return QSize(box.width() + hextra + cm.left() + cm.right(), box.height() + vextra + cm.top() + cm.bottom())
        .expandedTo(minimumSize());
}

QSize RBLineLabel::sizeHint() const
{
    if (!measuresItself())
        return QLabel::sizeHint();
    ensurePolished();
    return measured();
}

QSize RBLineLabel::minimumSizeHint() const
{
    if (!measuresItself())
        return QLabel::minimumSizeHint();
    // A text that never wraps needs all of its line.
    ensurePolished();
    return measured();
}

int RBLineLabel::heightForWidth(int width) const
{
    if (!measuresItself())
        return QLabel::heightForWidth(width);
    return measured().height();
}

QRect RBLineLabel::textBoxOf(const QLabel &label)
{
    const int align = QStyle::visualAlignment(Qt::LeftToRight, label.alignment());
    const int margin = label.margin();
    QRect r = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    if (const int m = label.indent(); m > 0) {
        if (align & Qt::AlignLeft)
            r.setLeft(r.left() + m);
        if (align & Qt::AlignRight)
            r.setRight(r.right() - m);
        if (align & Qt::AlignTop)
            r.setTop(r.top() + m);
        if (align & Qt::AlignBottom)
            r.setBottom(r.bottom() - m);
    }
    return r;
}

void RBLineLabel::paintEvent(QPaintEvent *event)
{
    // The style may etch or dither a disabled label's text.
    if (!measuresItself() || !isEnabled()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
    RBTextLine::draw(painter, textBoxOf(*this), text(), Qt::Alignment(QStyle::visualAlignment(Qt::LeftToRight, alignment())));
}
