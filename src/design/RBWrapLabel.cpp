#include "design/RBWrapLabel.h"

RBWrapLabel::RBWrapLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setWordWrap(true);
    setTextInteractionFlags(Qt::NoTextInteraction);
}

RBWrapLabel::Inputs RBWrapLabel::inputs() const
{
    return Inputs{text(), font(), contentsMargins(), margin(), indent(), maximumWidth(), alignment(),
                  textInteractionFlags()};
}

void RBWrapLabel::forgetStaleMeasures() const
{
    Inputs now = inputs();
    if (m_measured && *m_measured == now)
        return;
    m_measured = std::move(now);
    m_sizeHint.reset();
    for (auto &entry : m_heights)
        entry[0] = noWidth;
}

QSize RBWrapLabel::sizeHint() const
{
    forgetStaleMeasures();
    if (m_sizeHint)
        return *m_sizeHint;
    const QMargins m = contentsMargins();
    int lineWidth = 0;
    for (const QString &line : text().split(QLatin1Char('\n')))
        lineWidth = std::max(lineWidth, fontMetrics().horizontalAdvance(line));
    const int w = std::min(maximumWidth(), lineWidth + m.left() + m.right() + 2 * margin() + 1);
    m_sizeHint = QSize(w, heightForWidth(w));
    return *m_sizeHint;
}

int RBWrapLabel::heightForWidth(int width) const
{
    forgetStaleMeasures();
    for (const auto &entry : m_heights) {
        if (entry[0] == width)
            return entry[1];
    }
    const int height = QLabel::heightForWidth(width);
    m_heights[m_nextHeight][0] = width;
    m_heights[m_nextHeight][1] = height;
    m_nextHeight = (m_nextHeight + 1) % 4;
    return height;
}
