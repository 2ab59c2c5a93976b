#include "money/views/MoneyListRows.h"

#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBFitLabel.h"
#include "design/RBPill.h"
#include "design/RBWidgets.h"
#include "money/MoneyFmt.h"
#include "money/MoneyLabels.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QLabel *line(const QString &text, const QFont &font, bool secondary = false)
{
    QLabel *label = RBWidgets::textLabel(text, false);
    label->setFont(font);
    if (secondary)
        RBWidgets::setForeground(label, RB::secondaryLabel());
    return label;
}

// A line of the left column: it gives way to the amount, shortened at its end.
RBFitLabel *fitLine(const QString &text, const QFont &font, bool secondary = false)
{
    auto *label = new RBFitLabel(text);
    label->setFont(font);
    label->setMinimumScale(1);
    if (secondary)
        label->setColorSource([] { return QColor(RB::secondaryLabel()); });
    return label;
}

// A column of lines, 2 apart. Columns are layouts, not widgets: a long list builds and shows
// every row, so each widget fewer counts.
QVBoxLayout *column()
{
    auto *lines = new QVBoxLayout;
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    return lines;
}

// Two columns: the lines on the left take what room there is, the amount and pill stay whole.
// Each column stands at the top of the row, its lines at their own height.
void arrange(QWidget *row, QVBoxLayout *left, QVBoxLayout *right)
{
    left->addStretch(1);
    right->addStretch(1);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(8);
    layout->addLayout(left, 1);
    layout->addSpacing(4);
    layout->addLayout(right, 0);
}

} // namespace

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
    const std::optional<MoneyBadge> badge = statusBadge(row, today);
    const QString total = row.result && row.result->total ? MoneyFmt::amount(row.result->total, row.currency) : QString();
    return QStringList{MoneyFmt::day(row.date), row.date == today ? u"today"_s : QString(), row.status.value_or(QString()), row.city.value_or(QString()),
                       sub(row, multi), total, badge ? badge->text : QString(),
                       badge ? QString::number(int(badge->tone.kind())) : QString()}
        .join(u'\x1f');
}

MoneyShowRow::MoneyShowRow(const MoneyRow &row, bool multi, QWidget *parent) : MoneyShowRow(row, multi, DayFormat::todayISO(), parent)
{
}

MoneyShowRow::MoneyShowRow(const MoneyRow &row, bool multi, const QString &today, QWidget *parent) : QWidget(parent)
{
    const bool isToday = row.date == today;
    const bool cancelled = row.status == u"cancelled"_s;

    QVBoxLayout *lines = column();
    auto *main = new QHBoxLayout;
    main->setSpacing(6);
    QFont dayFont = Fs::system(Fs::scaled(13), isToday ? QFont::Bold : QFont::DemiBold);
    dayFont.setStrikeOut(cancelled);
    QLabel *day = line(MoneyFmt::day(row.date), dayFont);
    if (isToday)
        RBWidgets::setForeground(day, RB::accent());
    const QString city = row.city && !row.city->isEmpty() ? *row.city : u"–"_s;
    QFont cityFont = Fs::system(Fs::scaled(13), QFont::Medium);
    cityFont.setStrikeOut(cancelled);
    RBFitLabel *place = fitLine(city, cityFont);
    place->setToolTip(row.city.value_or(QString()));
    main->addWidget(day);
    main->addWidget(place, 1);
    lines->addLayout(main);
    const QString subText = sub(row, multi);
    RBFitLabel *subLine = fitLine(subText, Fs::system(Fs::scaled(12)), true);
    subLine->setToolTip(subText);
    lines->addWidget(subLine);

    QVBoxLayout *figures = column();
    QString total;
    if (row.result && row.result->total) {
        total = MoneyFmt::amount(row.result->total, row.currency);
        figures->addWidget(line(total, Fs::system(Fs::scaled(12), QFont::DemiBold)), 0, Qt::AlignRight);
    }
    const auto badge = statusBadge(row, today);
    if (badge)
        figures->addWidget(new RBPill(badge->text, badge->tone), 0, Qt::AlignRight);

    arrange(this, lines, figures);
    // Readers hear the day and city, then the second line, the payout and the state.
    const QStringList details{subText, total, badge ? badge->text : QString()};
    RBAccessible::setRow(this, [name = day->text() + u", "_s + city, details] { return RBAccessible::Row{name, details}; });
    if (cancelled)
        RBWidgets::setOpacity(this, 0.55);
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
    const MoneyBadge badge = pill(row);
    return QStringList{title(row), detail(row), MoneyFmt::amount(row.gross, row.currency), badge.text, QString::number(int(badge.tone.kind()))}
        .join(u'\x1f');
}

MoneyInvoiceRowView::MoneyInvoiceRowView(const MoneyInvoiceRow &row, bool multi, QWidget *parent) : QWidget(parent)
{
    Q_UNUSED(multi); // the row shows the same on tours with one or several artists
    QVBoxLayout *lines = column();
    lines->addWidget(fitLine(title(row), Fs::system(Fs::scaled(13), QFont::Medium)));
    const QString detailText = detail(row);
    RBFitLabel *detailLine = fitLine(detailText, Fs::system(Fs::scaled(12)), true);
    detailLine->setToolTip(detailText);
    lines->addWidget(detailLine);

    QVBoxLayout *figures = column();
    const QString gross = MoneyFmt::amount(row.gross, row.currency);
    figures->addWidget(line(gross, Fs::system(Fs::scaled(12), QFont::DemiBold)), 0, Qt::AlignRight);
    const MoneyBadge badge = pill(row);
    figures->addWidget(new RBPill(badge.text, badge.tone), 0, Qt::AlignRight);
    arrange(this, lines, figures);
    const QStringList details{detailText, gross, badge.text};
    RBAccessible::setRow(this, [name = title(row), details] { return RBAccessible::Row{name, details}; });
}
