/*
 * Builds the page of one show from a copy of its record, once, in the constructor; after that only
 * the error line is updated here. Each card method returns a new widget and decides from the
 * rights, the settled state and the optional parts of the record which texts and buttons it
 * contains. Buttons that need input open a sheet through the shared money model, while deleting
 * the deal, reopening the settlement and deleting a count ask first and then run through change().
 * That method sends only while the tour selected at construction is still selected, and it hands
 * the error or its absence to showError().
 */
#include "money/views/MoneyShowPage.h"

#include "design/Ask.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBBox.h"
#include "design/RBButtonStyle.h"
#include "design/RBCard.h"
#include "design/RBFlowLayout.h"
#include "design/RBInlineMessage.h"
#include "design/RBPill.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSegmentedPicker.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "money/MoneyChartFmt.h"
#include "money/MoneyFmt.h"
#include "money/MoneyModel.h"
#include "money/MoneySelection.h"
#include "money/MoneyShowLines.h"
#include "money/MoneyText.h"
#include "money/views/MoneyKit.h"
#include "money/views/MoneyPage.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <QtCore/QPointer>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGraphicsLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// An empty icon name gives a button without an icon, and a null style leaves the button's look to
// the caller, as "Delete deal" does with its flat red text.
QPushButton *styled(const QString &title, const QString &icon, RBButtonStyle *style)
{
    auto *button = new QPushButton(icon.isEmpty() ? QIcon() : RBSymbol::icon(icon), title);
    if (style)
        style->apply(button);
    return button;
}

QLabel *note(const QString &text, const QFont &font, const QColor &color, bool wrap = true)
{
    return moneyText(text, font, color, wrap);
}

// A divider row contributes only the rule; its label and value are not read. The extra 3 above and
// below come on top of the column's own spacing of 2, so a rule stands clearly apart from the rows
// it separates.
QWidget *lines(const QList<MoneyTextLine> &rows)
{
    QVBoxLayout *layout = nullptr;
    QWidget *box = moneyColumn(2, &layout);
    for (const MoneyTextLine &row : rows) {
        if (row.style == MoneyTextLine::divider) {
            layout->addSpacing(3);
            layout->addWidget(moneyDivider());
            layout->addSpacing(3);
        } else {
            layout->addWidget(new MoneyLineItem(row.label, row.value, row.style == MoneyTextLine::strong,
                                                row.style == MoneyTextLine::muted));
        }
    }
    return box;
}

// The show a control of the page acts on, as the page's title and subtitle say it.
QString spokenShow(const MoneyShow &show)
{
    return MoneyShowLines::title(show) + u", "_s + MoneyShowLines::subtitle(show);
}

} // namespace

// Copies the show and notes the selected tour and the show's key, because change() needs them long
// after the constructor has run. With no tour selected, m_tourID becomes an empty string, which
// never equals an absent selection, so change() then sends nothing. The content is built top to
// bottom in the order it appears: artist switch, state, error line, payout, deal, tickets,
// settlement.
MoneyShowPage::MoneyShowPage(AppStore &store, const MoneyShow &show, QWidget *parent)
    : QWidget(parent), m_store(store), m_show(show), m_tourID(store.selectedTourID().value_or(QString())),
      m_showKey(show.showKey())
{
    const MoneyModel &model = MoneyModel::shared();
    auto *content = new QWidget;
    auto *layout = RBBox::column(content, 16);

    // The switch needs both the multi flag and at least two artists; with one artist there would
    // be nothing to switch to. The overview may be absent, so it is tested before its rights are
    // read.
    if (model.overview() && model.overview()->rights.multi && model.overview()->rights.artists.size() >= 2) {
        auto *picker = new RBSegmentedPicker;
        picker->setObjectName(u"artistSwitch"_s);
        for (const MoneyArtist &artist : model.overview()->rights.artists)
            picker->addSegment(artist.name.value_or(QString()), artist.id);
        picker->setValue(show.artist.id);
        picker->setMaximumWidth(Fs::scaled(480));
        // Choosing an artist changes the selection in the model, not this page: the new key joins
        // this show's date with the chosen artist's id. The date is copied into the handler, since
        // the show parameter is a reference that need not outlive the constructor.
        connect(picker, &RBSegmentedPicker::activated, this, [date = show.date](const QVariant &id) {
            MoneyModel::shared().setSelection(MoneySelection::showKey(date, id.toString()));
        });
        layout->addWidget(picker, 0, Qt::AlignLeft);
    }

    // The state of the night.
    if (show.status == u"cancelled"_s)
        layout->addWidget(new RBPill(L10n::t("cancelled"), RBTone::Neutral), 0, Qt::AlignLeft);
    // At most one of these three notes appears, and settled wins over the source of the figures. A
    // show that is settled and also has the source "estimate" gets just the "settled" pill. The
    // "no ticket numbers yet" hint needs a result whose type is not "guarantee". The "cancelled"
    // pill above is independent and can stand beside any of them.
    if (MoneyShowLines::isSettled(show))
        layout->addWidget(new RBPill(L10n::t("settled"), RBTone::Accent, u"checkmark"_s), 0, Qt::AlignLeft);
    else if (show.source == u"estimate"_s && show.result)
        layout->addWidget(moneyHint(L10n::t("estimate from the last ticket count, before tax & costs"), u"chart.line.uptrend.xyaxis"_s));
    else if (show.source == u"none"_s && show.result && show.result->type != u"guarantee"_s)
        layout->addWidget(moneyHint(L10n::t("no ticket numbers yet"), u"ticket"_s));

    if (!show.rights.edit)
        layout->addWidget(moneyHint(L10n::t("You can see the numbers but not change them."), u"info.circle"_s));
    // The line is created hidden and stays in the layout for the life of the page, so showError()
    // can show or hide it without rebuilding anything.
    m_errorLine = new RBInlineMessage(QString(), RBTone::Danger);
    m_errorLine->setObjectName(u"showError"_s);
    m_errorLine->hide();
    layout->addWidget(m_errorLine);

    if (show.result)
        layout->addWidget(new RBCard(L10n::t("Payout"), u"banknote"_s, 16, payoutCard(*show.result)));
    // Stays null without a deal, without the edit right or once the show is settled, and the card
    // then gets no header button. Without a deal, dealCard() offers "Enter deal" in the card's
    // body instead, so the two never appear together.
    QPushButton *editDeal = nullptr;
    if (show.deal && show.rights.edit && !MoneyShowLines::isSettled(show)) {
        editDeal = new QPushButton(RBSymbol::icon(u"pencil"_s), L10n::t("Edit deal"));
        editDeal->setObjectName(u"cardEditDeal"_s);
        editDeal->setFlat(true);
        connect(editDeal, &QPushButton::clicked, this, [this] { MoneyModel::shared().setSheet(MoneySheet::forDeal(m_show)); });
    }
    // The card has to be built before the naming below: the button is created without a parent,
    // and parentWidget() is what the spoken name is attached to.
    auto *deal = new RBCard(L10n::t("Deal"), u"signature"_s, 16, dealCard(), editDeal);
    // The card's "Edit deal" stands beside the toolbar's own: readers hear whose deal it is.
    if (editDeal)
        RBAccessible::nameAfter(editDeal->parentWidget(), spokenShow(m_show));
    layout->addWidget(deal);
    // Adding counts hangs on its own right, countsEdit, and not on the edit right or the settled
    // state. Someone who may not change the deal can still have this button.
    QPushButton *addCount = nullptr;
    if (show.rights.countsEdit) {
        addCount = new QPushButton(RBSymbol::icon(u"plus"_s), L10n::t("Add count"));
        addCount->setObjectName(u"addCount"_s);
        addCount->setFlat(true);
        connect(addCount, &QPushButton::clicked, this, [this] { MoneyModel::shared().setSheet(MoneySheet::forCount(m_show)); });
    }
    layout->addWidget(new RBCard(L10n::t("Ticket sales"), u"ticket"_s, 16, ticketsCard(), addCount));
    if (show.deal)
        layout->addWidget(new RBCard(L10n::t("Settlement"), u"checkmark.seal"_s, 16, settlementCard()));

    // accessory() may return null, which stands for a page header without buttons.
    auto *outer = RBBox::column(this);
    outer->addWidget(new MoneyPage(MoneyShowLines::title(show), MoneyShowLines::subtitle(show), std::nullopt, false, content,
                                   accessory()));
}

// Builds the header's buttons from the record: the PDF when the settlement has one, "Edit deal"
// when the user may edit. With neither it returns null, so the page is not given an empty bar.
QWidget *MoneyShowPage::accessory()
{
    auto *bar = new QWidget;
    auto *row = RBBox::row(bar, 8);
    if (m_show.pdf && m_show.pdf->settlement) {
        QPushButton *pdf = styled(L10n::t("Settlement PDF"), u"doc.richtext"_s, RBSecondaryButtonStyle::shared());
        pdf->setObjectName(u"toolbarSettlementPdf"_s);
        pdf->setToolTip(L10n::t("Settlement PDF"));
        // The handler dereferences m_show.pdf without a new check. That holds because the button
        // exists only if the PDF was there, and m_show is not assigned again after construction.
        connect(pdf, &QPushButton::clicked, this, [this] {
            MoneyModel::shared().openFile(m_store, m_show.pdf->settlement, MoneyShowLines::settlementName(m_show));
        });
        row->addWidget(pdf);
    }
    if (m_show.rights.edit) {
        QPushButton *edit = styled(L10n::t("Edit deal"), u"pencil"_s, RBSecondaryButtonStyle::shared());
        edit->setObjectName(u"toolbarEditDeal"_s);
        edit->setToolTip(L10n::t("Edit deal"));
        // On a settled show this button stays visible but disabled, whereas the one on the deal
        // card is left out altogether. Reopening the settlement has to come first.
        edit->setEnabled(!MoneyShowLines::isSettled(m_show));
        connect(edit, &QPushButton::clicked, this, [this] { MoneyModel::shared().setSheet(MoneySheet::forDeal(m_show)); });
        row->addWidget(edit);
    }
    // Deleting the bar also removes its layout, so nothing is left behind when no button was
    // added.
    if (row->isEmpty()) {
        delete bar;
        return nullptr;
    }
    return bar;
}

// Stacks up to three blocks: the payout, the part for the artist and the merch. The last two
// appear only if MoneyShowLines returns rows for them, each with a divider in front, so an empty
// block leaves neither a heading nor a stray rule.
QWidget *MoneyShowPage::payoutCard(const MoneyResult &result)
{
    QVBoxLayout *layout = nullptr;
    QWidget *box = moneyColumn(8, &layout);
    layout->addWidget(lines(MoneyShowLines::payout(result, m_show.box, m_show.currency)));
    const QList<MoneyTextLine> artist = MoneyShowLines::forArtist(result, m_show.currency);
    if (!artist.isEmpty()) {
        layout->addWidget(moneyDivider());
        QLabel *heading = RBWidgets::textLabel(QString(), true);
        // The heading mixes a semibold part with a smaller grey one in a single label, which needs
        // rich text. Both translated texts are therefore escaped: a "<" or "&" in a translation
        // would otherwise be read as markup.
        heading->setTextFormat(Qt::RichText);
        heading->setText(u"<span style=\"font-weight:600\">%1</span> <span style=\"font-size:%2px; color:%3\">(%4)</span>"_s
                             .arg(L10n::t("For the artist").toHtmlEscaped())
                             .arg(Fs::scaled(10))
                             .arg(QColor(RB::secondaryLabel()).name())
                             .arg(L10n::t("internal, not on the settlement").toHtmlEscaped()));
        heading->setFont(Fs::headline());
        layout->addWidget(heading);
        layout->addWidget(lines(artist));
    }
    const QList<MoneyTextLine> merch = MoneyShowLines::merch(m_show.merch);
    if (!merch.isEmpty()) {
        layout->addWidget(moneyDivider());
        layout->addWidget(note(L10n::t("Merch tonight"), Fs::headline(), RB::label(), false));
        layout->addWidget(lines(merch));
    }
    return box;
}

// Without a deal the card holds a text and, for editors, "Enter deal", and returns before anything
// below reads m_show.deal. With a deal it shows the deal's facts and a row of buttons.
QWidget *MoneyShowPage::dealCard()
{
    QVBoxLayout *layout = nullptr;
    QWidget *box = moneyColumn(10, &layout);
    const bool edit = m_show.rights.edit;
    const bool settled = MoneyShowLines::isSettled(m_show);
    if (!m_show.deal) {
        layout->addWidget(note(edit ? L10n::t("Enter the deal from the contract once – Roadbrindle works out the payout from the ticket numbers.")
                                    : L10n::t("no deal yet"),
                               Fs::callout(), RB::secondaryLabel()));
        if (edit) {
            QPushButton *enter = styled(L10n::t("Enter deal"), u"plus"_s, RBPrimaryButtonStyle::shared());
            enter->setObjectName(u"enterDeal"_s);
            connect(enter, &QPushButton::clicked, this, [this] { MoneyModel::shared().setSheet(MoneySheet::forDeal(m_show)); });
            layout->addWidget(enter, 0, Qt::AlignLeft);
        }
        return box;
    }
    layout->addWidget(new MoneyInfoGrid(MoneyShowLines::deal(*m_show.deal)));
    const bool memo = m_show.pdf && m_show.pdf->dealMemo;
    // The button row is made only if it will hold something. A settled show with a memo gets the
    // memo button alone; an unsettled show without a memo, seen by someone without the edit right,
    // gets no row at all. Deleting is not offered once the show is settled.
    if (memo || (edit && !settled)) {
        auto *buttons = new QWidget;
        auto *flow = new RBFlowLayout(12, 4, buttons);
        if (memo) {
            QPushButton *pdf = styled(L10n::t("Deal memo PDF"), u"doc.richtext"_s, RBSecondaryButtonStyle::shared());
            pdf->setObjectName(u"dealMemo"_s);
            connect(pdf, &QPushButton::clicked, this, [this] {
                MoneyModel::shared().openFile(m_store, m_show.pdf->dealMemo, MoneyShowLines::dealMemoName(m_show));
            });
            flow->addWidget(pdf);
        }
        if (edit && !settled) {
            QPushButton *remove = styled(L10n::t("Delete deal"), u"trash"_s, nullptr);
            remove->setObjectName(u"deleteDeal"_s);
            remove->setFlat(true);
            // styled() got no style for this button, so the destructive role and the red text are
            // set here by hand.
            RBButtonStyle::setRole(remove, RBButtonStyle::Role::Destructive);
            RBWidgets::setForeground(remove, RB::danger());
            connect(remove, &QPushButton::clicked, this, &MoneyShowPage::confirmDeleteDeal);
            flow->addWidget(remove);
        }
        layout->addWidget(buttons);
    }
    return box;
}

// What appears depends on the number of counts: none gives a short note, one gives just its row,
// two or more give the chart above the rows. A single count would make a line without length.
// Capacity and ticket price are shown in all three cases.
QWidget *MoneyShowPage::ticketsCard()
{
    QVBoxLayout *layout = nullptr;
    QWidget *box = moneyColumn(10, &layout);
    auto *facts = new QWidget;
    auto *flow = new RBFlowLayout(16, 2, facts);
    flow->addWidget(note(MoneyShowLines::capacityText(m_show), Fs::callout(), RB::secondaryLabel(), false));
    flow->addWidget(note(MoneyShowLines::ticketPriceText(m_show), Fs::callout(), RB::secondaryLabel(), false));
    layout->addWidget(facts);
    if (m_show.counts.size() >= 2)
        layout->addWidget(ticketChart());
    if (m_show.counts.isEmpty()) {
        layout->addWidget(note(L10n::t("No ticket counts yet."), Fs::callout(), RB::tertiaryLabel()));
        return box;
    }
    auto *list = new QVBoxLayout;
    list->setSpacing(0);
    for (const MoneyCount &count : m_show.counts) {
        list->addWidget(countRow(count));
        list->addWidget(moneyDivider());
    }
    layout->addLayout(list);
    return box;
}

// Draws the same points twice, once as a line and once as round markers, because the line series
// alone would not mark where the counts were taken. The chart takes ownership of the series and
// axes added to it, and the view takes ownership of the chart.
QWidget *MoneyShowPage::ticketChart()
{
    auto *chart = new QChart;
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->legend()->hide();
    auto *line = new QLineSeries;
    auto *points = new QScatterSeries;
    line->setName(L10n::t("Sold"));
    line->setColor(RB::accent());
    points->setColor(RB::accent());
    points->setBorderColor(RB::accent());
    points->setMarkerSize(7);
    // The service lists the newest count first; the line runs from the oldest.
    qint64 lowest = std::numeric_limits<qint64>::max(), highest = std::numeric_limits<qint64>::min();
    // lowest and highest start at the opposite ends of the range, so the first count sets both and
    // later ones only widen them.
    for (auto it = m_show.counts.crbegin(); it != m_show.counts.crend(); ++it) {
        // The first ten characters are the day, as in "2024-05-03" taken from
        // "2024-05-03T18:30:00". A missing or unreadable day is plotted at the current time, and a
        // missing sold figure as 0, so every count still yields a point.
        const std::optional<QDate> day = DayFormat::iso(it->countedOn.value_or(QString()).left(10));
        // Noon leaves about twelve hours on either side before a time zone shift would move the
        // point to another calendar day.
        const QDateTime at = day ? QDateTime(*day, QTime(12, 0), Qt::UTC) : QDateTime::currentDateTimeUtc();
        const qint64 ms = at.toMSecsSinceEpoch();
        lowest = std::min(lowest, ms);
        highest = std::max(highest, ms);
        line->append(double(ms), double(it->sold.value_or(0)));
        points->append(double(ms), double(it->sold.value_or(0)));
    }
    chart->addSeries(line);
    chart->addSeries(points);
    auto *x = new QDateTimeAxis;
    x->setFormat(MoneyChartFmt::dayPattern());
    x->setTitleText(L10n::t("As of"));
    x->setTitleVisible(false);
    // Counts that share one day all fall on the same noon, which would leave the time axis without
    // width. The end is then moved one day on: 86,400,000 ms is 24 hours, so 3 May 12:00 alone
    // becomes 3 May 12:00 to 4 May 12:00.
    if (lowest == highest)
        highest = lowest + 86400000;
    x->setRange(QDateTime::fromMSecsSinceEpoch(lowest, Qt::UTC), QDateTime::fromMSecsSinceEpoch(highest, Qt::UTC));
    auto *y = new QValueAxis;
    y->setTitleText(L10n::t("Sold"));
    y->setTitleVisible(false);
    // Tickets are whole numbers, so the labels carry no decimals.
    y->setLabelFormat(u"%.0f"_s);
    y->setMin(0);
    for (QAbstractAxis *axis : {static_cast<QAbstractAxis *>(x), static_cast<QAbstractAxis *>(y)}) {
        axis->setLabelsFont(Fs::caption());
        axis->setLabelsColor(RB::secondaryLabel());
        axis->setGridLineColor(RB::separator());
        axis->setLinePenColor(RB::separator());
    }
    // Qt can attach a series to an axis only after both have been added to the same chart, so the
    // axes go in here, before the loop that attaches them.
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QXYSeries *series : {static_cast<QXYSeries *>(line), static_cast<QXYSeries *>(points)}) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
    // Rounds the range and the tick steps to tidy values. It comes after the attaching, when the
    // axis knows the series it has to cover.
    y->applyNiceNumbers();
    auto *view = new QChartView(chart);
    view->setObjectName(u"ticketChart"_s);
    view->setAccessibleName(L10n::t("Ticket sales"));
    view->setRenderHint(QPainter::Antialiasing);
    view->setFixedHeight(Fs::scaled(140));
    view->setStyleSheet(u"background: transparent"_s);
    view->setFrameShape(QFrame::NoFrame);
    return view;
}

// One line of the list: day and detail on the left, then sold, percentage and change, and a delete
// button for those with the countsEdit right. A count without a day shows a dash, both on screen
// and in the spoken name of its button.
QWidget *MoneyShowPage::countRow(const MoneyCount &count)
{
    auto *row = new QWidget;
    row->setObjectName(u"countRow"_s);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(12);
    auto *left = new QVBoxLayout;
    left->setSpacing(1);
    left->addWidget(note(count.countedOn ? MoneyFmt::day(*count.countedOn) : u"–"_s, Fs::weighted(Fs::callout(), QFont::Medium),
                         RB::label(), false));
    const QString detail = MoneyShowLines::countDetail(count);
    if (!detail.isEmpty()) {
        QLabel *d = note(detail, Fs::caption(), RB::secondaryLabel(), false);
        d->setToolTip(detail);
        // With the Ignored policy the label's text no longer sets a minimum width, so a long
        // detail is cut off in the row instead of widening the whole page. The tooltip above keeps
        // the full text within reach.
        d->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        left->addWidget(d);
    }
    layout->addLayout(left, 1);
    layout->addSpacing(8);
    layout->addWidget(note(MoneyFmt::integer(count.sold), Fs::weighted(Fs::callout(), QFont::DemiBold), RB::label(), false));
    QLabel *pct = note(MoneyShowLines::countPct(count.pct), Fs::caption(), RB::secondaryLabel(), false);
    pct->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Each row has its own layout, so nothing else lines the columns up between rows. The minimum
    // widths here and for the change keep them in place for short values or empty ones.
    pct->setMinimumWidth(Fs::scaled(40));
    layout->addWidget(pct);
    QLabel *delta = note(MoneyShowLines::countDelta(count.delta), Fs::caption(), RB::accent(), false);
    delta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    delta->setMinimumWidth(Fs::scaled(48));
    layout->addWidget(delta);
    if (m_show.rights.countsEdit) {
        auto *remove = new QToolButton;
        remove->setObjectName(u"deleteCount"_s);
        remove->setIcon(RBSymbol::icon(u"trash"_s));
        remove->setAutoRaise(true);
        remove->setToolTip(L10n::t("Delete"));
        remove->setAccessibleName(L10n::t("Delete"));
        // The count is captured by copy, since the parameter is only a reference. The same copy is
        // passed on through the confirmation to removeCount().
        connect(remove, &QToolButton::clicked, this, [this, count] { confirmRemoveCount(count); });
        layout->addWidget(remove);
        // Every count has its own "Delete": heard with the count it deletes.
        RBAccessible::nameAfter(row, MoneyText::format("count of %@, %@ sold", {count.countedOn ? MoneyFmt::day(*count.countedOn) : u"–"_s,
                                                                                 MoneyFmt::integer(count.sold)}));
    }
    return row;
}

// Shows an instruction while there is no settlement and its facts once there is one. The buttons
// are decided separately: edit needs the edit right and an unsettled show, reopen needs a settled
// show and its own right, and the PDF needs only to exist. A settled show with the reopen right
// and a PDF thus offers "Reopen settlement" and "Settlement PDF", but no edit.
QWidget *MoneyShowPage::settlementCard()
{
    QVBoxLayout *layout = nullptr;
    QWidget *box = moneyColumn(10, &layout);
    const bool settled = MoneyShowLines::isSettled(m_show);
    if (!m_show.settlement) {
        layout->addWidget(note(L10n::t("Fill this in with the promoter after the show. The payout above updates with it, and the PDF is ready to sign."),
                               Fs::callout(), RB::secondaryLabel()));
    } else {
        layout->addWidget(new MoneyInfoGrid(MoneyShowLines::settlement(*m_show.settlement, m_show.currency)));
        if (settled)
            layout->addWidget(moneyHint(L10n::t("This show is settled. Reopen the settlement to change it."), u"lock"_s));
    }
    auto *buttons = new QWidget;
    auto *flow = new RBFlowLayout(8, 4, buttons);
    if (m_show.rights.edit && !settled) {
        // One button serves both cases; only its title tells whether the sheet starts from an
        // existing settlement or a new one.
        QPushButton *edit = styled(L10n::t(m_show.settlement ? "Edit settlement" : "Enter settlement"), u"square.and.pencil"_s,
                                   RBPrimaryButtonStyle::shared());
        edit->setObjectName(u"editSettlement"_s);
        connect(edit, &QPushButton::clicked, this, [this] { MoneyModel::shared().setSheet(MoneySheet::forSettlement(m_show)); });
        flow->addWidget(edit);
    }
    if (settled && m_show.rights.reopen) {
        QPushButton *reopenButton = styled(L10n::t("Reopen settlement"), QString(), RBSecondaryButtonStyle::shared());
        reopenButton->setObjectName(u"reopenSettlement"_s);
        connect(reopenButton, &QPushButton::clicked, this, &MoneyShowPage::confirmReopen);
        flow->addWidget(reopenButton);
    }
    if (m_show.pdf && m_show.pdf->settlement) {
        QPushButton *pdf = styled(L10n::t("Settlement PDF"), u"doc.richtext"_s, RBSecondaryButtonStyle::shared());
        pdf->setObjectName(u"settlementPdf"_s);
        connect(pdf, &QPushButton::clicked, this, [this] {
            MoneyModel::shared().openFile(m_store, m_show.pdf->settlement, MoneyShowLines::settlementName(m_show));
        });
        flow->addWidget(pdf);
    }
    // The card's buttons stand beside the toolbar's "Settlement PDF": heard with their show.
    RBAccessible::nameAfter(buttons, spokenShow(m_show));
    layout->addWidget(buttons);
    return box;
}

// The answer comes back through the callback, so this returns while the question is still open.
// The task that deleteDeal() returns is dropped there on purpose of the call's form: a QCoro task
// starts at once and keeps running without its handle, and errors reach the user through
// showError().
void MoneyShowPage::confirmDeleteDeal()
{
    Ask::destructive(this, L10n::t("Delete this deal and its settlement?"), QString(), L10n::t("Delete deal"), this,
                     [this] { deleteDeal(); });
}

void MoneyShowPage::confirmReopen()
{
    Ask::question(this, L10n::t("Reopen this settlement? It can then be changed again."), QString(),
                  L10n::t("Reopen settlement"), this, [this] { reopen(); });
}

void MoneyShowPage::confirmRemoveCount(const MoneyCount &count)
{
    Ask::destructive(this, L10n::t("Delete this count?"), QString(), L10n::t("Delete"), this,
                     [this, count] { removeCount(count); });
}

// Hands back the task of change() without awaiting it, so a caller that awaits this one waits for
// the whole change. The same goes for reopen() and removeCount().
QCoro::Task<> MoneyShowPage::deleteDeal()
{
    return change(u"DELETE"_s, u"/deal"_s);
}

QCoro::Task<> MoneyShowPage::reopen()
{
    return change(u"POST"_s, u"/settlement/reopen"_s);
}

QCoro::Task<> MoneyShowPage::removeCount(MoneyCount count)
{
    // The id passes through API::segment() before it is joined to the path, as it forms a single
    // part of it.
    return change(u"DELETE"_s, u"/counts/"_s + API::segment(count.id));
}

// The common way of all three changes: check the tour, build the path, let the model send, show
// the outcome. The strings are taken by value because a coroutine keeps its parameters across the
// wait, while a reference could point to a temporary that is gone by then.
QCoro::Task<> MoneyShowPage::change(QString method, QString suffix)
{
    // The path of the tour the page was opened in: a change never lands in another tour.
    if (m_store.selectedTourID() != m_tourID)
        co_return;
    // Without a path nothing is sent, and an error shown earlier stays as it is.
    const std::optional<QString> path = MoneyModel::showPath(m_store, m_show, suffix);
    if (!path)
        co_return;
    // After the wait this page may already be deleted, so no member may be touched before the
    // pointer has been checked.
    QPointer<MoneyShowPage> self = this;
    // The model carries the change; the page may be replaced meanwhile by the new record.
    // None of these changes has a body.
    const std::optional<QString> error =
        co_await MoneyModel::shared().changeShow(m_store, m_tourID, m_showKey, *path, method, std::nullopt);
    if (!self)
        co_return;
    // The outcome is stored on success too: an absent error clears the message of an earlier
    // failed attempt.
    m_error = error;
    showError();
}

// The member is declared as a plain QWidget, but the constructor puts nothing other than an
// RBInlineMessage into it, which the static cast relies on. Without an error the line is hidden
// and its old text simply stays unseen.
void MoneyShowPage::showError()
{
    auto *line = static_cast<RBInlineMessage *>(m_errorLine);
    line->setVisible(m_error.has_value());
    if (m_error)
        line->setText(*m_error);
}
