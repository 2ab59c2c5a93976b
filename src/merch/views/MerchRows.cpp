/*
 * Turns merch records into list rows in two parallel ways. The builders choose a row's texts by
 * the user's rights and put them into widgets, while the content functions write the same inputs
 * as one comparable text, so a change to what a row shows belongs in both, or a kept row goes
 * stale. Item and order rows are plain layouts of labels and pills. A show's row measures its
 * texts once in the constructor; its size hints and layOut() work from those stored sizes, and
 * both painting and resizing take their rectangles from layOut().
 */
#include "merch/views/MerchRows.h"

#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RBAccessible.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBFitLabel.h"
#include "design/RBListIcon.h"
#include "design/RBListRow.h"
#include "design/RBPill.h"
#include "design/RBTextLine.h"
#include "design/RBRowSelection.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "merch/MerchFmt.h"

#include <QtCore/QHash>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString dot = QStringLiteral(" · ");

// One line that gives way to the trailing parts of its row, cut at the tail.
RBFitLabel *line(const QString &text, const QFont &font, std::optional<RBDynamicColor> color = std::nullopt)
{
    // The colour goes in as a function that converts the dynamic colour when called, not as a
    // QColor fixed now. Without a colour the label keeps its own.
    auto *label = new RBFitLabel(text);
    label->setMinimumScale(1.0);
    label->setFont(font);
    if (color)
        label->setColorSource([c = *color] { return QColor(c); });
    return label;
}

// A figure on the trailing side: never cut.
QLabel *figure(const QString &text)
{
    QLabel *label = RBWidgets::textLabel(text, false);
    label->setFont(Fs::callout());
    RBWidgets::setForeground(label, RB::secondaryLabel());
    label->setAlignment(Qt::AlignRight);
    return label;
}

} // namespace

namespace MerchRows {

std::optional<QString> overviewDetail(const MerchOverview &ov, const MerchRights &r)
{
    if (!ov.totals)
        return std::nullopt;
    QString text = QString::number(ov.totals->pieces) + u' ' + L10n::t("sold");
    // The right and the figure are both needed: a user who may see revenue still gets just "412
    // sold" when the totals carry no gross.
    if (r.seeRevenue && ov.totals->gross)
        text += dot + MerchFmt::money(ov.totals->gross, ov.currency);
    return text;
}

std::optional<QString> showFigure(const MerchShowRow &s, const MerchRights &r, const std::optional<QString> &currency)
{
    if (!s.result)
        return std::nullopt;
    // A missing gross falls through to the pieces even with the revenue right. showRowContent()
    // repeats this condition, so the two have to change together.
    if (r.seeRevenue && s.result->gross)
        return MerchFmt::money(s.result->gross, currency);
    return QString::number(s.result->pieces) + u' ' + L10n::t("sold");
}

QString itemSubtitle(const MerchItem &item, bool multi)
{
    QStringList sizes;
    for (const MerchVariant &v : item.variants)
        sizes.append(v.label);
    const QString sizePart = sizes.join(dot);
    // With a single artist the sizes stand alone, as "S · M · L"; with several, the artist comes
    // first, and an item without one counts as shared.
    if (!multi)
        return sizePart;
    const QString artist = item.artistName ? *item.artistName : L10n::t("Shared");
    return artist + QStringLiteral(" — ") + sizePart;
}

QString orderSupplier(const MerchOrder &o)
{
    // The company goes before the person's name. A field that is set but empty is taken as it is;
    // the generic word appears only when both are missing.
    if (o.supplierCompany)
        return *o.supplierCompany;
    if (o.supplierName)
        return *o.supplierName;
    return L10n::t("Supplier");
}

QString orderSubLine(const MerchOrder &o, bool multi)
{
    QStringList parts;
    if (multi)
        parts.append(o.artistName ? *o.artistName : L10n::t("Shared"));
    // A missing count reads as 0 and so gives "0 pieces"; exactly 1 takes the singular. The number
    // is put in after the translation, so each language can place {n} where its sentence needs it.
    const qint64 pieces = o.pieces.value_or(0);
    parts.append(pieces == 1 ? L10n::t("1 piece") : L10n::t("{n} pieces").replace(QStringLiteral("{n}"), QString::number(pieces)));
    if (o.deliverDay)
        parts.append(L10n::t("deliver by {date}").replace(QStringLiteral("{date}"), dayText(*o.deliverDay)));
    return parts.join(dot);
}

RBTone orderTone(const QString &status)
{
    if (status == u"arrived")
        return RBTone::Accent;
    if (status == u"ordered" || status == u"shipped")
        return RBTone::Info;
    // A status not named above, a new one included, gets the neutral tone.
    return RBTone::Neutral;
}

QString dayText(const QString &date)
{
    // Just the first ten characters, the length of yyyy-mm-dd, are formatted, so anything after
    // the day is dropped. A text that is no ISO day is shown unchanged.
    return DayFormat::iso(date) ? DayFormat::shortText(date.left(10)) : date;
}

std::optional<StateBadge> stateBadgeOf(const QString &state, const std::optional<QString> &date, const QString &today)
{
    if (state == u"done")
        return StateBadge{L10n::t("Counted"), RBTone::Accent, QStringLiteral("checkmark")};
    if (state == u"partial")
        return StateBadge{L10n::t("Partly counted"), RBTone::Warning, {}};
    // This is a comparison of texts, which follows the calendar because ISO days put the year
    // first and pad with zeros. Today's own show is not less than today and so already reads "Not
    // counted", as does a show without a date. The counted states are settled above, so a show
    // still to come keeps its pill if it was counted early.
    if (date && today < *date)
        return std::nullopt;
    return StateBadge{L10n::t("Not counted"), RBTone::Neutral, {}};
}

QSize textSize(const QFont &font, const QString &text)
{
    // The height comes from the font and not from the text, so an empty text still has a full
    // line's height. MerchShowListRow relies on this for a show without a place.
    return QSize(RBTextLine::width(font, text), QFontMetrics(font).height());
}

QSize pillSize(const QString &text, const QFont &font, bool withIcon)
{
    return RBPill::capsuleSize(text, font, withIcon);
}

RBPill *stateBadge(const QString &state, const std::optional<QString> &date)
{
    return stateBadge(state, date, DayFormat::todayISO());
}

RBPill *stateBadge(const QString &state, const std::optional<QString> &date, const QString &today)
{
    const auto badge = stateBadgeOf(state, date, today);
    // The pill has no parent yet: the caller owns it until it goes into a layout or gets a parent,
    // and has to test for nullptr first.
    return badge ? new RBPill(badge->text, badge->tone, badge->icon) : nullptr;
}

QWidget *overviewRow(const MerchOverview &ov, const MerchRights &r)
{
    return new RBListRow(L10n::t("Overview"), overviewDetail(ov, r), nullptr, std::nullopt, false,
                         new RBListIcon(QStringLiteral("chart.pie")));
}

QWidget *showRow(const MerchShowRow &s, const MerchRights &r, const std::optional<QString> &currency)
{
    return showRow(s, r, currency, DayFormat::todayISO());
}

QWidget *showRow(const MerchShowRow &s, const MerchRights &r, const std::optional<QString> &currency, const QString &todayDate)
{
    // One date decides both the pill and the bold day, so the two cannot disagree around midnight.
    // Without a badge the row gets an empty pill text, which it takes as no pill; the neutral tone
    // then merely fills the argument.
    const auto badge = stateBadgeOf(s.state, s.date, todayDate);
    return new MerchShowListRow(dayText(s.date), s.date == todayDate, s.cancelled.value_or(false),
                                s.city ? *s.city : s.place.value_or(QString()), badge ? badge->text : QString(),
                                badge ? badge->tone : RBTone::Neutral, badge ? badge->icon : QString(),
                                showFigure(s, r, currency).value_or(QString()));
}

QWidget *itemRow(const MerchItem &item, const QString &currency, bool multi)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("merchItemRow"));
    auto *h = RBBox::row(row, 8, {0, 2, 0, 2});
    h->addWidget(new MerchKindIcon(item.kind, 2.2), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    RBFitLabel *name = line(item.name, Fs::weighted(Fs::body(), QFont::Medium));
    name->setToolTip(item.name);
    texts->addWidget(name);
    RBFitLabel *sub = line(itemSubtitle(item, multi), Fs::callout(), RB::secondaryLabel());
    sub->setObjectName(QStringLiteral("subtitle"));
    texts->addWidget(sub);
    // The texts take all the spare width through the stretch of 1, while the tile and the price,
    // with 0, keep to their own.
    h->addLayout(texts, 1);
    h->addSpacing(4);
    // A missing flag means not archived. An archived item shows its pill in place of the price,
    // and itemRowContent() makes the same choice.
    const bool archived = item.archived.value_or(false);
    if (archived) {
        h->addWidget(new RBPill(L10n::t("Archived"), RBTone::Neutral), 0, Qt::AlignVCenter);
    } else {
        QLabel *price = figure(MerchFmt::money(item.price, currency));
        price->setObjectName(QStringLiteral("price"));
        h->addWidget(price, 0, Qt::AlignVCenter);
    }
    RBWidgets::setOpacity(row, archived ? 0.6 : 1.0);
    return row;
}

QWidget *orderRow(const MerchOrder &o, bool multi)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("merchOrderRow"));
    auto *h = RBBox::row(row, 8, {0, 2, 0, 2});
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(line(orderSupplier(o), Fs::weighted(Fs::body(), QFont::Medium)));
    RBFitLabel *sub = line(orderSubLine(o, multi), Fs::callout(), RB::secondaryLabel());
    sub->setObjectName(QStringLiteral("subtitle"));
    texts->addWidget(sub);
    h->addLayout(texts, 1);
    h->addSpacing(4);
    h->addWidget(new RBPill(MerchFmt::statusLabel(o.status), orderTone(o.status)), 0, Qt::AlignVCenter);
    return row;
}

namespace {

// The parts of a row's text, each ended by a separator no record's text carries.
QString joined(const QStringList &parts)
{
    // Without the separator, "ab" and "c" would join to the same text as "a" and "bc", and a
    // changed row would pass as unchanged.
    return parts.join(QChar(0x1f));
}

// A text that may be missing: missing and empty stay apart.
QString maybe(const std::optional<QString> &text)
{
    // A missing text gives "", an empty one "=".
    return text ? u'=' + *text : QString();
}

// A figure as the row is made from it: the number itself, not its text. Formatting money
// for the content of every row of a long list (most of them made only when they come into
// view) cost more than building the rows on screen; the text follows from the number, the
// currency and the language, which the content carries too.
QString amount(std::optional<double> value)
{
    // Seventeen significant digits are enough to tell any two different doubles apart, so no
    // change of a price is lost to rounding. A missing value gives "", zero gives "=0".
    return value ? u'=' + QString::number(*value, 'g', 17) : QString();
}

QString language()
{
    return L10n::isGerman() ? QStringLiteral("de") : QStringLiteral("en");
}

} // namespace

QString overviewRowContent(const MerchOverview &ov, const MerchRights &r)
{
    // The detail goes in fully formatted, so the rights, the currency and the figures are covered
    // by the text itself.
    return joined({L10n::t("Overview"), maybe(overviewDetail(ov, r))});
}

QString showRowContent(const MerchShowRow &s, const MerchRights &r, const std::optional<QString> &currency)
{
    return showRowContent(s, r, currency, DayFormat::todayISO());
}

QString showRowContent(const MerchShowRow &s, const MerchRights &r, const std::optional<QString> &currency, const QString &today)
{
    // The day's weight and colour follow today, the count pill the state and a day to come.
    QString badge;
    // These tests mirror stateBadgeOf() and have to stay in step with it. The pill's tone and
    // symbol are left out because they follow from its text.
    if (s.state == u"done")
        badge = L10n::t("Counted");
    else if (s.state == u"partial")
        badge = L10n::t("Partly counted");
    else if (!(today < s.date))
        badge = L10n::t("Not counted");
    // The figure as showFigure() shows it: the gross where it may be seen, else the pieces.
    QString figure;
    // The letter keeps the two kinds of figure apart: a gross of 240 gives "g=240 EUR", 12 pieces
    // give "p12". A show without a result leaves the part empty.
    if (s.result)
        figure = r.seeRevenue && s.result->gross ? u'g' + amount(s.result->gross) + u' ' + currency.value_or(QString())
                                                 : u'p' + QString::number(s.result->pieces);
    return joined({language(), dayText(s.date), s.date == today ? QStringLiteral("today") : QString(),
                   s.cancelled.value_or(false) ? QStringLiteral("cancelled") : QString(), s.city ? *s.city : s.place.value_or(QString()),
                   s.state, badge, figure});
}

QString itemRowContent(const MerchItem &item, const QString &currency, bool multi)
{
    const bool archived = item.archived.value_or(false);
    // An archived item's price is left out, since its row does not show it: changing that price
    // leaves the content equal and the row in place. An item on sale at 25 ends in "=25 EUR".
    return joined({language(), MerchFmt::kindIcon(item.kind), item.name, itemSubtitle(item, multi),
                   archived ? u'~' + L10n::t("Archived") : amount(item.price) + u' ' + currency});
}

QString orderRowContent(const MerchOrder &o, bool multi)
{
    // The raw status stands beside its label because the pill's tone is chosen from the status,
    // not from the label.
    return joined({orderSupplier(o), orderSubLine(o, multi), o.status, MerchFmt::statusLabel(o.status)});
}

} // namespace MerchRows

MerchKindIcon::MerchKindIcon(const std::optional<QString> &kind, double factor, QWidget *parent)
    : QWidget(parent), m_symbol(MerchFmt::kindIcon(kind)), m_factor(factor)
{
    // sizeHint() reads m_factor, so this has to come after the member is set.
    setFixedSize(sizeHint());
    setAccessibleName(m_symbol);
}

int MerchKindIcon::side(double factor)
{
    return Fs::round(Fs::scaled(13, 15) * factor);
}

QSize MerchKindIcon::sizeHint() const
{
    const int s = side(m_factor);
    return {s, s};
}

void MerchKindIcon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int s = side(m_factor);
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, s, s), 8, 8);
    p.fillPath(path, QColor(RB::fill()));
    // The symbol takes half the tile and is centred: on a tile of 28 it is 14 wide and starts at
    // 7.
    const int symbol = Fs::round(s * 0.5);
    const QColor ink = RBRowSelection::textColour(this, RB::secondaryLabel());
    // The pixmap is made for the screen's pixel ratio, so it can hold more pixels than the logical
    // square it is drawn into. That is why the drawing below names both the target square and the
    // pixmap's full rectangle.
    const QPixmap pm = RBSymbol::pixmap(m_symbol, symbol, ink, devicePixelRatioF());
    p.drawPixmap(QRectF((s - symbol) / 2.0, (s - symbol) / 2.0, symbol, symbol), pm, pm.rect());
}

namespace {

constexpr int showPadding = 2;        // above and below the row's parts
constexpr int showLineSpacing = 1;    // between the day and the place
constexpr int showTrailingSpacing = 2; // between the pill and the figure
constexpr int showGap = 12;           // between the lines and the pill and figure
constexpr int showTrailingGap = 8;    // more of it where the row has a pill or a figure
// The day's label and the row's painter both use this value, so the two parts of a cancelled row
// are dimmed alike.
constexpr qreal showCancelledOpacity = 0.55;

} // namespace

MerchShowListRow::MerchShowListRow(const QString &day, bool today, bool cancelled, const QString &place, const QString &pill,
                                   RBTone tone, const QString &pillIcon, const QString &figure, QWidget *parent)
    : QWidget(parent), m_place(place), m_pill(pill), m_tone(tone), m_pillIcon(pillIcon), m_figure(figure), m_cancelled(cancelled)
{
    setObjectName(QStringLiteral("merchShowRow"));
    QFont dayFont = Fs::weighted(Fs::body(), today ? QFont::Bold : QFont::Medium);
    // The strike-out is set before the font goes to the label and to textSize(), so the day is
    // measured in the very font it is shown in.
    dayFont.setStrikeOut(cancelled);
    m_day = line(day, dayFont, today ? std::optional<RBDynamicColor>(RB::accent()) : std::nullopt);
    m_day->setObjectName(QStringLiteral("day"));
    // line() makes the label without a parent. Here the row becomes its owner, and as no layout
    // holds it, the row also has to place it.
    m_day->setParent(this);
    m_placeFont = Fs::callout();
    m_figureFont = Fs::callout();
    m_pillFont = RBPill::pillFont();
    m_daySize = MerchRows::textSize(dayFont, day);
    m_placeSize = MerchRows::textSize(m_placeFont, m_place);
    if (!m_pill.isEmpty())
        m_pillSize = MerchRows::pillSize(m_pill, m_pillFont, !m_pillIcon.isEmpty());
    if (!m_figure.isEmpty())
        m_figureSize = MerchRows::textSize(m_figureFont, m_figure);
    // The texts are gathered when the function is called, and empty ones are left out, so readers
    // meet no blank detail.
    RBAccessible::setRow(this, [this] {
        QStringList details;
        for (const QString &text : {m_place, m_pill, m_figure})
            if (!text.isEmpty())
                details << text;
        return RBAccessible::Row{m_day->text(), details};
    });
    // A cancelled show's row is drawn see-through, its day and its own parts each, instead of
    // through an effect layer that paints the row into a picture of its own first.
    if (cancelled)
        m_day->setOpacity(showCancelledOpacity);
    // This comes last because layOut() needs the sizes measured above. resizeEvent() places the
    // day again at each new size.
    m_day->setGeometry(layOut().day);
}

int MerchShowListRow::linesHeight() const
{
    // The place's line counts even when the place is empty, so rows with and without one are
    // equally tall: a day of 20 and a place of 16 give 37.
    return m_daySize.height() + showLineSpacing + m_placeSize.height();
}

int MerchShowListRow::trailingHeight() const
{
    int height = m_pillSize.height() + m_figureSize.height();
    if (!m_pill.isEmpty() && !m_figure.isEmpty())
        height += showTrailingSpacing;
    return height;
}

int MerchShowListRow::trailingWidth() const
{
    // A part without text keeps QSize's default of -1 by -1, so a row with neither pill nor figure
    // gives -1. The callers therefore test for more than 0 before they make room.
    return std::max(m_pillSize.width(), m_figureSize.width());
}

QSize MerchShowListRow::sizeHint() const
{
    const int trailing = trailingWidth();
    const int width = std::max(m_daySize.width(), m_placeSize.width()) + showGap + (trailing > 0 ? showTrailingGap + trailing : 0);
    return QSize(width, std::max(linesHeight(), trailingHeight()) + 2 * showPadding);
}

QSize MerchShowListRow::minimumSizeHint() const
{
    const int trailing = trailingWidth();
    // The lines count for nothing here, as they can be cut, while the pill and figure stay whole:
    // a trailing part of 60 gives 12 + 8 + 60 = 80. The height does not shrink.
    return QSize(showGap + (trailing > 0 ? showTrailingGap + trailing : 0), sizeHint().height());
}

MerchShowListRow::Geometry MerchShowListRow::layOut() const
{
    Geometry g;
    // QRect's right() and bottom() name the last pixel inside, hence each + 1 below. In a row 200
    // wide with a trailing part of 60, right() is 199 and the lines end at 200 - 68 - 12 = 120.
    const QRect inner = rect().adjusted(0, showPadding, 0, -showPadding);
    const int trailing = trailingWidth();
    // The pill and the figure stay whole on the trailing side; the lines give way to them.
    const int linesRight = inner.right() + 1 - (trailing > 0 ? trailing + showTrailingGap : 0) - showGap;
    const int linesWidth = std::max(0, linesRight - inner.left());
    // The lines and the trailing parts are centred each by their own height. The floor of 0 keeps
    // a block taller than the row from starting above the padding.
    const int linesTop = inner.top() + std::max(0, (inner.height() - linesHeight()) / 2);
    g.day = QRect(inner.left(), linesTop, linesWidth, m_daySize.height());
    g.place = QRect(inner.left(), g.day.bottom() + 1 + showLineSpacing, linesWidth, m_placeSize.height());
    int top = inner.top() + std::max(0, (inner.height() - trailingHeight()) / 2);
    if (!m_pill.isEmpty()) {
        g.pill = QRect(QPoint(inner.right() + 1 - m_pillSize.width(), top), m_pillSize);
        // Only a pill moves the top down, so a figure without one starts where the pill would have
        // stood.
        top = g.pill.bottom() + 1 + showTrailingSpacing;
    }
    if (!m_figure.isEmpty())
        g.figure = QRect(QPoint(inner.right() + 1 - m_figureSize.width(), top), m_figureSize);
    return g;
}

void MerchShowListRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The day is the one part that is a widget and has to be moved; the others get their places
    // from layOut() at the next paint.
    m_day->setGeometry(layOut().day);
}

void MerchShowListRow::paintEvent(QPaintEvent *)
{
    const Geometry g = layOut();
    QPainter p(this);
    if (m_cancelled)
        p.setOpacity(showCancelledOpacity);
    // The colour is asked for at each paint instead of being stored, so it can follow the row's
    // state. The place and the figure share this pen.
    const QColor secondary = RBRowSelection::textColour(this, RB::secondaryLabel());
    p.setPen(secondary);
    if (!m_place.isEmpty()) {
        p.setFont(m_placeFont);
        // A place that fits is drawn whole: cutting it would measure it again at every paint.
        // Both are drawn from the lines shaped once for the run, as they were measured.
        const QString shown = m_placeSize.width() <= g.place.width()
            ? m_place
            : QFontMetrics(m_placeFont).elidedText(m_place, Qt::ElideRight, g.place.width());
        RBTextLine::draw(p, g.place, shown, Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (!m_figure.isEmpty()) {
        p.setFont(m_figureFont);
        RBTextLine::draw(p, g.figure, m_figure, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (!m_pill.isEmpty())
        RBPill::paintCapsuleOn(this, p, g.pill, m_pill, m_tone, RBPill::Style::Soft, m_pillFont, m_pillIcon);
}
