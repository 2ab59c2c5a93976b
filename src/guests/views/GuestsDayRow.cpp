#include "guests/views/GuestsDayRow.h"

#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBRowSelection.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"

#include <QtGui/QPainter>

namespace {

constexpr qreal dimmedOpacity = RBTwoLineRow::dimmedOpacity;
constexpr int padding = 2;      // above and below the lines, inside the row's margins
constexpr int countSpacing = 12; // between the lines and the count
constexpr int symbolSpacing = 6; // between the ticket symbol and its number

const QString &ticketSymbol()
{
    static const QString name = QStringLiteral("ticket");
    return name;
}

} // namespace

// The approved tickets: the ticket symbol, as tall as the font, and the number, in the
// secondary colour. A child of its own, so that it keeps its tooltip.
class GuestsDayCount : public QWidget {
public:
    GuestsDayCount(const QString &text, bool dimmed, QWidget *parent) : QWidget(parent), m_text(text), m_dimmed(dimmed)
    {
        setObjectName(QStringLiteral("count"));
        setAccessibleName(text);
        RBWidgets::setPlainToolTip(this, L10n::t("Tickets approved") + QStringLiteral(": ") + text);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        setFont(Fs::subheadline());
    }

    QString text() const { return m_text; }

    // Measured once for the font: the list asks a row's size as it makes it, and lays it out
    // after.
    QSize sizeHint() const override
    {
        if (!m_hint.isValid()) {
            const QFontMetrics fm(font());
            const int symbol = QFontInfo(font()).pixelSize();
            m_hint = QSize(symbol + symbolSpacing + fm.horizontalAdvance(m_text), std::max(symbol, fm.height()));
        }
        return m_hint;
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::FontChange)
            m_hint = QSize();
        QWidget::changeEvent(event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (m_dimmed)
            p.setOpacity(dimmedOpacity);
        const QColor colour = RBRowSelection::textColour(this, QColor(RB::secondaryLabel()));
        const int symbol = QFontInfo(font()).pixelSize();
        p.drawPixmap(QRect(0, (height() - symbol) / 2, symbol, symbol),
                     RBSymbol::pixmap(ticketSymbol(), symbol, colour, devicePixelRatioF()));
        p.setFont(font());
        p.setPen(colour);
        const int x = symbol + symbolSpacing;
        p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, m_text);
    }

private:
    QString m_text;
    bool m_dimmed;
    mutable QSize m_hint; // invalid until measured
};

GuestsDayRow::GuestsDayRow(const QString &title, const QString &detail, const QString &pill, const QString &count,
                           const QString &help, bool dimmed, QWidget *parent)
    : RBTwoLineRow(title, detail, pill, RBTone::Warning, dimmed, padding, countSpacing, parent)
{
    m_count = new GuestsDayCount(count, dimmed, this);
    setTrailing(m_count);
    RBAccessible::setRow(this, [this] {
        QStringList details;
        if (!detailText().isEmpty())
            details << detailText();
        if (!pillText().isEmpty())
            details << pillText();
        details << m_count->text();
        return RBAccessible::Row{titleText(), details};
    });
    RBWidgets::setPlainToolTip(this, help);
    applyLook();
}

QWidget *GuestsDayRow::countLabel() const
{
    return m_count;
}

void GuestsDayRow::fontsChanged()
{
    if (m_count)
        m_count->setFont(Fs::subheadline());
}
