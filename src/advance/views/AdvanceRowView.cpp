#include "advance/views/AdvanceRowView.h"

#include "advance/AdvanceModel.h"
#include "advance/AdvanceStyle.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RBAccessible.h"
#include "design/RB.h"
#include "design/RBSymbol.h"
#include "design/RBRowSelection.h"
#include "design/RBTextLine.h"
#include "design/RBWidgets.h"

#include <QtGui/QHelpEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolTip>

#include <algorithm>
#include <array>

namespace {

constexpr qreal dimmedOpacity = RBTwoLineRow::dimmedOpacity;
constexpr int countsSpacing = 20; // between the lines and the counts

// The venue's symbol of a past show, drawn fainter into the pixmap itself: an opacity effect
// on its box drew the box into a pixmap of its own at every paint of the row, after sending
// the window's pending moves and resizes.
QPixmap faded(const QPixmap &symbol, bool dimmed)
{
    if (!dimmed || symbol.isNull())
        return symbol;
    QPixmap out(symbol.size());
    out.setDevicePixelRatio(symbol.devicePixelRatio());
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setOpacity(dimmedOpacity);
    p.drawPixmap(0, 0, symbol);
    return out;
}

// "done/total", as the row shows a count.
QString fraction(qint64 done, qint64 total)
{
    QString text = QString::number(done);
    text += QLatin1Char('/');
    text += QString::number(total);
    return text;
}

} // namespace

// The checklist and field counts at a row's end, two lines drawn by one widget (a long tour
// shows a hundred rows and more): each line its symbol and count, right-aligned, in the
// secondary colour, with the line's help as its tooltip. The venue's answer stands before the
// first line as a symbol of its own, named for readers. A child of the row, so that it keeps
// its tooltips.
class AdvanceRowCounts : public QWidget {
public:
    AdvanceRowCounts(const AdvanceRow &row, bool dimmed, QWidget *parent)
        : QWidget(parent), m_checklist(fraction(row.done, row.total)), m_filled(fraction(row.filled, row.fields)),
          m_dimmed(dimmed)
    {
        setObjectName(QStringLiteral("counts"));
        setFont(Fs::caption());
        m_symbolSize = Fs::scaled(10);
        const QString symbol = AdvanceRowView::venueSymbol(row);
        if (!symbol.isEmpty()) {
            // In a box of its own, so that readers reach it as before: a part of the row, not
            // a text the row speaks.
            m_venueBox = new QWidget(this);
            auto *venue = new QLabel(m_venueBox);
            const bool fresh = symbol == QLatin1String("envelope.badge");
            const QColor color = fresh ? QColor(RB::accent()) : QColor(RB::secondaryLabel());
            venue->setPixmap(faded(RBSymbol::pixmap(symbol, m_symbolSize, color, devicePixelRatioF()), dimmed));
            venue->setObjectName(QStringLiteral("venueState"));
            venue->setProperty("symbol", symbol);
            const QString label = symbol == QLatin1String("link") ? L10n::t("Link sent") : L10n::t("Answered");
            venue->setAccessibleName(label);
            venue->setToolTip(fresh ? L10n::t("The venue answered. Check the details and apply them to the day sheet.") : label);
            venue->resize(venue->sizeHint());
            m_venueBox->resize(venue->size());
        }
        setAccessibleDescription(help(0) + QStringLiteral(", ") + help(1));
    }

    QStringList texts() const { return {m_checklist, m_filled}; }
    QString help(int line) const
    {
        return line == 0 ? L10n::t("Checklist") + QStringLiteral(": ") + m_checklist
                         : L10n::t("Details filled in") + QStringLiteral(": ") + m_filled;
    }

    QSize sizeHint() const override
    {
        const int venue = m_venueBox ? m_venueBox->width() + gap : 0;
        const int first = venue + m_symbolSize + gap + textWidth(0);
        const int second = m_symbolSize + gap + textWidth(1);
        return QSize(std::max(first, second), 2 * lineHeight() + 1);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ToolTip) {
            auto *help = static_cast<QHelpEvent *>(event);
            const int line = help->pos().y() < lineHeight() + 1 ? 0 : 1;
            QToolTip::showText(help->globalPos(), this->help(line), this, lineRect(line));
            return true;
        }
        return QWidget::event(event);
    }

    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (m_venueBox) {
            const QRect line = lineRect(0);
            const int right = width() - textWidth(0) - gap - m_symbolSize - gap;
            m_venueBox->move(right - m_venueBox->width(), line.top() + (line.height() - m_venueBox->height()) / 2);
        }
    }

    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::FontChange) {
            m_widths = {-1, -1};
            m_lineHeight = -1;
        }
        QWidget::changeEvent(event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (m_dimmed)
            p.setOpacity(dimmedOpacity);
        // On the chosen row texts and symbols take the selection's text colour, as labels do.
        const bool selected = RBRowSelection::inSelectedRow(this);
        const QColor ink = selected ? palette().color(QPalette::HighlightedText) : QColor(RB::secondaryLabel());
        const QColor symbolInk = RBRowSelection::textColour(this, RB::secondaryLabel());
        drawLine(p, 0, QStringLiteral("checklist"), ink, symbolInk);
        drawLine(p, 1, QStringLiteral("square.and.pencil"), ink, symbolInk);
    }

private:
    static constexpr int gap = 4;

    // Measured once for the font, as the counts' widths: the list and the row ask the size of
    // the counts as they place them, several times a row.
    int lineHeight() const
    {
        if (m_lineHeight < 0)
            m_lineHeight = std::max(m_symbolSize, fontMetrics().height());
        return m_lineHeight;
    }
    const QString &count(int line) const { return line == 0 ? m_checklist : m_filled; }
    // A line's count's width, measured once for the font: the list asks a row's size as it
    // makes it, and lays it out and paints it after. From the line shaped once for the run,
    // which its paint draws: the same few counts come back in every row of every list made.
    int textWidth(int line) const
    {
        int &width = m_widths[line];
        if (width < 0)
            width = RBTextLine::width(font(), count(line));
        return width;
    }
    QRect lineRect(int line) const
    {
        const int h = lineHeight();
        const int top = (height() - (2 * h + 1)) / 2 + line * (h + 1);
        return QRect(0, top, width(), h);
    }

    void drawLine(QPainter &p, int index, const QString &symbol, const QColor &ink, const QColor &symbolInk) const
    {
        const QRect line = lineRect(index);
        const int w = textWidth(index);
        p.setPen(ink);
        RBTextLine::draw(p, QRect(line.right() + 1 - w, line.top(), w, line.height()), count(index),
                         Qt::AlignLeft | Qt::AlignVCenter);
        const QRect at(line.right() + 1 - w - gap - m_symbolSize, line.top() + (line.height() - m_symbolSize) / 2,
                       m_symbolSize, m_symbolSize);
        p.drawPixmap(at, RBSymbol::pixmap(symbol, m_symbolSize, symbolInk, devicePixelRatioF()));
    }

    QString m_checklist;
    QString m_filled;
    bool m_dimmed;
    int m_symbolSize = 10;
    QWidget *m_venueBox = nullptr;
    mutable std::array<int, 2> m_widths{-1, -1}; // by line, -1 until measured
    mutable int m_lineHeight = -1;
};


QString AdvanceRowView::venueSymbol(const AdvanceRow &row)
{
    if (row.venueSubmittedAt) {
        const bool applied = row.appliedAt && !(*row.appliedAt < *row.venueSubmittedAt);
        return applied ? QStringLiteral("envelope.open") : QStringLiteral("envelope.badge");
    }
    return row.link ? QStringLiteral("link") : QString();
}

QString AdvanceRowView::title(const AdvanceRow &row)
{
    return title(row, DayFormat::todayISO());
}

QString AdvanceRowView::title(const AdvanceRow &row, const QString &today)
{
    const QString day = DayFormat::shortText(row.date);
    return row.date == today ? L10n::t("Today") + QStringLiteral(" · ") + day : day;
}

AdvanceRowView::Texts AdvanceRowView::texts(const AdvanceRow &row)
{
    Texts out;
    out.today = DayFormat::todayISO();
    out.title = title(row, out.today);
    out.detail = detail(row);
    return out;
}

QString AdvanceRowView::detail(const AdvanceRow &row)
{
    if (row.place && !row.place->isEmpty())
        return *row.place;
    if (row.city && !row.city->isEmpty())
        return *row.city;
    return L10n::t("No place yet");
}

AdvanceRowView::AdvanceRowView(const AdvanceModel &model, const AdvanceRow &row, QWidget *parent)
    : AdvanceRowView(model, row, texts(row), parent)
{
}

AdvanceRowView::AdvanceRowView(const AdvanceModel &model, const AdvanceRow &row, const Texts &texts, QWidget *parent)
    : RBTwoLineRow(texts.title, texts.detail, model.statusLabel(row.effectiveStatus()),
                   AdvanceStyle::tone(row.effectiveStatus()), row.date < texts.today, 0, countsSpacing, parent)
{
    // The margins before the counts: the row places its parts as its margins change, and again
    // once it has its fonts below.
    setContentsMargins(12, 6, 12, 6);
    m_counts = new AdvanceRowCounts(row, isDimmed(), this);
    setTrailing(m_counts);
    // Readers hear the day, then the place and the status; the counts are a part of the row.
    RBAccessible::setRow(this, [this] { return RBAccessible::Row{titleText(), {detailText(), pillText()}}; });
    RBWidgets::setPlainToolTip(this, titleText() + QStringLiteral(" · ") + detailText());
    applyLook();
}

QStringList AdvanceRowView::counts() const
{
    return m_counts->texts();
}

QWidget *AdvanceRowView::countsWidget() const
{
    return m_counts;
}
