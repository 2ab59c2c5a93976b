#include "money/views/MoneyListRows.h"

#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBFitLabel.h"
#include "design/RBPill.h"
#include "design/RBRowSelection.h"
#include "design/RBTextLine.h"
#include "money/MoneyFmt.h"
#include "money/MoneyLabels.h"

#include <QtCore/QHash>
#include <QtGui/QHelpEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QToolTip>

#include <algorithm>
#include <bit>

using namespace Qt::StringLiterals;

namespace {

constexpr int kMargin = 2;      // around the row's texts
constexpr int kLineSpacing = 2; // between two lines of a column
constexpr int kLeadSpacing = 6; // between the lead and the title
// Between the texts and the amount: the layout's spacing and the room kept beside it.
constexpr int kColumnGap = 8 + 4;

// What the rows' texts measure in each of the few fonts they use, for the whole run: the list
// is built anew each time the area opens, with the same days, cities, lines and amounts, and
// shaping a text is what measuring it costs.
struct FontMeasures {
    QFont font;
    int height = 0;
    QHash<QString, int> widths;
    QHash<QString, QSize> capsules;
    QHash<QString, QString> cuts; // by width and text
};

FontMeasures &measuresOf(const QFont &font)
{
    static auto *known = new QList<FontMeasures *>; // lives for the whole run
    for (FontMeasures *m : std::as_const(*known)) {
        if (m->font == font)
            return *m;
    }
    known->append(new FontMeasures{font, QFontMetrics(font).height(), {}, {}, {}});
    return *known->last();
}

// A long run of changing records keeps no more than this many texts of a font.
constexpr qsizetype kKeptTexts = 4000;

int textWidth(const QFont &font, const QString &text)
{
    if (text.isEmpty())
        return 0;
    FontMeasures &m = measuresOf(font);
    if (const auto found = m.widths.constFind(text); found != m.widths.cend())
        return *found;
    if (m.widths.size() >= kKeptTexts)
        m.widths.clear();
    const int width = RBTextLine::width(font, text); // the line its paint draws
    m.widths.insert(text, width);
    return width;
}

int lineHeight(const QFont &font)
{
    return measuresOf(font).height;
}

QSize capsuleSize(const QString &text, const QFont &font)
{
    FontMeasures &m = measuresOf(font);
    if (const auto found = m.capsules.constFind(text); found != m.capsules.cend())
        return *found;
    if (m.capsules.size() >= kKeptTexts)
        m.capsules.clear();
    const QSize size = RBPill::capsuleSize(text, font);
    m.capsules.insert(text, size);
    return size;
}

// A text cut at its end to a width it does not fit (the same rows come back at the same width).
QString cutText(const QFont &font, const QString &text, int width)
{
    FontMeasures &m = measuresOf(font);
    const QString key = QString::number(width) + u'\x1f' + text;
    if (const auto found = m.cuts.constFind(key); found != m.cuts.cend())
        return *found;
    if (m.cuts.size() >= kKeptTexts)
        m.cuts.clear();
    const QString cut = QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
    m.cuts.insert(key, cut);
    return cut;
}

// The fields of a record joined into one text, each after a separator, unformatted: what a
// list row is made from, compared at every build of the list.
class Fields {
public:
    Fields &operator<<(const QString &text)
    {
        m_out += u'\x1f';
        m_out += text;
        return *this;
    }
    // A missing text differs from an empty one.
    Fields &operator<<(const std::optional<QString> &text)
    {
        m_out += u'\x1f';
        if (text) {
            m_out += u'=';
            m_out += *text;
        }
        return *this;
    }
    Fields &operator<<(bool on)
    {
        m_out += u'\x1f';
        m_out += on ? u'1' : u'0';
        return *this;
    }
    Fields &operator<<(const std::optional<bool> &value)
    {
        m_out += u'\x1f';
        if (value)
            m_out += *value ? u'1' : u'0';
        return *this;
    }
    Fields &operator<<(const std::optional<qint64> &value)
    {
        m_out += u'\x1f';
        if (value)
            m_out += QString::number(*value);
        return *this;
    }
    // The number's exact bits: the same bits show the same amount.
    Fields &operator<<(const std::optional<double> &value)
    {
        m_out += u'\x1f';
        if (value)
            m_out += QString::number(std::bit_cast<quint64>(*value), 16);
        return *this;
    }
    QString text() const { return m_out; }

private:
    QString m_out;
};

} // namespace

MoneyListRow::MoneyListRow(QWidget *parent) : QWidget(parent)
{
    m_badgeFont = RBPill::pillFont();
}

void MoneyListRow::setTitle(const QString &text, const QFont &font, const QString &tip)
{
    m_title = text;
    m_titleFont = font;
    m_titleLabel = new RBFitLabel(text, this);
    m_titleLabel->setFont(font);
    m_titleLabel->setMinimumScale(1); // one line, cut at its end
    if (!tip.isEmpty())
        m_titleLabel->setToolTip(tip);
    // Placed when the row gets its size.
}

void MoneyListRow::setFaded(qreal opacity)
{
    // The painter's opacity on each part instead of an opacity effect, which painted the row
    // into a picture of its own first at every paint: the parts do not overlap, so they look
    // the same.
    m_opacity = opacity;
    if (m_titleLabel)
        m_titleLabel->setOpacity(opacity);
    update();
}

void MoneyListRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_titleLabel)
        m_titleLabel->setGeometry(titleRect());
}

const MoneyListRow::Measures &MoneyListRow::measures() const
{
    if (!m_measures) {
        Measures m;
        m.lead = textWidth(m_leadFont, m_lead);
        m.title = textWidth(m_titleFont, m_title);
        m.sub = textWidth(m_subFont, m_sub);
        m.amount = textWidth(m_amountFont, m_amount);
        m.leadHeight = lineHeight(m_leadFont);
        m.titleHeight = lineHeight(m_titleFont);
        m.subHeight = lineHeight(m_subFont);
        m.amountHeight = lineHeight(m_amountFont);
        if (m_badge)
            m.badge = capsuleSize(m_badge->text, m_badgeFont);
        m_measures = m;
    }
    return *m_measures;
}

int MoneyListRow::leadWidth() const
{
    return measures().lead;
}

int MoneyListRow::rightWidth() const
{
    int width = measures().amount;
    if (m_badge)
        width = std::max(width, measures().badge.width());
    return width;
}

int MoneyListRow::firstLineHeight() const
{
    return std::max(m_lead.isEmpty() ? 0 : measures().leadHeight, measures().titleHeight);
}

MoneyListRow::Parts MoneyListRow::parts(const QRect &area) const
{
    Parts out;
    const QRect inner = area.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const bool right = !m_amount.isEmpty() || m_badge;
    const int rightW = rightWidth();
    // The right column keeps its width; the texts take the rest.
    const int leftW = std::max(0, inner.width() - (right ? rightW + kColumnGap : 4));
    const int first = firstLineHeight();
    int x = inner.left();
    if (!m_lead.isEmpty()) {
        const int lead = std::min(leadWidth(), leftW);
        out.lead = QRect(x, inner.top(), lead, first);
        x += lead + kLeadSpacing;
    }
    const Measures &m = measures();
    const int titleH = m.titleHeight;
    out.title = QRect(x, inner.top() + (first - titleH) / 2, std::max(0, inner.left() + leftW - x), titleH);
    out.sub = QRect(inner.left(), inner.top() + first + kLineSpacing, leftW, m.subHeight);
    if (right) {
        const int rightEdge = inner.right() + 1;
        int y = inner.top();
        if (!m_amount.isEmpty()) {
            out.amount = QRect(rightEdge - m.amount, y, m.amount, m.amountHeight);
            y += out.amount.height() + kLineSpacing;
        }
        if (m_badge)
            out.badge = QRect(QPoint(rightEdge - m.badge.width(), y), m.badge);
    }
    return out;
}

QRect MoneyListRow::titleRect() const
{
    return parts(rect()).title;
}

QRect MoneyListRow::subRect() const
{
    return parts(rect()).sub;
}

QRect MoneyListRow::amountRect() const
{
    return parts(rect()).amount;
}

QRect MoneyListRow::badgeRect() const
{
    return parts(rect()).badge;
}

QSize MoneyListRow::sizeHint() const
{
    const Measures &m = measures();
    const int left = firstLineHeight() + kLineSpacing + m.subHeight;
    int right = 0;
    if (!m_amount.isEmpty())
        right += m.amountHeight;
    if (m_badge)
        right += (right > 0 ? kLineSpacing : 0) + m.badge.height();
    const bool hasRight = !m_amount.isEmpty() || m_badge;
    const int texts = std::max(m.lead + (m_lead.isEmpty() ? 0 : kLeadSpacing) + m.title, m.sub);
    return QSize(2 * kMargin + texts + (hasRight ? kColumnGap + rightWidth() : 4), 2 * kMargin + std::max(left, right));
}

QSize MoneyListRow::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    return QSize(2 * kMargin + leadWidth() + (m_badge || !m_amount.isEmpty() ? kColumnGap + rightWidth() : 4), hint.height());
}

bool MoneyListRow::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        // The second line keeps its own tooltip, where it stands (the title's is its widget's).
        auto *help = static_cast<QHelpEvent *>(event);
        const QRect sub = parts(rect()).sub;
        if (sub.contains(help->pos()) && !m_subTip.isEmpty()) {
            QToolTip::showText(help->globalPos(), m_subTip, this, sub);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void MoneyListRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_opacity < 1.0)
        p.setOpacity(m_opacity);
    const Parts at = parts(rect());
    // Whether the row is chosen, asked once for all its texts (RBRowSelection::textColour's rule).
    const bool selected = RBRowSelection::inSelectedRow(this);
    const QColor highlighted = selected ? palette().color(QPalette::HighlightedText) : QColor();
    const auto colour = [&](const QColor &normal) { return selected ? highlighted : normal; };
    const QColor text = colour(palette().color(foregroundRole()));
    const auto draw = [&p](const QRect &r, const QFont &font, const QColor &colour, const QString &value, int width, Cut &cut,
                           Qt::Alignment align) {
        if (r.width() <= 0 || value.isEmpty())
            return;
        if (cut.width != r.width()) {
            cut.width = r.width();
            // A text that fits is drawn whole, as eliding would leave it.
            cut.text = width <= r.width() ? value : cutText(font, value, r.width());
        }
        p.setFont(font);
        p.setPen(colour);
        RBTextLine::draw(p, r, cut.text, align | Qt::AlignVCenter);
    };
    const Measures &m = measures();
    draw(at.lead, m_leadFont, m_leadColour ? colour(QColor(*m_leadColour)) : text, m_lead, m.lead, m_leadCut, Qt::AlignLeft);
    draw(at.sub, m_subFont, colour(QColor(RB::secondaryLabel())), m_sub, m.sub, m_subCut, Qt::AlignLeft);
    draw(at.amount, m_amountFont, text, m_amount, m.amount, m_amountCut, Qt::AlignRight);
    if (m_badge)
        RBPill::paintCapsuleOn(this, p, at.badge, m_badge->text, m_badge->tone, RBPill::Style::Soft, m_badgeFont);
}

QString MoneyShowRow::sub(const MoneyRow &row, bool multi)
{
    QStringList parts;
    if (multi)
        parts << row.artist.label().value_or(QString());
    parts << (row.hasDeal ? row.summary.value_or(QString()) : L10n::t("no deal yet"));
    if (row.tickets && row.tickets->sold) {
        QString tickets = MoneyFmt::integer(row.tickets->sold);
        if (row.tickets->capacity)
            tickets += u" / "_s + MoneyFmt::integer(row.tickets->capacity);
        parts << tickets + u' ' + L10n::t("tickets");
    }
    parts.removeAll(QString());
    return parts.join(u" · "_s);
}

std::optional<MoneyBadge> MoneyShowRow::statusBadge(const MoneyRow &row, const QString &today)
{
    if (row.status == u"cancelled"_s)
        return MoneyBadge{L10n::t("cancelled"), RBTone::Neutral};
    if (row.settled)
        return MoneyBadge{L10n::t("settled"), RBTone::Accent};
    if (row.hasDeal && !(today < row.date))
        return MoneyBadge{L10n::t("open"), RBTone::Warning};
    return std::nullopt;
}

QString MoneyShowRow::content(const MoneyRow &row, bool multi, const QString &today)
{
    // The row reads the artist only on tours with several, the deal's summary only with a deal
    // and the tickets only once sold.
    Fields out;
    out << row.date << (row.date == today) << (today < row.date) << row.status << row.city << row.hasDeal << row.settled
        << row.currency << std::optional<double>(row.result ? row.result->total : std::nullopt);
    if (multi)
        out << row.artist.label();
    if (row.hasDeal)
        out << row.summary;
    if (row.tickets && row.tickets->sold)
        out << row.tickets->sold << row.tickets->capacity;
    return out.text();
}

MoneyShowRow::MoneyShowRow(const MoneyRow &row, bool multi, QWidget *parent) : MoneyShowRow(row, multi, DayFormat::todayISO(), parent)
{
}

MoneyShowRow::MoneyShowRow(const MoneyRow &row, bool multi, const QString &today, QWidget *parent) : MoneyListRow(parent)
{
    const bool isToday = row.date == today;
    const bool cancelled = row.status == u"cancelled"_s;

    m_lead = MoneyFmt::day(row.date);
    m_leadFont = Fs::system(Fs::scaled(13), isToday ? QFont::Bold : QFont::DemiBold);
    m_leadFont.setStrikeOut(cancelled);
    if (isToday)
        m_leadColour = &RB::accent();
    const QString city = row.city && !row.city->isEmpty() ? *row.city : u"–"_s;
    QFont cityFont = Fs::system(Fs::scaled(13), QFont::Medium);
    cityFont.setStrikeOut(cancelled);
    setTitle(city, cityFont, row.city.value_or(QString()));
    m_sub = sub(row, multi);
    m_subFont = Fs::system(Fs::scaled(12));
    m_subTip = m_sub;
    if (row.result && row.result->total) {
        m_amount = MoneyFmt::amount(row.result->total, row.currency);
        m_amountFont = Fs::system(Fs::scaled(12), QFont::DemiBold);
    }
    m_badge = statusBadge(row, today);

    // Readers hear the day and city, then the second line, the payout and the state.
    const QStringList details{m_sub, m_amount, m_badge ? m_badge->text : QString()};
    QString name = m_lead + u", "_s + city;
    // On a tour of several artists two shows can share a day and a city: the artist tells
    // them apart.
    if (const std::optional<QString> artist = multi ? row.artist.label() : std::nullopt; artist && !artist->isEmpty())
        name += u", "_s + *artist;
    RBAccessible::setRow(this, [name, details] { return RBAccessible::Row{name, details}; });
    if (cancelled)
        setFaded(0.55);
}

QString MoneyInvoiceRowView::title(const MoneyInvoiceRow &row)
{
    return row.number.value_or(L10n::t("Draft"));
}

QString MoneyInvoiceRowView::detail(const MoneyInvoiceRow &row)
{
    QStringList parts;
    if (row.kind == u"credit_note"_s)
        parts << L10n::t("Credit note");
    parts << row.customerName.value_or(u"–"_s);
    if (row.day)
        parts << MoneyFmt::day(*row.day);
    return parts.join(u" · "_s);
}

MoneyBadge MoneyInvoiceRowView::pill(const MoneyInvoiceRow &row)
{
    if (row.overdue.value_or(false))
        return {L10n::t("overdue"), RBTone::Danger};
    const RBTone tone = row.status == u"paid"_s                                        ? RBTone::Accent
                        : row.status == u"draft"_s || row.status == u"cancelled"_s ? RBTone::Neutral
                                                                                     : RBTone::Info;
    return {MoneyLabels::invoiceStatus(row.status), tone};
}

QString MoneyInvoiceRowView::content(const MoneyInvoiceRow &row)
{
    Fields out;
    out << row.number << row.kind << row.customerName << row.day << row.gross << row.currency << row.status << row.overdue;
    return out.text();
}

MoneyInvoiceRowView::MoneyInvoiceRowView(const MoneyInvoiceRow &row, bool multi, QWidget *parent) : MoneyListRow(parent)
{
    Q_UNUSED(multi); // the row shows the same on tours with one or several artists
    setTitle(title(row), Fs::system(Fs::scaled(13), QFont::Medium));
    m_sub = detail(row);
    m_subFont = Fs::system(Fs::scaled(12));
    m_subTip = m_sub;
    m_amount = MoneyFmt::amount(row.gross, row.currency);
    m_amountFont = Fs::system(Fs::scaled(12), QFont::DemiBold);
    m_badge = pill(row);
    const QStringList details{m_sub, m_amount, m_badge->text};
    RBAccessible::setRow(this, [name = m_title, details] { return RBAccessible::Row{name, details}; });
}
