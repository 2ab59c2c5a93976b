#pragma once

#include <QtWidgets/QLabel>

#include <limits>
#include <optional>

// Plain text that wraps onto more lines only when its space is short. Its natural size is
// the text on one line (a plain wrapping label would guess a narrow block), so flow layouts
// and centred stacks give it the width it needs before they wrap it.
class RBWrapLabel : public QLabel
{
    Q_OBJECT
public:
    explicit RBWrapLabel(const QString &text = {}, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    int heightForWidth(int width) const override;

private:
    // Measuring wrapped text lays it out anew each time, and the layouts of a page ask for the
    // same measures many times while it is built: they are kept while what they depend on
    // stays the same.
    struct Inputs {
        QString text;
        QFont font;
        QMargins margins;
        int margin = 0;
        int indent = 0;
        int maximumWidth = 0;
        Qt::Alignment alignment;
        Qt::TextInteractionFlags flags;
        bool operator==(const Inputs &) const = default;
    };
    Inputs inputs() const;
    void forgetStaleMeasures() const;

    mutable std::optional<Inputs> m_measured;
    mutable std::optional<QSize> m_sizeHint;
    static constexpr int noWidth = std::numeric_limits<int>::min();
    mutable int m_heights[4][2] = {{noWidth, 0}, {noWidth, 0}, {noWidth, 0}, {noWidth, 0}}; // width, height
    mutable int m_nextHeight = 0;
};
