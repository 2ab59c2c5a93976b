#pragma once

#include <QtWidgets/QLabel>

#include <limits>
#include <memory>
#include <optional>

class QTextLayout;
class QPainter;
class QPen;

// Plain text that wraps onto more lines only when its space is short. Its natural size is
// the text on one line (a plain wrapping label would guess a narrow block), so flow layouts
// and centred stacks give it the width it needs before they wrap it.
//
// A QLabel shapes its text anew for every measure and every paint (and a selectable one lays
// a whole text document out, twice per measure). This label keeps one text layout and what it
// learnt from it: the text unwrapped (which answers every width with room to spare), the lines
// it was last broken into (which a paint draws as they are when they suit its width) and its
// measures. It answers with the same numbers, and paints the same pixels, as QLabel; the few
// set-ups it does not reproduce (rich text, frames, right-to-left text, mnemonics...) are left
// to QLabel.
class RBWrapLabel : public QLabel
{
    Q_OBJECT
public:
    explicit RBWrapLabel(const QString &text = {}, QWidget *parent = nullptr);
    ~RBWrapLabel() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOutAgainIfCut();

    // What the measures depend on: they are kept while it stays the same.
    struct Inputs {
        QString text;
        QFont font;
        QMargins margins;
        int margin = 0;
        int indent = 0;
        int frameWidth = 0;
        QSize minimumSize;
        int maximumWidth = 0;
        Qt::Alignment alignment;
        bool wordWrap = false;
        Qt::TextFormat format = Qt::PlainText;
        Qt::TextInteractionFlags flags;
        bool operator==(const Inputs &) const = default;
    };
    // How the text is broken into lines and the lines stacked: as QPainter::drawText does
    // (with tabs expanded, or read as spaces where QLabel's text is right-aligned or, when
    // painted, not left-aligned), or as the text document of a selectable label does.
    enum class Breaking { Tabs, TabsAsSpaces, Document };
    struct Block {
        qreal width = 0;
        qreal height = 0;
    };

    Inputs inputs() const;
    void forgetStaleMeasures() const;
    void forgetLayout();
    bool measuresItself() const;
    bool selectable() const;
    int visualAlignment() const;
    Breaking measureBreaking() const;
    QTextLayout &layout(Breaking breaking) const;
    // What a breaking is for: a measure, lines to read in the layout, or lines to draw.
    enum class Use { Measure, Read, Draw };
    Block stackLines(Breaking breaking, qreal lineWidth, qreal fill, Use use) const;
    // What labels showing the same text in the same font and breaking have learnt of it, kept
    // for the run (see the .cpp); null when nothing is known and `make` is false.
    struct Known;
    Known *known(Breaking breaking, bool make) const;
    std::unique_ptr<QTextLayout> makeLayout(Breaking breaking) const;
    QSize sizeForWidth(int width) const;
    int longestLine() const;
    int longestLineMeasured() const;
    bool paintsItself() const;
    QRect textBox() const;
    void paintAsPlainText(QPainter &painter, const QPen &pen) const;
    void paintAsDocument(QPainter &painter, const QColor &colour) const;

    mutable std::optional<Inputs> m_measured;
    mutable std::optional<QSize> m_sizeHint;
    mutable std::optional<QSize> m_minimumSizeHint;
    static constexpr int noWidth = std::numeric_limits<int>::min();
    mutable int m_heights[4][2] = {{noWidth, 0}, {noWidth, 0}, {noWidth, 0}, {noWidth, 0}}; // width, height
    mutable int m_nextHeight = 0;

    mutable std::unique_ptr<QTextLayout> m_layout;
    mutable QString m_layoutText;
    mutable QFont m_layoutFont;
    mutable Breaking m_layoutBreaking = Breaking::Tabs;
    // The lines now in the layout.
    struct Lines {
        qreal lineWidth = 0;
        qreal fill = 0;
        bool complete = false; // no line was left out for the fill
        bool unwrapped = false; // one line for each paragraph
        Block block;
    };
    mutable std::optional<Lines> m_lines;
    // The text on one line for each paragraph, and the line width from which it breaks so.
    struct Roomy {
        qreal from = 0;
        Block block;
    };
    mutable std::optional<Roomy> m_roomy;
    // The longest line, as QFontMetrics::horizontalAdvance measures it.
    mutable std::optional<int> m_longest;
    // A second layout pass is asked for (and not yet run).
    bool m_layingOutAgain = false;
};
