#include "plan/views/PlanLineLabel.h"

#include <QtCore/QHash>

namespace {

// What QLabel's measure of a line of plain text follows.
struct LineKey {
    QFont font;
    QString text;
    QSize minimum;
    QSize maximum;
    QMargins contents;
    int margin;
    int indent;
    int frame;
    int alignment;
    bool rightToLeft;
    bool operator==(const LineKey &other) const
    {
        return text == other.text && minimum == other.minimum && maximum == other.maximum && contents == other.contents
               && margin == other.margin && indent == other.indent && frame == other.frame
               && alignment == other.alignment && rightToLeft == other.rightToLeft && font == other.font;
    }
};

size_t qHash(const LineKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.font, key.text, key.minimum.width(), key.minimum.height(), key.maximum.width(),
                      key.margin, key.indent, key.alignment);
}

} // namespace

PlanLineLabel::PlanLineLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setWordWrap(false);
    setTextInteractionFlags(Qt::NoTextInteraction);
}

PlanLineLabel::Sizes PlanLineLabel::sizes() const
{
    ensurePolished(); // as QLabel measures: in the font and margins the style gives
    if (wordWrap() || textFormat() != Qt::PlainText)
        return {QLabel::sizeHint(), QLabel::minimumSizeHint()}; // set otherwise since: as QLabel
    // A few thousand lines at most: the places and states of the tours visited.
    static QHash<LineKey, Sizes> measured;
    LineKey key{font(),   text(),   minimumSize(), maximumSize(),    contentsMargins(),
                margin(), indent(), frameWidth(),  int(alignment()), layoutDirection() == Qt::RightToLeft};
    if (const auto known = measured.constFind(key); known != measured.constEnd())
        return *known;
    if (measured.size() >= 4000)
        measured.clear();
    const Sizes made{QLabel::sizeHint(), QLabel::minimumSizeHint()};
    if (!m_measured) {
        m_measured = true;
        measured.insert(std::move(key), made);
    }
    return made;
}

QSize PlanLineLabel::sizeHint() const
{
    return sizes().hint;
}

QSize PlanLineLabel::minimumSizeHint() const
{
    return sizes().minimum;
}
