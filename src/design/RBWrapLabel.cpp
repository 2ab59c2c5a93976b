#include "design/RBWrapLabel.h"

RBWrapLabel::RBWrapLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setWordWrap(true);
    setTextInteractionFlags(Qt::NoTextInteraction);
}

QSize RBWrapLabel::sizeHint() const
{
    const QMargins m = contentsMargins();
    int lineWidth = 0;
    for (const QString &line : text().split(QLatin1Char('\n')))
        lineWidth = std::max(lineWidth, fontMetrics().horizontalAdvance(line));
    const int w = std::min(maximumWidth(), lineWidth + m.left() + m.right() + 2 * margin() + 1);
    return QSize(w, heightForWidth(w));
}
