/*
 * Turns one schedule item into measured texts and pills, places them for a given width and paints
 * them. setEvent() does the measuring, layOut() the placing, and geometryFor() keeps the last
 * three layouts, which painting, the tooltip and the note label all read. Whatever changes a
 * measure must therefore reset the kept widths to -1 and call updateGeometry(). Fonts and one-line
 * text sizes come from a store shared by the rows, refilled when the text scale changes.
 */
#include "days/EventRow.h"

#include "core/L10n.h"
#include "days/DayText.h"
#include "design/DayUi.h"
#include "design/EventIcon.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBPill.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolTip>

// An item with any actKind counts as the act's, whatever its name; the name and artist decide only
// without one.
bool EventRow::isActItem(const DayDetail::Event &event, const std::optional<QString> &artist)
{
    return event.actKind.has_value() || EventIcon::isAct(event.name, artist);
}

QString EventRow::symbolFor(const DayDetail::Event &event, const std::optional<QString> &artist)
{
    // The act check comes first because "Show" and "Support" match no rule of EventIcon and would
    // get the "clock".
    return isActItem(event, artist) ? QStringLiteral("music.mic") : EventIcon::symbol(event.name);
}

QString EventRow::changedText(const DayDetail::Event &event)
{
    if (!event.previousLocal)
        return L10n::t("Changed");
    return L10n::t("Changed") + QStringLiteral(" · ") + L10n::t("was") + QLatin1Char(' ') + *event.previousLocal;
}

std::optional<QString> EventRow::lengthText(const DayDetail::Event &event)
{
    if (!event.minutes || *event.minutes < 1)
        return std::nullopt;
    return DayText::format("%d min", {QString::number(*event.minutes)});
}

// When Fs::scaled(13) gives 13, this is 13 * 3.6 = 46.8 before rounding. A row with a wider time
// text goes beyond it, see setEvent().
int EventRow::timeColumnWidth()
{
    return Fs::round(Fs::scaled(13) * 3.6);
}

namespace {

constexpr int rowSpacing = 12;   // between the time column, the main column and the length
constexpr int nameSpacing = 6;   // between the symbol, the name and its pills
constexpr int mainSpacing = 3;   // between the name line, the note and the audience
constexpr int timeSpacing = 1;
constexpr int pillGap = 4;       // between audience pills, both ways
constexpr int separatorHeight = 3;

// The fonts and measures every row shares, kept for the current text size: a long day makes
// hundreds of rows with the same few fonts and many of the same texts ("19:30", "Crew").
struct RowLook {
    // Indexes both fonts and sizes. FontCount sets the length of the two arrays and has to stay
    // last; a new entry also needs its font set in rowLook().
    enum FontIndex { Time, Callout, Caption2, Name, ActName, Length, ActLength, Pill, FontCount };
    // Differs from the real text scale, so the first rowLook() call fills the fonts.
    double scale = -1;
    QFont fonts[FontCount];
    int symbolSize = 0;
    int symbolFrame = 0;
    QSize emptyPill; // a pill's padding around its text
    QHash<QString, QSize> sizes[FontCount];

    // The size of a text on one line, kept per font since the same text measures differently in
    // each. The width is the advance, not the bounding box of the ink.
    QSize size(FontIndex font, const QString &text)
    {
        QHash<QString, QSize> &known = sizes[font];
        if (const auto found = known.constFind(text); found != known.constEnd())
            return *found;
        if (known.size() > 4096)
            known.clear();
        const QFontMetrics metrics(fonts[font]);
        const QSize measured(metrics.horizontalAdvance(text), metrics.height());
        known.insert(text, measured);
        return measured;
    }
};

// One look for all rows, changed without a lock, so it belongs to the GUI thread. Rows copy the
// fonts and sizes they take: after a change of text scale a row needs another setEvent() to pick
// up the new ones.
RowLook &rowLook()
{
    static RowLook look;
    const double scale = Fs::textScale();
    if (look.scale != scale) {
        look.scale = scale;
        look.fonts[RowLook::Time] = Fs::time();
        look.fonts[RowLook::Callout] = Fs::callout();
        look.fonts[RowLook::Caption2] = Fs::caption2();
        look.fonts[RowLook::Name] = Fs::weighted(Fs::body(), QFont::Medium);
        look.fonts[RowLook::ActName] = Fs::weighted(Fs::body(), QFont::DemiBold);
        look.fonts[RowLook::Length] = Fs::weighted(Fs::callout(), QFont::Normal);
        look.fonts[RowLook::ActLength] = Fs::weighted(Fs::callout(), QFont::DemiBold);
        look.fonts[RowLook::Pill] = RBPill::pillFont();
        look.symbolSize = Fs::scaled(13);
        look.symbolFrame = Fs::round(Fs::scaled(13) * 1.3);
        look.emptyPill = RBPill::capsuleSize(QString(), look.fonts[RowLook::Pill]);
        // The kept sizes were measured with the old fonts.
        for (auto &known : look.sizes)
            known.clear();
    }
    return look;
}

} // namespace

EventRow::EventRow(const DayDetail::Event &e, const std::optional<QString> &artist, QWidget *parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setCursor(Qt::PointingHandCursor);
    // Readers hear the item's name, then its times, states, note, audience and length, as the
    // row shows them; worked out when a reader asks, for whichever item the row shows then.
    RBAccessible::setRow(this, [this] {
        QStringList times;
        for (const Text &t : m_times)
            times << t.text;
        // The time texts form one detail: "19:30" and "– 20:30" are joined to "19:30 – 20:30".
        QStringList details{times.join(u' ')};
        for (const Pill &p : m_statePills)
            details << p.text;
        if (m_note)
            details << m_note->text();
        for (const Pill &p : m_audience)
            details << p.text;
        if (m_length)
            details << m_length->text;
        return RBAccessible::Row{m_event.name, details};
    });
    setEvent(e, artist);
}

// Rebuilds everything derived from the item, so that a reused row keeps nothing of the one before
// except the note label, which is refilled or retired. The separator is not part of the item and
// stays as it was.
void EventRow::setEvent(const DayDetail::Event &e, const std::optional<QString> &artist)
{
    m_event = e;
    m_now = isTrue(e.isNow);
    m_act = isActItem(e, artist);
    m_times.clear();
    m_statePills.clear();
    m_audience.clear();
    m_length.reset();
    // No layout width is -1, so the kept layouts of the previous item can't be found again.
    for (Geometry &g : m_geometries)
        g.width = -1;

    RowLook &look = rowLook();
    const auto text = [&look](const QString &t, RowLook::FontIndex font, bool secondary) {
        return Text{t, look.fonts[font], secondary, look.size(font, t)};
    };
    // A missing start becomes a dash, so m_times has at least one entry; layOut() counts on that
    // when it takes off the last line's spacing.
    m_times.append(text(e.startLocal.value_or(QStringLiteral("–")), RowLook::Time, false));
    if (e.endLocal && !e.endLocal->isEmpty())
        m_times.append(text(QStringLiteral("– ") + *e.endLocal, RowLook::Callout, true));
    if (isTrue(e.nextDay))
        m_times.append(text(QStringLiteral("+1 ") + L10n::t("next day"), RowLook::Caption2, true));
    m_timeWidth = timeColumnWidth();
    // The shared width is a minimum: a long text such as "+1 next day" widens the column of this
    // row alone.
    for (const Text &t : m_times)
        m_timeWidth = std::max(m_timeWidth, t.size.width());

    m_symbol = symbolFor(e, artist);
    m_symbolSize = look.symbolSize;
    m_symbolFrame = look.symbolFrame;
    m_nameFont = look.fonts[m_act ? RowLook::ActName : RowLook::Name];
    m_pillFont = look.fonts[RowLook::Pill];
    // The order of appending is the order on screen and for screen readers. The sizes stay empty
    // here and are filled in below for both lists at once.
    if (m_now)
        m_statePills.append(Pill{L10n::t("Now"), RBTone::Accent, true, {}});
    if (isTrue(e.tbc))
        m_statePills.append(Pill{L10n::t("TBC"), RBTone::Warning, false, {}});
    if (isTrue(e.changed))
        m_statePills.append(Pill{changedText(e), RBTone::Danger, false, {}});
    if (e.audience) {
        for (const DayDetail::Audience &a : *e.audience)
            m_audience.append(Pill{a.label.value_or(a.name.value_or(QString())), RBTone::Neutral, false, {}});
    }
    for (QList<Pill> *pills : {&m_statePills, &m_audience}) {
        for (Pill &p : *pills) {
            // The empty pill already has the padding and the full height, so just the text's width
            // is added.
            p.size = look.emptyPill + QSize(look.size(RowLook::Pill, p.text).width(), 0);
        }
    }
    if (const auto length = lengthText(e))
        m_length = text(*length, m_act ? RowLook::ActLength : RowLook::Length, !m_act);
    // Has to use the same font choice as m_nameFont, because layOut() compares this width with the
    // room left to decide whether the name wraps.
    const QSize name = look.size(m_act ? RowLook::ActName : RowLook::Name, e.name);
    m_nameWidth = name.width();
    m_nameLineHeight = name.height();
    if (e.note && !e.note->isEmpty()) {
        if (!m_note)
            m_note = DayUi::label(*e.note, Fs::callout(), DayUi::Tone::Secondary, true, true, this);
        else
            m_note->setText(*e.note);
        // A child created after its parent is shown stays hidden until it is shown itself.
        m_note->setVisible(true);
    } else if (m_note) {
        RBWidgets::retire(m_note);
        // Cleared at once, since layOut() and the reader's details take a set m_note as a note to
        // show.
        m_note = nullptr;
    }

    RBAccessible::rowChanged(this);
    // A past item is drawn faded. The row paints itself at that opacity (an opacity effect on
    // every row would render each one off screen first); only its note, a child, takes one.
    const bool dim = isTrue(e.isPast);
    if (dim != m_dim) {
        m_dim = dim;
        update();
    }
    // Runs even when m_dim did not change, because the label may be new.
    if (m_note)
        RBWidgets::setOpacity(m_note, m_dim ? pastOpacity : 1.0);
    updateGeometry();
    update();
    // When the new item leaves the row's size as it was, no resize event comes to place the note,
    // so it is placed here.
    if (m_note)
        m_note->setGeometry(geometryFor(width()).note);
}

void EventRow::setSeparatorBelow(bool on)
{
    if (m_separator == on)
        return;
    m_separator = on;
    // The separator strip is part of the height, so the kept layouts are out of date.
    for (Geometry &g : m_geometries)
        g.width = -1;
    updateGeometry();
    update();
}

// The three slots are overwritten in turn. The returned reference points into them, so use it
// before asking for further widths. Estimates are not kept here: their height can differ from the
// real one at the same width.
const EventRow::Geometry &EventRow::geometryFor(int width) const
{
    for (const Geometry &g : m_geometries) {
        if (g.width == width)
            return g;
    }
    Geometry &slot = m_geometries[m_nextGeometry];
    m_nextGeometry = (m_nextGeometry + 1) % 3;
    slot = layOut(width, false);
    return slot;
}

EventRow::Geometry EventRow::layOut(int width, bool estimate) const
{
    Geometry g;
    g.width = width;
    // The current item's content is inset by 8 on both sides, which keeps it off the edges of the
    // accent background.
    const int side = m_now ? 8 : 0;
    const int top = 8;

    // The time column: as wide as its widest text, at least the shared column width.
    int y = top;
    for (const Text &t : m_times) {
        g.times.append(QRect(side, y, m_timeWidth, t.size.height()));
        y += t.size.height() + timeSpacing;
    }
    // Takes off the spacing after the last line. With two texts 16 and 14 high, y runs 8, 25, 40
    // and the column ends at 39.
    const int timesBottom = y - timeSpacing;

    int right = width - side;
    if (m_length) {
        g.length = QRect(QPoint(right - m_length->size.width(), top), m_length->size);
        right = g.length.left() - rowSpacing;
    }
    const int left = side + m_timeWidth + rowSpacing;
    // At least 1, since a narrow offer could make the difference zero or negative, and the note is
    // measured at this width.
    const int mainWidth = std::max(1, right - left);

    // The name line: symbol, the name (wrapping when short of room), then the state pills.
    int pillsWidth = 0;
    for (const Pill &p : m_statePills)
        pillsWidth += nameSpacing + p.size.width();
    // The pills keep their place beside the name, and the name gets the rest: with 300 for the
    // main column, a symbol frame of 17 and one pill of 40, that is 300 - 17 - 6 - 46 = 231.
    const int nameRoom = std::max(1, mainWidth - m_symbolFrame - nameSpacing - pillsWidth);
    QSize name(m_nameWidth, m_nameLineHeight);
    if (m_nameWidth > nameRoom && !estimate) {
        const QRect box = QFontMetrics(m_nameFont).boundingRect(QRect(0, 0, nameRoom, 1 << 20), Qt::TextWordWrap, m_event.name);
        // A single word longer than the room can make the box wider than asked, hence the cap. The
        // height is at least one line; paintEvent() takes anything higher as a wrapped name.
        name = QSize(std::min(nameRoom, std::max(box.width(), 1)), std::max(box.height(), m_nameLineHeight));
    }
    g.symbol = QRect(left, top, m_symbolFrame, m_symbolSize);
    g.name = QRect(QPoint(left + m_symbolFrame + nameSpacing, top), name);
    // QRect::right() is the last pixel inside the rectangle, so the next free one is one further.
    int x = g.name.right() + 1;
    int lineHeight = std::max(name.height(), m_symbolSize);
    for (const Pill &p : m_statePills) {
        x += nameSpacing;
        g.statePills.append(QRect(QPoint(x, top), p.size));
        x += p.size.width();
        lineHeight = std::max(lineHeight, p.size.height());
    }
    y = top + lineHeight;

    if (m_note) {
        y += mainSpacing;
        const int h = estimate ? m_note->fontMetrics().height() : m_note->heightForWidth(mainWidth);
        g.note = QRect(left, y, mainWidth, h);
        y += h;
    }
    if (!m_audience.isEmpty()) {
        y += mainSpacing;
        int px = left;
        int lineTop = y, lineBottom = y;
        for (const Pill &p : m_audience) {
            // The first test keeps a pill wider than the column on the line it starts. In a column
            // of 100, three pills of 40 start at 0 and 44; the third would end at 128 and moves to
            // the next line.
            if (px > left && px + p.size.width() > left + mainWidth) {
                px = left;
                lineTop = lineBottom + pillGap;
            }
            g.audience.append(QRect(QPoint(px, lineTop), p.size));
            lineBottom = std::max(lineBottom, lineTop + p.size.height());
            px += p.size.width() + pillGap;
        }
        y = lineBottom;
    }
    // The row is as high as its tallest column, be it main column, times or length. The 8 added
    // below matches the space on top.
    const int contentBottom = std::max({y, timesBottom, m_length ? g.length.bottom() + 1 : 0});
    g.height = contentBottom + 8 + (m_separator ? separatorHeight : 0);
    return g;
}

int EventRow::heightForWidth(int width) const
{
    return geometryFor(width).height;
}

QSize EventRow::sizeHint() const
{
    int width = m_timeWidth + rowSpacing + m_symbolFrame + nameSpacing + m_nameWidth;
    for (const Pill &p : m_statePills)
        width += nameSpacing + p.size.width();
    if (m_length)
        width += rowSpacing + m_length->size.width();
    width += m_now ? 16 : 0;
    // Layouts take a row's height from heightForWidth at the width they give it; the natural
    // and least sizes only need the one-line height, which spares wrapping the texts at widths
    // the row never gets.
    return QSize(width, layOut(width, true).height);
}

QSize EventRow::minimumSizeHint() const
{
    // Reserves 40 for the name and nothing for pills or length, so a layout may squeeze the row
    // well below its natural width.
    const int width = m_timeWidth + rowSpacing + m_symbolFrame + nameSpacing + 40 + (m_now ? 16 : 0);
    return QSize(width, layOut(width, true).height);
}

void EventRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_note)
        m_note->setGeometry(geometryFor(width()).note);
}

bool EventRow::event(QEvent *event)
{
    // The length is painted, not a widget, so its tooltip is found by position. Elsewhere on the
    // row the base class handles the event.
    if (event->type() == QEvent::ToolTip && m_length) {
        const auto *help = static_cast<QHelpEvent *>(event);
        if (geometryFor(width()).length.contains(help->pos())) {
            QToolTip::showText(help->globalPos(), L10n::t("Duration"), this);
            return true;
        }
    }
    return QWidget::event(event);
}

void EventRow::paintEvent(QPaintEvent *)
{
    const Geometry &g = geometryFor(width());
    QPainter painter(this);
    // Applies to all that is painted below, the accent background included. The note paints itself
    // and got its own opacity in setEvent().
    if (m_dim)
        painter.setOpacity(pastOpacity);
    if (m_now) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(RB::accentSoft()));
        // The accent background ends above the separator strip.
        const int bottom = m_separator ? separatorHeight : 0;
        painter.drawRoundedRect(QRectF(rect().adjusted(0, 0, 0, -bottom)), 6, 6);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    const QColor primary = palette().color(QPalette::WindowText);
    const QColor secondary = QColor(RB::secondaryLabel());
    // layOut() adds one rectangle per text in the same order, so both lists share an index; the
    // pills below rely on the same.
    for (qsizetype i = 0; i < m_times.size(); ++i) {
        painter.setFont(m_times[i].font);
        painter.setPen(m_times[i].secondary ? secondary : primary);
        painter.drawText(g.times[i], Qt::AlignRight | Qt::AlignTop, m_times[i].text);
    }
    const QColor symbolColor = m_act ? QColor(RB::accent()) : secondary;
    // Centres the square symbol in its wider frame: a 13 symbol in a 17 frame starts 2 to the
    // right.
    painter.drawPixmap(QRect(g.symbol.left() + (g.symbol.width() - m_symbolSize) / 2, g.symbol.top(), m_symbolSize, m_symbolSize),
                       RBSymbol::pixmap(m_symbol, m_symbolSize, symbolColor, devicePixelRatioF()));
    painter.setFont(m_nameFont);
    painter.setPen(primary);
    // A name that fits is drawn on one line: its width is its advance, and wrapping in a box of
    // exactly that width may break it at a hyphen where the last glyph overhangs ("Load-in").
    const bool wraps = g.name.height() > m_nameLineHeight;
    painter.drawText(g.name, Qt::AlignLeft | Qt::AlignTop | (wraps ? Qt::TextWordWrap : Qt::TextDontClip), m_event.name);
    for (qsizetype i = 0; i < m_statePills.size(); ++i) {
        const Pill &p = m_statePills[i];
        RBPill::paintCapsule(painter, g.statePills[i], p.text, RBTone(RBTone::Kind(p.tone)),
                             p.solid ? RBPill::Style::Solid : RBPill::Style::Soft, m_pillFont);
    }
    for (qsizetype i = 0; i < m_audience.size(); ++i)
        RBPill::paintCapsule(painter, g.audience[i], m_audience[i].text, RBTone::Neutral, RBPill::Style::Soft, m_pillFont);
    if (m_length) {
        painter.setFont(m_length->font);
        painter.setPen(m_act ? QColor(RB::accent()) : m_length->secondary ? secondary : primary);
        painter.drawText(g.length, Qt::AlignLeft | Qt::AlignTop, m_length->text);
    }
    // The middle one of the strip's three pixel rows: 3 / 2 is 1, which gives height() - 2.
    if (m_separator)
        painter.fillRect(QRect(0, height() - separatorHeight / 2 - 1, width(), 1), QColor(RB::separator()));
}

void EventRow::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the row cancels the click. The base class still runs after the signal, so
    // a slot must not delete the row directly.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}
