/*
 * Shows one show day: settlement, counts per size and show details, with a switch between artist
 * parts. The pane joins date, part, model revision and tour into a key; a model change, a tour
 * change, a new part or the pane becoming visible compares that key with the last one and loads
 * only when it differs. load() fetches the sheet, drops answers that are out of date and stores
 * the others; redraw() then throws the body away and builds it anew from the members. The cards
 * take finished figures from the sheet, and the user's rights decide which settlement lines
 * appear.
 */
#include "merch/views/MerchShowPane.h"

#include "app/Shortcuts.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBBox.h"
#include "design/RBCard.h"
#include "design/RBSideScroll.h"
#include "design/RBEmptyState.h"
#include "design/RBInlineMessage.h"
#include "design/RBLoading.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBSegmentedPicker.h"
#include "design/RBSurface.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "design/RBText.h"
#include "merch/MerchFmt.h"
#include "merch/MerchModel.h"
#include "merch/views/MerchBlocks.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

QString two(double value)
{
    // Should the formatter return an empty text, plain printf formatting steps in, so 7.5 still
    // reads 7.50 and no figure is left blank.
    const QString text = MerchFmt::formatter(value, 2);
    return text.isEmpty() ? QString::asprintf("%.2f", value) : text;
}

QString rate(const MerchSettle &res, std::optional<double> MerchRates::*field)
{
    return res.rates ? MerchFmt::num((*res.rates).*field) : QStringLiteral("–");
}

} // namespace

// --- Settlement card -------------------------------------------------------------------------

QString MerchSettleCard::deduction(double amount)
{
    // The sign is put in front whatever the amount is, so callers pass the size of the deduction:
    // 7.5 becomes minus 7.50.
    return QStringLiteral("\u2212 ") + two(amount);
}

QString MerchSettleCard::perHeadText(double amount, const MerchSettle &res, const QString &currency)
{
    QString text = two(amount);
    if (!currency.isEmpty())
        text += u' ' + currency;
    if (res.unitsPerHead)
        text += QStringLiteral(" · ") + MerchFmt::num(res.unitsPerHead) + u' ' + L10n::t("pieces per head");
    return text;
}

std::optional<QString> MerchSettleCard::missingText(qint64 missing)
{
    // Zero or less gives no text, so the caller adds no warning; 1 has its own sentence, and from
    // 2 on the number replaces {n}.
    if (missing < 1)
        return std::nullopt;
    if (missing == 1)
        return L10n::t("1 size is not counted out yet – it is not included.");
    return L10n::t("{n} sizes are not counted out yet – they are not included.").replace(QStringLiteral("{n}"), QString::number(missing));
}

MerchSettleCard::MerchSettleCard(const MerchSettle &res, const MerchRights &r, const QString &currency, qint64 missing,
                                 QWidget *parent)
    : QWidget(parent)
{
    struct Line {
        QString label;
        QString value;
        bool bold = false;
        bool muted = false;
    };
    QList<Line> lines;
    const auto money = [&](std::optional<double> v) { return MerchFmt::money(v, currency); };
    lines.append({L10n::t("Sold"), QString::number(res.pieces)});
    if (r.seeRevenue) {
        const bool till = res.tillUsed.value_or(false);
        lines.append({till ? L10n::t("Gross") + QStringLiteral(" (") + L10n::t("from the till") + u')' : L10n::t("Gross"),
                      money(res.gross)});
        // A difference of 0 is left out. A plus is added by hand to a positive difference, while a
        // negative one gets no extra sign here.
        if (till && res.tillDiff && *res.tillDiff != 0)
            lines.append({L10n::t("Till vs. counted stock"), (*res.tillDiff > 0 ? QStringLiteral("+") : QString()) + money(res.tillDiff),
                          false, true});
        if (res.tax && *res.tax != 0)
            lines.append({L10n::t("Tax / VAT ({p} %)").replace(QStringLiteral("{p}"), rate(res, &MerchRates::taxPct)),
                          deduction(*res.tax)});
    }
    if (r.seeProfit) {
        // Both cuts are summed into one line and a missing one counts as 0: 40 on soft goods and
        // 15 on hard goods show as a deduction of 55. A sum of 0 shows no line.
        const double venue = res.feeSoft.value_or(0) + res.feeHard.value_or(0);
        if (venue != 0)
            lines.append({L10n::t("Venue cut") + QStringLiteral(" (") + rate(res, &MerchRates::feeSoft) + QStringLiteral(" % / ")
                              + rate(res, &MerchRates::feeHard) + QStringLiteral(" %)"),
                          deduction(venue)});
        if (res.card && *res.card != 0)
            lines.append({L10n::t("Card fees"), deduction(*res.card)});
        lines.append({L10n::t("Net"), money(res.net), true});
        if (r.seeCost && res.cogs)
            lines.append({L10n::t("Cost of goods"), deduction(*res.cogs)});
        lines.append({L10n::t("Profit"), money(res.profit), true});
    }
    // Money per head needs the revenue right. Without it, or without the amount, the pieces alone
    // can still be shown, as they reveal no income.
    const bool perHead = r.seeRevenue && res.perHead;
    if (perHead)
        lines.append({L10n::t("Per head"), perHeadText(*res.perHead, res, currency)});
    else if (res.unitsPerHead)
        lines.append({L10n::t("Pieces per head"), MerchFmt::num(res.unitsPerHead)});

    auto *content = new QWidget;
    auto *v = RBBox::column(content, 8);
    auto *gridHost = new QWidget;
    auto *grid = RBBox::grid(gridHost, 24, 4);
    int row = 0;
    for (const Line &line : lines) {
        m_lines.append({line.label, line.value});
        // A long label wraps in a narrow column; the figures keep their line.
        QLabel *label = RBWidgets::textLabel(line.label, true);
        label->setFont(Fs::weighted(Fs::body(), line.bold ? QFont::DemiBold : QFont::Normal));
        QLabel *value = RBWidgets::textLabel(line.value, false);
        value->setFont(Fs::weighted(Fs::body(), line.bold ? QFont::Bold : QFont::Normal));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (line.muted) {
            RBWidgets::setForeground(label, RB::secondaryLabel());
            RBWidgets::setForeground(value, RB::secondaryLabel());
        }
        grid->addWidget(label, row, 0);
        grid->addWidget(value, row, 1);
        ++row;
    }
    grid->setColumnStretch(2, 1);
    v->addWidget(gridHost);
    if (const auto text = missingText(missing))
        v->addWidget(new RBInlineMessage(*text, RBTone::Warning));
    m_title = r.seeRevenue ? L10n::t("Settlement") : L10n::t("Sold");
    auto *layout = RBBox::column(this);
    layout->addWidget(new RBCard(m_title, QStringLiteral("eurosign"), 16, content));
}

// --- Counts table ----------------------------------------------------------------------------

QStringList MerchCountsTable::cells(const MerchSheetRow &r)
{
    const QString dash = QStringLiteral("–");
    // For added stock and comps, 0 and unknown look the same: both give a dash.
    const auto nonZero = [&](std::optional<qint64> v) { return v && *v != 0 ? QString::number(*v) : dash; };
    // The order must match the table's columns, which are read by index. A row with 20 in, 5
    // added, no comps and Out still due gives 20, 5, a dash and a question mark, then a dash for
    // Sold until it is known.
    return {r.countIn ? QString::number(*r.countIn) : QString(), nonZero(r.added), nonZero(r.comps),
            r.out ? QString::number(*r.out) : (r.needsOut.value_or(false) ? QStringLiteral("?") : dash),
            r.sold ? QString::number(*r.sold) : dash};
}

MerchCountsTable::MerchCountsTable(const MerchSheet &sheet, QWidget *parent) : QWidget(parent)
{
    auto *content = new QWidget;
    auto *v = RBBox::column(content, 8);
    auto *gridHost = new QWidget;
    gridHost->setObjectName(QStringLiteral("countsGrid"));
    QGridLayout *grid = merchTable(
        gridHost, {{"Item", false}, {"In", true}, {"Added stock", true}, {"Comps", true}, {"Out", true}, {"Sold", true}});
    grid->setVerticalSpacing(4);
    int row = 2;
    for (const MerchSheetRow &r : sheet.rows) {
        auto *item = new QWidget;
        auto *h = RBBox::row(item, 4);
        if (r.variant.itemName)
            h->addWidget(RBWidgets::textLabel(*r.variant.itemName, false), 0, Qt::AlignBaseline);
        QLabel *size = RBWidgets::textLabel(r.variant.label, false);
        RBWidgets::setForeground(size, RB::secondaryLabel());
        h->addWidget(size, 0, Qt::AlignBaseline);
        h->addStretch(1);
        grid->addWidget(item, row, 0);
        const QStringList texts = cells(r);
        grid->addWidget(merchNum(texts[0], false, r.carried.value_or(false) ? std::optional<QColor>(RB::secondaryLabel()) : std::nullopt),
                        row, 1);
        grid->addWidget(merchNum(texts[1]), row, 2);
        grid->addWidget(merchNum(texts[2]), row, 3);
        // The warning colour hangs on the exact text cells() returns, so a different mark there
        // needs the same change here.
        grid->addWidget(merchNum(texts[3], false, texts[3] == u"?" ? std::optional<QColor>(RB::warning()) : std::nullopt), row, 4);
        grid->addWidget(merchNum(texts[4], true), row, 5);
        ++row;
    }
    grid->setColumnStretch(0, 1);
    v->addWidget(new RBSideScroll(gridHost));
    QLabel *explain = RBWidgets::textLabel(L10n::t("In is filled from the last count (or the opening stock). Sold = In + Added − "
                                                   "Comps − Out. Comps are pieces given away, damaged or kept by the band."),
                                           true);
    explain->setFont(Fs::caption());
    RBWidgets::setForeground(explain, RB::secondaryLabel());
    v->addWidget(explain);
    auto *layout = RBBox::column(this);
    layout->addWidget(new RBCard(L10n::t("Counts"), QStringLiteral("number"), 16, content));
}

// --- Show pane ---------------------------------------------------------------------------------

MerchShowPane::MerchShowPane(AppStore &store, QString date, QWidget *parent)
    : QWidget(parent), m_store(store), m_date(std::move(date))
{
    // redraw() adds the body through layout(), so the layout must exist before the first call.
    // Nothing is loaded here; the first show event does that.
    RBBox::column(this);
    connect(&MerchModel::shared(), &MerchModel::changed, this, &MerchShowPane::keyChanged);
    connect(&store, &AppStore::selectedTourIDChanged, this, &MerchShowPane::keyChanged);
    redraw();
}

void MerchShowPane::showEvent(QShowEvent *event)
{
    // Changes that arrive while the pane is hidden are ignored by keyChanged(), so showing it is
    // the moment to catch up. Showing it again with the same key loads nothing.
    QWidget::showEvent(event);
    keyChanged();
}

QString MerchShowPane::loadKey() const
{
    // Joins what the request and its freshness depend on. With no part, revision 7 and tour 12,
    // the date is followed by |-|7|12.
    return m_date + u'|' + m_part.value_or(QStringLiteral("-")) + u'|' + QString::number(MerchModel::shared().revision()) + u'|'
           + m_store.selectedTourID().value_or(QString());
}

void MerchShowPane::keyChanged()
{
    if (!isVisible())
        return;
    const QString key = loadKey();
    if (key == m_key)
        return;
    // The key is stored before loading, so further signals with the same key do not start a second
    // load. A failed load leaves it in place too, so the next try needs a new key or a direct call
    // of load().
    m_key = key;
    load();
}

void MerchShowPane::setPart(const std::optional<QString> &part)
{
    m_part = part;
    redraw();
    keyChanged();
}

QCoro::Task<> MerchShowPane::load()
{
    const auto base = MerchModel::base(m_store);
    if (!base)
        co_return;
    // A pane without a part first takes the model's default. If there is none, loading goes on
    // without a part, and the answer may name one.
    if (!m_part) {
        m_part = MerchModel::shared().defaultPart();
        if (m_part) {
            // The new part is a new key: that run does the loading.
            keyChanged();
            co_return;
        }
    }
    m_loading = true;
    // Each load takes a new number. If load 4 starts while load 3 waits, the answer to 3 finds 4
    // here and leaves without touching the loading flag, which now belongs to 4.
    const quint64 generation = ++m_generation;
    redraw();
    // Copied before the wait, since the selection can change before the answer is there; the check
    // afterwards compares against these copies.
    const QString tour = m_store.selectedTourID().value_or(QString());
    const std::optional<QString> part = m_part;
    const int revision = MerchModel::shared().revision();
    QString path = *base + QStringLiteral("/day/") + API::segment(m_date);
    // No part and "all" are both sent without an artist and share one cache key. Encoding keeps a
    // part such as a&b from splitting the query.
    if (part && *part != u"all")
        path += QStringLiteral("?artist=") + QString::fromLatin1(QUrl::toPercentEncoding(*part));
    const QString cacheKey = QStringLiteral("merch-day-") + tour + u'-' + m_date + u'-' + part.value_or(QStringLiteral("all"));
    // The pane may be deleted during the wait. This pointer turns null then and is tested first,
    // before any member is read.
    QPointer<MerchShowPane> self = this;
    auto answer = co_await m_store.fetch<MerchSheet>(path, cacheKey);
    // Only the answer for what is still asked for may show: a slow answer for another tour,
    // part or revision would put one part's count under another's switch.
    if (!self || generation != m_generation)
        co_return;
    m_loading = false;
    // The number alone misses changes made while the pane is hidden, because keyChanged() starts
    // no load then. Such an answer is dropped, and the next show event loads under the new key.
    if (m_store.selectedTourID().value_or(QString()) != tour || m_part != part || MerchModel::shared().revision() != revision) {
        redraw();
        co_return;
    }
    if (!answer) {
        m_error = L10n::t("Could not load the count.");
    } else {
        m_sheet = std::move(*answer);
        m_error.reset();
        if (!m_part && m_sheet->rights.multi && m_sheet->rights.scope)
            m_part = m_sheet->rights.scope->key;
        // Taking over the part from the answer changed the key. Storing it again keeps the next
        // signal from loading the same sheet once more.
        m_key = loadKey();
    }
    redraw();
}

QString MerchShowPane::subtitle() const
{
    const auto &ov = MerchModel::shared().overview();
    std::optional<MerchShowRow> row;
    if (ov && ov->shows) {
        for (const MerchShowRow &s : *ov->shows) {
            if (s.date == m_date) {
                row = s;
                break;
            }
        }
    }
    // The overview's city comes first, then the sheet's city, then its place, so a subtitle can
    // appear before the sheet is loaded. A cancelled show in Lyon gives "Lyon · Cancelled".
    QString first;
    if (row && row->city)
        first = *row->city;
    else if (m_sheet && m_sheet->day && m_sheet->day->city)
        first = *m_sheet->day->city;
    else if (m_sheet && m_sheet->day && m_sheet->day->place)
        first = *m_sheet->day->place;
    QStringList parts;
    if (!first.isEmpty())
        parts << first;
    if (row && row->cancelled.value_or(false))
        parts << L10n::t("Cancelled");
    return parts.join(QStringLiteral(" · "));
}

void MerchShowPane::redraw()
{
    // The running signal may come from the picker inside this old body, so it must not be deleted
    // at once. Hiding it keeps two bodies from showing until the event loop removes it.
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
    }
    m_countButton = nullptr;
    auto *pane = new MerchPane;
    m_body = pane;
    layout()->addWidget(pane);

    if (m_sheet) {
        const MerchSheet sheet = *m_sheet;
        const QString title = !sheet.rights.canCount ? L10n::t("Open") : sheet.saved ? L10n::t("Edit count") : L10n::t("Count now");
        m_countButton = new QPushButton(RBSymbol::icon(QStringLiteral("number.square")), RBText::literal(title));
        m_countButton->setObjectName(QStringLiteral("countButton"));
        RBPrimaryButtonStyle::shared()->apply(m_countButton);
        const QKeySequence shortcut(Qt::CTRL | Qt::Key_K);
        m_countButton->setShortcut(shortcut);
        m_countButton->setToolTip(Shortcuts::help(L10n::t("Merch count"), shortcut));
        m_countButton->setEnabled(!sheet.rows.isEmpty());
        const std::optional<QString> part = m_part;
        connect(m_countButton, &QPushButton::clicked, this,
                [sheet, part] { MerchModel::shared().setSheet(MerchSheetKind::forCount(sheet, part)); });
    }
    const QString title = DayFormat::iso(m_date) ? DayFormat::longText(m_date.left(10)) : m_date;
    const QString sub = subtitle();
    pane->addBlock(merchHeader(title, sub.isEmpty() ? std::nullopt : std::optional(sub), std::nullopt, m_countButton));

    const auto &ov = MerchModel::shared().overview();
    // The options come from the overview, not the sheet, so the switch can be used while the sheet
    // is loading. With a single option there is nothing to switch.
    if (ov && ov->rights && ov->rights->scope && ov->rights->scope->multi && ov->rights->scope->options.size() >= 2) {
        auto *picker = new RBSegmentedPicker;
        picker->setObjectName(QStringLiteral("partPicker"));
        picker->setAccessibleName(L10n::t("Artist"));
        for (const MerchScopeOption &o : ov->rights->scope->options)
            picker->addSegment(MerchFmt::scopeLabel(o.key, o.label), o.key);
        if (m_part)
            picker->setValue(*m_part);
        picker->setMaximumWidth(Fs::scaled(420, 483));
        // Connected after the value is set, so preselecting the part cannot call setPart() and
        // redraw from within redraw().
        connect(picker, &RBSegmentedPicker::activated, this, [this](const QVariant &value) { setPart(value.toString()); });
        pane->addBlock(picker);
    }
    if (m_error) {
        auto *error = new RBInlineMessage(*m_error, RBTone::Danger);
        error->setObjectName(QStringLiteral("error"));
        pane->addBlock(error);
    }
    if (m_sheet) {
        pane->addBlock(content(*m_sheet));
    } else if (m_loading) {
        auto *loading = new RBLoading(L10n::t("Loading count…"));
        loading->setMinimumHeight(Fs::scaled(160, 184));
        pane->addBlock(loading);
    }
}

QWidget *MerchShowPane::content(const MerchSheet &c)
{
    auto *box = new QWidget;
    auto *v = RBBox::column(box, 16);
    if (QWidget *note = merchRightsNote(c.rights))
        v->addWidget(note);
    // With no items there is nothing to settle or count, so this empty state stands alone below
    // the rights note.
    if (c.rows.isEmpty()) {
        auto *surface = new RBSurface(12);
        auto *sv = new QVBoxLayout(surface);
        sv->addWidget(new RBEmptyState(QStringLiteral("tshirt"), L10n::t("No merch yet"),
                                       L10n::t("Add your items once – then count in and out at every show."), std::nullopt,
                                       QString(), true));
        v->addWidget(surface);
        return box;
    }
    if (c.result)
        v->addWidget(new MerchSettleCard(*c.result, c.rights, c.currency, c.missing));
    else
        v->addWidget(merchNote(L10n::t("Not counted yet. In is filled from the last count (or the opening stock)."),
                               QStringLiteral("info.circle")));
    v->addWidget(new MerchCountsTable(c));
    // The card needs at least one value. Empty notes do not count, but an attendance of 0 does and
    // shows as 0.
    if (c.show && (c.show->attendance || (c.show->notes && !c.show->notes->isEmpty()) || c.show->tillTotal)) {
        auto *host = new QWidget;
        auto *grid = RBBox::grid(host, 16, 4);
        int row = 0;
        const auto add = [&](const QString &label, QWidget *value) {
            QLabel *l = RBWidgets::textLabel(label, false);
            RBWidgets::setForeground(l, RB::secondaryLabel());
            grid->addWidget(l, row, 0, Qt::AlignTop);
            grid->addWidget(value, row, 1);
            ++row;
        };
        if (c.show->attendance)
            add(L10n::t("Visitors"), RBWidgets::textLabel(QString::number(*c.show->attendance), false));
        if (c.show->tillTotal)
            add(L10n::t("Till total"), RBWidgets::textLabel(MerchFmt::money(c.show->tillTotal, c.currency), false));
        if (c.show->notes && !c.show->notes->isEmpty()) {
            QLabel *notes = RBWidgets::textLabel(*c.show->notes, true);
            notes->setTextInteractionFlags(Qt::TextSelectableByMouse);
            add(L10n::t("Notes"), notes);
        }
        grid->setColumnStretch(1, 1);
        v->addWidget(new RBCard(L10n::t("Show"), QStringLiteral("music.mic"), 16, host));
    }
    return box;
}
