#include "merch/views/MerchRows.h"

#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBFitLabel.h"
#include "design/RBListIcon.h"
#include "design/RBListRow.h"
#include "design/RBPill.h"
#include "design/RBRowSelection.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "merch/MerchFmt.h"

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
    if (r.seeRevenue && ov.totals->gross)
        text += dot + MerchFmt::money(ov.totals->gross, ov.currency);
    return text;
}

std::optional<QString> showFigure(const MerchShowRow &s, const MerchRights &r, const std::optional<QString> &currency)
{
    if (!s.result)
        return std::nullopt;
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
    if (!multi)
        return sizePart;
    const QString artist = item.artistName ? *item.artistName : L10n::t("Shared");
    return artist + QStringLiteral(" — ") + sizePart;
}

QString orderSupplier(const MerchOrder &o)
{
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
    return RBTone::Neutral;
}

QString dayText(const QString &date)
{
    return DayFormat::iso(date) ? DayFormat::shortText(date.left(10)) : date;
}

RBPill *stateBadge(const QString &state, const std::optional<QString> &date)
{
    return stateBadge(state, date, DayFormat::todayISO());
}

RBPill *stateBadge(const QString &state, const std::optional<QString> &date, const QString &today)
{
    if (state == u"done")
        return new RBPill(L10n::t("Counted"), RBTone::Accent, QStringLiteral("checkmark"));
    if (state == u"partial")
        return new RBPill(L10n::t("Partly counted"), RBTone::Warning);
    if (date && today < *date)
        return nullptr;
    return new RBPill(L10n::t("Not counted"), RBTone::Neutral);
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
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("merchShowRow"));
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 2, 0, 2);
    h->setSpacing(8);

    const bool today = s.date == todayDate;
    const bool cancelled = s.cancelled.value_or(false);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    QFont dayFont = Fs::weighted(Fs::body(), today ? QFont::Bold : QFont::Medium);
    dayFont.setStrikeOut(cancelled);
    RBFitLabel *day = line(dayText(s.date), dayFont, today ? std::optional<RBDynamicColor>(RB::accent()) : std::nullopt);
    day->setObjectName(QStringLiteral("day"));
    texts->addWidget(day);
    const QString place = s.city ? *s.city : s.place.value_or(QString());
    texts->addWidget(line(place, Fs::callout(), RB::secondaryLabel()));
    h->addLayout(texts, 1);
    h->addSpacing(4);

    auto *trailing = new QVBoxLayout;
    trailing->setSpacing(2);
    if (RBPill *badge = stateBadge(s.state, s.date, todayDate))
        trailing->addWidget(badge, 0, Qt::AlignRight);
    if (const auto text = showFigure(s, r, currency)) {
        QLabel *f = figure(*text);
        f->setObjectName(QStringLiteral("figure"));
        trailing->addWidget(f, 0, Qt::AlignRight);
    }
    h->addLayout(trailing);
    RBWidgets::setOpacity(row, cancelled ? 0.55 : 1.0);
    return row;
}

QWidget *itemRow(const MerchItem &item, const QString &currency, bool multi)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("merchItemRow"));
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 2, 0, 2);
    h->setSpacing(8);
    h->addWidget(new MerchKindIcon(item.kind, 2.2), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    RBFitLabel *name = line(item.name, Fs::weighted(Fs::body(), QFont::Medium));
    name->setToolTip(item.name);
    texts->addWidget(name);
    RBFitLabel *sub = line(itemSubtitle(item, multi), Fs::callout(), RB::secondaryLabel());
    sub->setObjectName(QStringLiteral("subtitle"));
    texts->addWidget(sub);
    h->addLayout(texts, 1);
    h->addSpacing(4);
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
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 2, 0, 2);
    h->setSpacing(8);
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
    return parts.join(QChar(0x1f));
}

// A text that may be missing: missing and empty stay apart.
QString maybe(const std::optional<QString> &text)
{
    return text ? u'=' + *text : QString();
}

} // namespace

QString overviewRowContent(const MerchOverview &ov, const MerchRights &r)
{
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
    if (s.state == u"done")
        badge = L10n::t("Counted");
    else if (s.state == u"partial")
        badge = L10n::t("Partly counted");
    else if (!(today < s.date))
        badge = L10n::t("Not counted");
    return joined({dayText(s.date), s.date == today ? QStringLiteral("today") : QString(),
                   s.cancelled.value_or(false) ? QStringLiteral("cancelled") : QString(), s.city ? *s.city : s.place.value_or(QString()),
                   s.state, badge, maybe(showFigure(s, r, currency))});
}

QString itemRowContent(const MerchItem &item, const QString &currency, bool multi)
{
    const bool archived = item.archived.value_or(false);
    return joined({MerchFmt::kindIcon(item.kind), item.name, itemSubtitle(item, multi),
                   archived ? u'~' + L10n::t("Archived") : MerchFmt::money(item.price, currency)});
}

QString orderRowContent(const MerchOrder &o, bool multi)
{
    return joined({orderSupplier(o), orderSubLine(o, multi), o.status, MerchFmt::statusLabel(o.status)});
}

} // namespace MerchRows

MerchKindIcon::MerchKindIcon(const std::optional<QString> &kind, double factor, QWidget *parent)
    : QWidget(parent), m_symbol(MerchFmt::kindIcon(kind)), m_factor(factor)
{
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
    const int symbol = Fs::round(s * 0.5);
    const QColor ink = RBRowSelection::textColour(this, RB::secondaryLabel());
    const QPixmap pm = RBSymbol::pixmap(m_symbol, symbol, ink, devicePixelRatioF());
    p.drawPixmap(QRectF((s - symbol) / 2.0, (s - symbol) / 2.0, symbol, symbol), pm, pm.rect());
}
