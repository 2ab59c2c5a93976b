#include "design/RBWrapLabel.h"

#include "design/RBLineLabel.h"
#include "design/RBShownCache.h"
#include "design/RBTextLine.h"

#include <QtCore/QEvent>
#include <QtCore/QVarLengthArray>
#include <QtWidgets/QLayout>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

#include <cmath>

namespace {

// QLabel measures a wrapping label at width -1 and at this "unbounded" width as well.
constexpr int unbounded = QWIDGETSIZE_MAX;
// The line width QPainter::drawText gives text that does not wrap.
constexpr qreal unwrapped = 0x01000000;
// Room beyond its longest line in which no glyph's overhang can make a text wrap.
constexpr qreal roomToSpare = 64;
// The height of the box QLabel measures plain text in.
constexpr int measureBoxHeight = 2000;

} // namespace

RBWrapLabel::RBWrapLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setWordWrap(true);
    setTextInteractionFlags(Qt::NoTextInteraction);
    // Its margins are asked for at every measure; a child of a desktop window is in no safe
    // area of the screen, and Qt would walk up to the window to find none.
    setAttribute(Qt::WA_ContentsMarginsRespectsSafeArea, false);
}

RBWrapLabel::~RBWrapLabel() = default;

RBWrapLabel::Inputs RBWrapLabel::inputs() const
{
    return Inputs{text(),      font(),         contentsMargins(), margin(),   indent(),
                  frameWidth(), minimumSize(), maximumWidth(),    alignment(), wordWrap(),
                  textFormat(), textInteractionFlags()};
}

void RBWrapLabel::forgetStaleMeasures() const
{
    Inputs now = inputs();
    if (m_measured && *m_measured == now)
        return;
    m_measured = std::move(now);
    m_sizeHint.reset();
    m_minimumSizeHint.reset();
    for (auto &entry : m_heights)
        entry[0] = noWidth;
}

void RBWrapLabel::forgetLayout()
{
    m_layout.reset();
    m_measured.reset();
}

void RBWrapLabel::changeEvent(QEvent *event)
{
    // A new application font or style may give the same font other glyphs.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange
        || event->type() == QEvent::StyleChange)
        forgetLayout();
    QLabel::changeEvent(event);
}

void RBWrapLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    layOutAgainIfCut();
}

// A form layout keeps the row heights of one width for another: asked for its height at two
// widths (the width it is given and its natural one), it arranges its rows at the first with
// the heights of the second, where this text fits on fewer lines, and cuts it at its foot.
// Laid out afresh, it measures again; a text that still gets less than its lines (in a space
// too small for it) asks once for each resize.
void RBWrapLabel::layOutAgainIfCut()
{
    if (m_layingOutAgain || !wordWrap() || !parentWidget() || !parentWidget()->layout())
        return;
    if (height() >= heightForWidth(width()))
        return;
    m_layingOutAgain = true;
    QMetaObject::invokeMethod(this, [this] {
        m_layingOutAgain = false;
        QWidget *parent = parentWidget();
        if (parent && parent->layout() && height() < heightForWidth(width()))
            parent->layout()->invalidate();
    }, Qt::QueuedConnection);
}

bool RBWrapLabel::selectable() const
{
    // With these flags QLabel measures and paints through a text document.
    return textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable);
}

int RBWrapLabel::visualAlignment() const
{
    return QStyle::visualAlignment(Qt::LeftToRight, alignment());
}

// How QLabel breaks the text when it measures it. It measures without centring, so centred
// text keeps its tabs here (not when painted).
RBWrapLabel::Breaking RBWrapLabel::measureBreaking() const
{
    if (selectable())
        return Breaking::Document;
    return (visualAlignment() & Qt::AlignRight) ? Breaking::TabsAsSpaces : Breaking::Tabs;
}

// The set-ups whose measures the kept layout reproduces exactly; QLabel measures the others.
bool RBWrapLabel::measuresItself() const
{
    if (textFormat() != Qt::PlainText || !wordWrap() || frameWidth() != 0 || buddy() != nullptr
        || (alignment() & Qt::AlignJustify))
        return false;
    // An empty label may not count as a text label at all (QLabel cannot tell us), and measuring
    // nothing costs QLabel little.
    const QString &t = text();
    if (t.isEmpty() || t.isRightToLeft())
        return false;
    // Carriage returns, paragraph separators and length variants are read differently by
    // the text document and by plain painting; such texts are rare enough to leave to QLabel.
    // A text document also sets tabs its own way.
    const bool document = selectable();
    for (const QChar c : t) {
        if (c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0x9c) || (document && c == u'\t'))
            return false;
    }
    return true;
}

QTextLayout &RBWrapLabel::layout(Breaking breaking) const
{
    const QString &t = text();
    // Without tabs both plain breakings are one: measuring and painting then share the layout.
    if (breaking == Breaking::TabsAsSpaces && !t.contains(u'\t'))
        breaking = Breaking::Tabs;
    const QFont f = font();
    if (m_layout && m_layoutBreaking == breaking && m_layoutText == t && m_layoutFont == f)
        return *m_layout;
    m_layout = makeLayout(breaking);
    m_layoutText = t;
    m_layoutFont = f;
    m_layoutBreaking = breaking;
    m_lines.reset();
    m_roomy.reset();
    m_longest.reset();
    return *m_layout;
}

std::unique_ptr<QTextLayout> RBWrapLabel::makeLayout(Breaking breaking) const
{
    QString prepared = text();
    for (QChar &c : prepared) {
        if (c == u'\n')
            c = QChar::LineSeparator;
        else if (c == u'\t' && breaking == Breaking::TabsAsSpaces)
            c = u' ';
    }
    const QFont f = font();
    auto l = std::make_unique<QTextLayout>(prepared, f);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(Qt::LeftToRight);
    // Plain painting puts tab stops eight "x" apart; a text document keeps its own default.
    if (breaking == Breaking::Tabs)
        option.setTabStopDistance(qRound(QFontMetricsF(f).horizontalAdvance(u'x') * 8));
    l->setTextOption(option);
    // Keeps the lines drawable after endLayout().
    l->setCacheEnabled(true);
    return l;
}

// A screen made again makes its labels again, with the same texts in the same fonts, and each
// new label would shape its text anew to measure it. What one label learns is kept for every
// label: its longest line, the width from which the text stays on one line for each paragraph,
// and the blocks it stacked at other widths (as measures stack them, without a fill). Labels
// then measure without shaping, and paint a single line from the line shaped once for the run.
struct RBWrapLabel::Known {
    std::optional<int> longest;
    std::optional<Roomy> roomy;
    QVarLengthArray<std::pair<qreal, Block>, 4> blocks;
    int nextBlock = 0;

    void learn(qreal lineWidth, const Block &block)
    {
        for (const auto &entry : blocks) {
            if (entry.first == lineWidth)
                return;
        }
        if (blocks.size() < 4) {
            blocks.append({lineWidth, block});
        } else {
            blocks[nextBlock] = {lineWidth, block};
            nextBlock = (nextBlock + 1) % 4;
        }
    }
    void learnRoomy(const Roomy &found)
    {
        if (!roomy || found.from < roomy->from)
            roomy = found;
    }
};

RBWrapLabel::Known *RBWrapLabel::known(Breaking breaking, bool make) const
{
    // Texts kept; some hundred bytes each.
    static RBShownCache<QString, Known> kept(4000);
    const QString &t = text();
    if (breaking == Breaking::TabsAsSpaces && !t.contains(u'\t'))
        breaking = Breaking::Tabs;
    QString key = RBTextLine::fontKey(font());
    key += QChar(0x1f);
    key += QChar(u'0' + int(breaking));
    key += t;
    if (Known *found = kept.object(key))
        return found;
    if (!make)
        return nullptr;
    return kept.insert(key, 1); // a cost of one always fits
}

// Breaks the text into lines of `lineWidth` and stacks them; stops adding lines once the block
// is `fill` high. Plain painting starts each line on a whole pixel after the font's leading;
// a text document stacks whole-pixel line heights.
//
// QTextLayout shapes the text again each time it is broken into lines, so a breaking is done
// only when it is new. The lines in the layout answer again for their width, and lines that
// hold the text unwrapped answer for every width from which the text is known to stay so (a
// paint then draws them as they are: plain lines are drawn the same whatever their width).
// A measure at a narrower width leaves such lines in place and breaks a copy of the layout.
RBWrapLabel::Block RBWrapLabel::stackLines(Breaking breaking, qreal lineWidth, qreal fill, Use use) const
{
    // Measures stack without a fill.
    const bool measure = use == Use::Measure && std::isinf(fill) && !text().isEmpty();
    // (Valid until the next text is kept: nothing below keeps one.)
    Known *k = measure ? known(breaking, false) : nullptr;
    if (k) {
        if (k->roomy && lineWidth >= k->roomy->from)
            return k->roomy->block;
        for (const auto &[width, block] : k->blocks) {
            if (width == lineWidth)
                return block;
        }
    }
    QTextLayout &kept = layout(breaking);
    breaking = m_layoutBreaking;
    const QFontMetricsF fm(font());
    if (breaking != Breaking::Document && text().isEmpty())
        return {0, fm.height()};
    const bool roomy = m_roomy && lineWidth >= m_roomy->from && m_roomy->block.height < fill;
    if (use == Use::Measure && roomy)
        return m_roomy->block;
    if (m_lines) {
        // The same lines if the fill then stopped them where it would stop them now.
        const bool same = m_lines->lineWidth == lineWidth
            && (m_lines->complete ? m_lines->block.height < fill : m_lines->fill == fill);
        // A document aligns its lines within their width.
        const bool alike = roomy && m_lines->unwrapped && (use != Use::Draw || breaking != Breaking::Document);
        if (same || alike)
            return m_lines->block;
    }
    std::unique_ptr<QTextLayout> copy;
    if (use == Use::Measure && m_lines && m_lines->unwrapped)
        copy = makeLayout(breaking);
    QTextLayout &l = copy ? *copy : kept;

    const qreal leading = fm.leading();
    Block block;
    if (breaking != Breaking::Document)
        block.height = -leading;
    bool complete = true;
    l.beginLayout();
    for (;;) {
        QTextLine line = l.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        if (breaking == Breaking::Document) {
            // The document widens a line that a long word overflows to that word, which
            // places the line at the left whatever its alignment.
            if (line.naturalTextWidth() > lineWidth)
                line.setLineWidth(line.naturalTextWidth());
            line.setPosition(QPointF(0, block.height));
            block.height += qCeil(line.ascent() + line.descent() + line.leading());
        } else {
            block.height = qCeil(block.height + leading);
            line.setPosition(QPointF(0, block.height));
            block.height += line.ascent() + line.descent();
        }
        block.width = std::max(block.width, line.naturalTextWidth());
        if (block.height >= fill) {
            complete = false;
            break;
        }
    }
    l.endLayout();
    // A wider line never holds less, so from a width that leaves every paragraph on one line
    // on, the text stays so.
    const bool unwrapped = complete && l.lineCount() == text().count(u'\n') + 1;
    if (unwrapped && (!m_roomy || lineWidth < m_roomy->from))
        m_roomy = Roomy{lineWidth, block};
    if (!copy)
        m_lines = Lines{lineWidth, fill, complete, unwrapped, block};
    if (measure || (complete && !text().isEmpty())) {
        if (!k)
            k = known(breaking, true);
        if (complete)
            k->learn(lineWidth, block);
        if (unwrapped)
            k->learnRoomy(Roomy{lineWidth, block});
    }
    return block;
}

// QLabel's measure of its text at a width, from the kept layout.
QSize RBWrapLabel::sizeForWidth(int w) const
{
    if (minimumWidth() > 0)
        w = std::max(w, minimumWidth());
    const QMargins cm = contentsMargins();
    const int align = visualAlignment();
    int hextra = 2 * margin();
    int vextra = hextra;
    if (indent() > 0) {
        if (align & (Qt::AlignLeft | Qt::AlignRight))
            hextra += indent();
        if (align & (Qt::AlignTop | Qt::AlignBottom))
            vextra += indent();
    }
    QRect box;
    if (selectable()) {
        const int textWidth = std::max(w - hextra - cm.left() - cm.right(), 0);
        const Block block = stackLines(Breaking::Document, textWidth, std::numeric_limits<qreal>::infinity(), Use::Measure);
        box = QRect(0, 0, qCeil(std::max<qreal>(textWidth, block.width)), qCeil(block.height));
    } else {
        const int boxWidth = w - hextra - cm.left() - cm.right();
        const Block block = stackLines(measureBreaking(), std::max<qreal>(0, boxWidth), std::numeric_limits<qreal>::infinity(), Use::Measure);
        // Placed in the box as QFontMetrics::boundingRect places it, rounded outwards the same way.
        const qreal x = (align & Qt::AlignRight) ? boxWidth - block.width : 0;
        const qreal y = (align & Qt::AlignBottom) ? measureBoxHeight - block.height : 0;
        box = QRectF(x, y, block.width, block.height).toAlignedRect();
    }
    const QSize contents(box.width() + hextra, box.height() + vextra);
    return (contents + QSize(cm.left() + cm.right(), cm.top() + cm.bottom())).expandedTo(minimumSize());
}

QSize RBWrapLabel::sizeHint() const
{
    forgetStaleMeasures();
    if (m_sizeHint)
        return *m_sizeHint;
    const QMargins m = contentsMargins();
    const int lineWidth = measuresItself() ? longestLine() : longestLineMeasured();
    // QLabel keeps an indent clear beside left- or right-aligned text.
    const int indentWidth = indent() > 0 && (visualAlignment() & (Qt::AlignLeft | Qt::AlignRight)) ? indent() : 0;
    const int w = std::min(maximumWidth(), lineWidth + m.left() + m.right() + 2 * margin() + indentWidth + 1);
    m_sizeHint = QSize(w, heightForWidth(w));
    return *m_sizeHint;
}

// The advance of the longest of the text's lines, as QFontMetrics::horizontalAdvance gives it.
int RBWrapLabel::longestLineMeasured() const
{
    int longest = 0;
    for (const QString &line : text().split(QLatin1Char('\n')))
        longest = std::max(longest, fontMetrics().horizontalAdvance(line));
    return longest;
}

// The same from the kept layout, unwrapped. Its lines leave out trailing spaces and put tabs
// on their own stops: such lines are measured as above.
int RBWrapLabel::longestLine() const
{
    const Breaking breaking = measureBreaking();
    if (const Known *k = known(breaking, false); k && k->longest)
        return *k->longest;
    layout(breaking);
    if (m_longest)
        return *m_longest;
    const QString &t = text();
    const Block block = stackLines(breaking, unwrapped, std::numeric_limits<qreal>::infinity(), Use::Read);
    int longest = 0;
    bool trailingSpace = false;
    const QTextLayout &l = *m_layout;
    for (int i = 0; i < l.lineCount(); ++i) {
        const QTextLine line = l.lineAt(i);
        int length = line.textLength();
        if (length > 0 && t.at(line.textStart() + length - 1) == u'\n')
            --length;
        const QStringView words = QStringView(t).mid(line.textStart(), length);
        const bool trailing = !words.isEmpty() && words.back().isSpace();
        trailingSpace = trailingSpace || trailing;
        longest = std::max(longest, words.contains(u'\t') || trailing ? fontMetrics().horizontalAdvance(words.toString())
                                                                      : qRound(line.naturalTextWidth()));
    }
    // Every width with room to spare beyond the longest line breaks the text as this one did;
    // trailing spaces (which overhang the line) leave that unsure.
    if (!trailingSpace && (!m_roomy || block.width + roomToSpare < m_roomy->from))
        m_roomy = Roomy{block.width + roomToSpare, block};
    m_longest = longest;
    Known &k = *known(breaking, true);
    k.longest = longest;
    if (!trailingSpace)
        k.learnRoomy(Roomy{block.width + roomToSpare, block});
    return longest;
}

QSize RBWrapLabel::minimumSizeHint() const
{
    if (!measuresItself())
        return QLabel::minimumSizeHint();
    ensurePolished();
    forgetStaleMeasures();
    if (!m_minimumSizeHint) {
        // As QLabel: one line's height, and the width of the longest word. (QLabel also takes
        // the smaller of that height and the height of its own guess at a size, which never
        // has fewer lines.)
        m_minimumSizeHint = QSize(sizeForWidth(0).width(), heightForWidth(unbounded));
    }
    return *m_minimumSizeHint;
}

int RBWrapLabel::heightForWidth(int width) const
{
    forgetStaleMeasures();
    for (const auto &entry : m_heights) {
        if (entry[0] == width)
            return entry[1];
    }
    const int height = width >= 0 && measuresItself() ? sizeForWidth(width).height() : QLabel::heightForWidth(width);
    m_heights[m_nextHeight][0] = width;
    m_heights[m_nextHeight][1] = height;
    m_nextHeight = (m_nextHeight + 1) % 4;
    return height;
}

// The set-ups painted from the kept layout: what QLabel paints through QStyle::drawItemText
// (and so QPainter::drawText), which the application's style leaves to QCommonStyle, or through
// the text document of a label selectable by mouse while nothing in it is selected. A disabled
// label (whose style may etch or dither its text), a framed one, one with the focus or a
// selection, and one under a style sheet are painted by QLabel.
bool RBWrapLabel::paintsItself() const
{
    if (!measuresItself() || !isEnabled() || frameShape() != QFrame::NoFrame)
        return false;
    if (selectable()
        && (textInteractionFlags() != Qt::TextSelectableByMouse || hasFocus() || hasSelectedText() || textBox().width() < 0))
        return false;
    const QFont f = font();
    if (f.underline() || f.strikeOut() || f.overline())
        return false;
    return !style()->inherits("QStyleSheetStyle");
}

// QLabel's box for its text: the contents less margin and indent.
QRect RBWrapLabel::textBox() const
{
    return RBLineLabel::textBoxOf(*this);
}

void RBWrapLabel::paintEvent(QPaintEvent *event)
{
    if (!paintsItself()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    if (selectable())
        paintAsDocument(painter, option.palette.color(foregroundRole()));
    else if (!text().isEmpty())
        paintAsPlainText(painter, QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
}

// Lines are laid out until the box is full, the block placed in it, and each line aligned on
// its own, as QPainter::drawText does.
void RBWrapLabel::paintAsPlainText(QPainter &painter, const QPen &pen) const
{
    const int align = visualAlignment();
    const QRectF box(textBox());
    const Breaking breaking = (align & Qt::AlignLeft) ? Breaking::Tabs : Breaking::TabsAsSpaces;
    // A text known to stay on its one line at this width is drawn from the line shaped for the run.
    if (const QString &t = text(); RBTextLine::isOneLine(t)) {
        const Known *k = known(breaking, false);
        if (k && k->roomy && box.width() >= k->roomy->from && k->roomy->block.height < box.height()) {
            painter.setPen(pen);
            RBTextLine::draw(painter, box.toRect(), t, Qt::Alignment(align));
            return;
        }
    }
    const Block block = stackLines(breaking, std::max<qreal>(0, box.width()), box.height(), Use::Draw);
    qreal x = 0;
    qreal y = 0;
    if (align & Qt::AlignBottom)
        y = box.height() - block.height;
    else if (align & Qt::AlignVCenter)
        y = (box.height() - block.height) / 2;
    if (align & Qt::AlignRight)
        x = box.width() - block.width;
    else if (align & Qt::AlignHCenter)
        x = (box.width() - block.width) / 2;
    painter.setPen(pen);
    if (!box.contains(QRectF(box.x() + x, box.y() + y, block.width, block.height)))
        painter.setClipRect(box, Qt::IntersectClip);
    const QTextLayout &l = layout(breaking);
    for (int i = 0; i < l.lineCount(); ++i) {
        const QTextLine line = l.lineAt(i);
        const qreal advance = line.horizontalAdvance();
        qreal lineX = 0;
        if (align & Qt::AlignRight)
            lineX = box.width() - advance;
        else if (align & Qt::AlignHCenter)
            lineX = (box.width() - advance) / 2;
        line.draw(&painter, QPointF(box.x() + lineX, box.y() + y));
    }
}

// As the text document of a selectable label draws itself: the whole text laid out at the box's
// width, its lines aligned within that width, the block centred or put at the bottom only
// where it fits, and clipped to the box.
void RBWrapLabel::paintAsDocument(QPainter &painter, const QColor &colour) const
{
    const int align = visualAlignment();
    const QRect box = textBox();
    const Block block = stackLines(Breaking::Document, box.width(), std::numeric_limits<qreal>::infinity(), Use::Draw);
    QTextLayout &l = layout(Breaking::Document);
    QTextOption option = l.textOption();
    option.setAlignment(Qt::Alignment(align) & Qt::AlignHorizontal_Mask);
    l.setTextOption(option);
    const qreal height = qCeil(block.height);
    qreal y = 0;
    if (align & Qt::AlignVCenter)
        y = std::max((box.height() - height) / 2, qreal(0));
    else if (align & Qt::AlignBottom)
        y = std::max(box.height() - height, qreal(0));
    // On whole pixels, the box grown by the part of a pixel it was moved by.
    const QRect placed = QRectF(box.x(), box.y() + y, box.width(), box.height()).toAlignedRect();
    painter.translate(placed.topLeft());
    painter.setClipRect(QRect(QPoint(), placed.size()));
    painter.setPen(colour);
    l.draw(&painter, QPointF());
}
