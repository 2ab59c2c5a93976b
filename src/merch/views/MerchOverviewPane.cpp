#include "merch/views/MerchOverviewPane.h"

#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBBox.h"
#include "design/RBCard.h"
#include "design/RBSideScroll.h"
#include "design/RBLazyColumn.h"
#include "design/RBEmptyState.h"
#include "design/RBInlineMessage.h"
#include "design/RBLinkButtonStyle.h"
#include "design/RBPill.h"
#include "design/RBTextLine.h"
#include "design/RBWidgets.h"
#include "design/RBText.h"
#include "merch/MerchFmt.h"
#include "merch/MerchModel.h"
#include "merch/views/MerchBlocks.h"
#include "merch/views/MerchRows.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFocusRect>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {

const QString dot = QStringLiteral(" · ");

// The widths of the shows table's cell texts measured so far, by the look of the cell.
QHash<QString, int> &measuredWidths()
{
    static QHash<QString, int> widths;
    return widths;
}

// The columns a shows table worked out last, with what they were worked out from: merch builds
// this pane anew each time it opens, and a long tour's days and figures took longer to put into
// words and measure than the lines in view to build.
struct MeasuredTable {
    QList<MerchShowRow> shows;
    QString context; // the rights, today, the language, the cells' looks and the heads' widths
    QList<int> widths;
    QList<int> dayWidths;
};

MeasuredTable &lastMeasured()
{
    static MeasuredTable table;
    return table;
}

QString integer(qint64 n)
{
    return QString::number(n);
}

} // namespace

MerchOverviewPane::MerchOverviewPane(AppStore &store, const MerchOverview &ov, QWidget *parent)
    : QWidget(parent), m_store(store)
{
    auto *layout = RBBox::column(this);
    const MerchRights r = ov.rights.value_or(MerchRights());
    if (!ov.hasItems.value_or(false)) {
        layout->addWidget(emptyPane(r));
        return;
    }
    auto *pane = new MerchPane;
    layout->addWidget(pane);
    const auto tour = store.selectedTour();
    pane->addBlock(merchHeader(L10n::t("Merch"), tour ? std::optional<QString>(tour->name) : std::nullopt, std::nullopt));
    if (QWidget *note = merchRightsNote(r))
        pane->addBlock(note);
    if (const auto &toast = MerchModel::shared().toast()) {
        auto *message = new RBInlineMessage(*toast, RBTone::Info);
        message->setObjectName(QStringLiteral("toast"));
        pane->addBlock(message);
    }
    const auto [stats, columns] = tiles(ov, r);
    auto *grid = new FinStatGrid(stats, columns);
    grid->setObjectName(QStringLiteral("tiles"));
    pane->addBlock(grid);
    if (ov.byArtist && !ov.byArtist->isEmpty())
        pane->addBlock(artistCard(ov, r));
    pane->addBlock(showsCard(ov, r));
}

std::pair<QList<FinStat>, std::optional<int>> MerchOverviewPane::tiles(const MerchOverview &ov, const MerchRights &r)
{
    const MerchTotals t = ov.totals.value_or(MerchTotals());
    const auto money = [&](std::optional<double> v) { return MerchFmt::money(v, ov.currency.value_or(QString())); };
    QList<FinStat> list;
    const qint64 n = t.n.value_or(0);
    list.append({L10n::t("Sold"), integer(t.pieces),
                 n == 1 ? L10n::t("1 show counted") : L10n::t("{n} shows counted").replace(QStringLiteral("{n}"), integer(n)),
                 std::nullopt});
    if (r.seeRevenue)
        list.append({L10n::t("Gross"), money(t.gross), std::nullopt, std::nullopt});
    if (r.seeProfit) {
        list.append({L10n::t("Net"), money(t.net), L10n::t("after fees"), std::nullopt});
        list.append({L10n::t("Profit"), money(t.profit), L10n::t("after cost of goods"),
                     t.profit && *t.profit < 0 ? std::optional<RBTone>(RBTone::Danger) : std::nullopt});
    }
    if (r.seeCost && t.cogs)
        list.append({L10n::t("Cost of goods"), money(t.cogs), std::nullopt, std::nullopt});
    if (r.seeRevenue && t.perHead)
        list.append({L10n::t("Per head"), money(t.perHead), std::nullopt, std::nullopt});
    return {list, list.size() == 6 ? std::optional<int>(3) : std::nullopt};
}

QString MerchOverviewPane::totalLine(const MerchTotals &totals, const MerchRights &r, const std::optional<QString> &currency)
{
    QStringList parts{integer(totals.pieces) + u' ' + L10n::t("sold")};
    if (r.seeRevenue && totals.gross)
        parts.append(MerchFmt::money(totals.gross, currency.value_or(QString())));
    if (r.seeProfit && totals.profit)
        parts.append(L10n::t("Profit") + u' ' + MerchFmt::money(totals.profit, currency.value_or(QString())));
    return parts.join(dot);
}

QString MerchOverviewPane::two(std::optional<double> value)
{
    if (!value)
        return QStringLiteral("–");
    const QString text = MerchFmt::formatter(*value, 2);
    return text.isEmpty() ? QString::asprintf("%.2f", *value) : text;
}

QWidget *MerchOverviewPane::emptyPane(const MerchRights &r)
{
    auto *box = new QWidget;
    rbCanvas(box);
    auto *v = RBBox::column(box, 0);
    auto inset = [v](QWidget *w) {
        auto *holder = new QWidget;
        auto *h = new QVBoxLayout(holder);
        h->setContentsMargins(24, 24, 24, 0);
        h->addWidget(w);
        v->addWidget(holder);
    };
    if (const auto &toast = MerchModel::shared().toast()) {
        auto *message = new RBInlineMessage(*toast, RBTone::Info);
        message->setObjectName(QStringLiteral("toast"));
        inset(message);
    }
    if (QWidget *note = merchRightsNote(r))
        inset(note);
    RBEmptyState *empty;
    if (r.canEditItems)
        empty = new RBEmptyState(QStringLiteral("tshirt"), L10n::t("No merch yet"),
                                 L10n::t("Add your items once – then count in and out at every show."),
                                 L10n::t("Add your first item"), QStringLiteral("plus"), false,
                                 [] { MerchModel::shared().setSheet(MerchSheetKind(MerchSheetKind::newItem)); });
    else
        empty = new RBEmptyState(QStringLiteral("tshirt"), L10n::t("No merch yet"), L10n::t("Nothing to count yet."));
    v->addWidget(empty, 1);
    return box;
}

QWidget *MerchOverviewPane::artistCard(const MerchOverview &ov, const MerchRights &r)
{
    auto *content = new QWidget;
    auto *v = RBBox::column(content, 8);
    // The head's titles stand in a grid whose figure columns are as wide as the widest of their
    // title and their figures; each artist's line draws its figures in the same columns (a grid
    // of labels made four labels a line, each made, polished, measured and painted on its own).
    auto *header = new QWidget;
    QGridLayout *head = merchGrid(header);
    QList<std::pair<const char *, bool>> titles{{"Artist", false}, {"Sold", true}};
    if (r.seeRevenue)
        titles.append({"Gross", true});
    if (r.seeProfit)
        titles << std::pair{"Net", true} << std::pair{"Profit", true};
    const QList<QLabel *> heads = merchColHeads(header, titles);
    for (int c = 0; c < heads.size(); ++c)
        head->addWidget(heads[c], 0, c);
    head->setColumnStretch(0, 1);
    v->addWidget(header);
    v->addWidget(merchHairline());

    auto look = std::make_shared<MerchArtistLine::Look>();
    look->spacing = head->horizontalSpacing();
    look->plain = Fs::weighted(Fs::body(), QFont::Normal);
    look->bold = Fs::weighted(Fs::body(), QFont::DemiBold);
    look->figureHeight = std::max(QFontMetrics(look->plain).height(), QFontMetrics(look->bold).height());
    // A figure's column is never narrower than a figure's least width, nor than its title.
    const int figureMinimum = Fs::scaled(44, 51);
    look->widths = QList<int>(heads.size() - 1, figureMinimum);
    for (int c = 1; c < heads.size(); ++c) {
        heads[c]->ensurePolished();
        look->widths[c - 1] = std::max(look->widths[c - 1], heads[c]->sizeHint().width());
    }
    QList<std::pair<const MerchByArtist *, QList<MerchArtistLine::Cell>>> lines;
    for (const MerchByArtist &a : *ov.byArtist) {
        QList<MerchArtistLine::Cell> cells{{integer(a.pieces), false}};
        if (r.seeRevenue)
            cells.append({two(a.gross), false});
        if (r.seeProfit) {
            cells.append({two(a.net), false});
            cells.append({two(a.profit), true});
        }
        for (int i = 0; i < cells.size(); ++i)
            look->widths[i] = std::max(look->widths[i], RBTextLine::width(cells[i].bold ? look->bold : look->plain, cells[i].text));
        lines.append({&a, cells});
    }
    for (int c = 1; c < heads.size(); ++c)
        head->setColumnMinimumWidth(c, look->widths[c - 1]);
    // Readers get the lines as a table under these heads.
    QStringList columns;
    for (const QLabel *title : heads)
        columns << title->text();
    RBAccessible::setTable(content, [columns] { return columns; });

    std::shared_ptr<const MerchArtistLine::Look> shared = look;
    AppStore *store = &m_store;
    for (const auto &[a, cells] : std::as_const(lines)) {
        auto *line = new MerchArtistLine(shared, a->key == u"shared" ? L10n::t("Shared") : a->name.value_or(QString()), cells);
        const QString key = a->key;
        connect(line->nameButton(), &QPushButton::clicked, this, [key, store] {
            MerchModel::shared().setArtist(key);
            MerchModel::shared().load(*store);
        });
        v->addWidget(line);
    }
    return new RBCard(L10n::t("By artist"), QStringLiteral("person.2"), 16, new RBSideScroll(content));
}

QWidget *MerchOverviewPane::showsCard(const MerchOverview &ov, const MerchRights &r)
{
    auto *content = new QWidget;
    auto *v = RBBox::column(content, 8);
    auto *table = new QWidget;
    table->setObjectName(QStringLiteral("showsTable"));
    auto *tableColumn = RBBox::column(table, 8);
    // The table is a grid: the head and every show's line lay their cells out in columns of
    // the same widths, those of the widest cell of each column over all shows. The lines are
    // made as they come into view on a long tour; the widths come from the texts alone.
    auto *header = new QWidget;
    QGridLayout *head = merchGrid(header);
    QList<std::pair<const char *, bool>> titles{{"Day", false}, {"Visitors", true}, {"Sold", true}};
    if (r.seeRevenue)
        titles.append({"Gross", true});
    if (r.seeProfit)
        titles << std::pair{"Net", true} << std::pair{"Profit", true};
    if (r.seeRevenue)
        titles.append({"Per head", true});
    const QList<QLabel *> heads = merchColHeads(header, titles);
    for (int c = 0; c < heads.size(); ++c)
        head->addWidget(heads[c], 0, c);
    head->addWidget(new QWidget, 0, int(heads.size()));
    const int columns = int(heads.size()) + 1;
    // Readers get the lines as a table under these heads, the badge under "Status".
    QStringList titlesRead;
    for (const QLabel *title : heads)
        titlesRead << title->text();
    titlesRead << L10n::t("Status");
    RBAccessible::setTable(table, [titlesRead] { return titlesRead; });
    tableColumn->addWidget(header);
    tableColumn->addWidget(merchHairline());

    const QList<MerchShowRow> shows = ov.shows.value_or(QList<MerchShowRow>());
    // The figures of a show, column by column after the day.
    auto figures = [r](const MerchShowRow &s) {
        const MerchSettle res = s.result.value_or(MerchSettle());
        const bool has = s.result.has_value();
        QList<std::pair<QString, bool>> out{{s.attendance ? integer(*s.attendance) : QStringLiteral("–"), false},
                                            {has ? integer(res.pieces) : QStringLiteral("–"), false}};
        if (r.seeRevenue)
            out.append({two(res.gross), false});
        if (r.seeProfit) {
            out.append({two(res.net), false});
            out.append({two(res.profit), true});
        }
        if (r.seeRevenue)
            out.append({two(res.perHead), false});
        return out;
    };
    // Whether a show's line ends in a badge of its state.
    const QString today = DayFormat::todayISO();
    auto hasBadge = [today](const MerchShowRow &s) { return s.state == u"done" || s.state == u"partial" || today >= s.date; };
    // Every line of the table shares its look: the columns' widths, its fonts and the heights
    // of a line's parts.
    auto look = std::make_shared<MerchShowLineLook>();
    QList<int> widths(columns, 0);
    QList<int> dayWidths;
    dayWidths.reserve(shows.size());
    {
        // Measured as labels of the cells' looks would be, on the table (its look and its fonts).
        auto *sample = new QWidget(table);
        sample->hide();
        QLabel *day = RBWidgets::textLabel(QString(), false, sample);
        day->setFont(Fs::system(Fs::scaled(13), QFont::Medium));
        QLabel *city = RBWidgets::textLabel(QString(), false, sample);
        city->setFont(Fs::caption());
        QLabel *plain = merchNum(QString());
        QLabel *bold = merchNum(QString(), true);
        plain->setParent(sample);
        bold->setParent(sample);
        for (QWidget *w : sample->findChildren<QWidget *>())
            w->ensurePolished();
        look->day = day->font();
        look->city = city->font();
        look->plain = plain->font();
        look->bold = bold->font();
        look->pill = RBPill::pillFont();
        look->noCityHeight = city->sizeHint().height();
        // A label's width follows its font and its text alone: each text is measured once per
        // look of its label, here and in every pane built after (a long tour's figures repeat,
        // and merch builds this pane again each time it opens).
        QHash<QLabel *, QString> looks;
        for (QLabel *label : {day, city, plain, bold}) {
            label->setText(QString());
            looks.insert(label, label->font().key() + u'|' + QString::number(label->logicalDpiY()) + u'|'
                                    + QString::number(label->sizeHint().width()) + u'|' + QString::number(int(label->alignment())) + u'|');
        }
        // A plain one-line label is as wide as its font's box of the text, with its margins,
        // and never narrower than its least width: worked out as the label does, without
        // giving each text to the label (which lays the label out again each time).
        struct LabelBox {
            QFontMetrics metrics;
            int flags;
            int extra;
            int minimum;
        };
        QHash<QLabel *, LabelBox> boxes;
        for (QLabel *label : {day, city, plain, bold}) {
            const QMargins margins = label->contentsMargins();
            const int extra = margins.left() + margins.right() + 2 * label->margin() + qMax(0, label->indent());
            const int align = int(QStyle::visualAlignment(label->layoutDirection(), label->alignment()));
            boxes.insert(label, {label->fontMetrics(), align & ~int(Qt::AlignVCenter | Qt::AlignHCenter), extra, label->minimumWidth()});
        }
        auto measure = [&looks, &boxes](QLabel *label, const QString &text) {
            QHash<QString, int> &known = measuredWidths();
            const QString key = looks.value(label) + text;
            const auto found = known.constFind(key);
            if (found != known.cend())
                return *found;
            const LabelBox &box = boxes.find(label).value();
            int width;
            if (text.isEmpty()) {
                // An empty label keeps room of its own: it says how much.
                label->setText(text);
                width = label->sizeHint().width();
            } else {
                width = qMax(box.minimum, box.metrics.boundingRect(0, 0, 2000 - box.extra, 2000, box.flags, text).width() + box.extra);
            }
            if (known.size() > 20000)
                known.clear();
            known.insert(key, width);
            return width;
        };
        for (int c = 0; c < heads.size(); ++c) {
            heads[c]->ensurePolished();
            widths[c] = heads[c]->sizeHint().width();
        }
        // A figure's cell is never narrower than a figure label's least width.
        const int figureMinimum = plain->minimumWidth();
        for (int c = 1; c < heads.size(); ++c)
            widths[c] = qMax(widths[c], figureMinimum);
        QString context = QString::number(int(r.seeRevenue)) + QString::number(int(r.seeProfit)) + u'|' + today + u'|'
                          + (L10n::isGerman() ? QStringLiteral("de") : QStringLiteral("en")) + u'|' + looks.value(day) + looks.value(city)
                          + looks.value(plain) + looks.value(bold) + look->pill.key();
        for (int width : std::as_const(widths))
            context += u',' + QString::number(width);
        MeasuredTable &last = lastMeasured();
        if (last.context == context && last.shows == shows) {
            widths = last.widths;
            dayWidths = last.dayWidths;
        } else {
            QSet<QString> badges;
            for (const MerchShowRow &s : shows) {
                const int dayWidth = qMax(measure(day, MerchRows::dayText(s.date)), measure(city, s.city.value_or(QString())));
                dayWidths.append(dayWidth);
                widths[0] = qMax(widths[0], dayWidth);
                const auto cells = figures(s);
                for (int i = 0; i < cells.size(); ++i)
                    widths[i + 1] = qMax(widths[i + 1], measure(cells[i].second ? bold : plain, cells[i].first));
                if (hasBadge(s))
                    badges.insert(s.state == u"done" || s.state == u"partial" ? s.state : QString());
            }
            for (const QString &state : std::as_const(badges)) {
                if (const auto badge = MerchRows::stateBadgeOf(state, std::nullopt, today))
                    widths[columns - 1] =
                        qMax(widths[columns - 1], MerchRows::pillSize(badge->text, look->pill, !badge->icon.isEmpty()).width());
            }
            last = {shows, context, widths, dayWidths};
        }
        // The heights of a line's parts, each of a text that fills its line.
        day->setText(QStringLiteral("0"));
        city->setText(QStringLiteral("0"));
        plain->setText(QStringLiteral("0"));
        bold->setText(QStringLiteral("0"));
        look->dayHeight = day->sizeHint().height();
        look->cityHeight = city->sizeHint().height();
        look->figureHeight = qMax(plain->sizeHint().height(), bold->sizeHint().height());
        delete sample;
    }
    look->widths = widths;
    look->spacing = head->horizontalSpacing();
    auto fitColumns = [widths](QGridLayout *grid) {
        for (int c = 0; c < widths.size(); ++c)
            grid->setColumnMinimumWidth(c, widths[c]);
        grid->setColumnStretch(int(widths.size()) - 1, 1);
    };
    fitColumns(head);

    auto *lines = new RBLazyColumn;
    lines->setObjectName(QStringLiteral("showLines"));
    lines->setSpacing(8);
    lines->setPlaceholderName(QStringLiteral("showsPending"));
    RBAccessible::setList(lines);
    QList<RBLazyColumn::Entry> entries;
    entries.reserve(shows.size());
    std::shared_ptr<const MerchShowLineLook> shared = look;
    for (int i = 0; i < shows.size(); ++i) {
        const MerchShowRow &s = shows[i];
        // What sets a line's height: the city's line and the badge.
        const QString shape = QString(s.city.value_or(QString()).isEmpty() ? u'-' : u'c') + (hasBadge(s) ? u'b' : u'-');
        entries.append({shape, [this, s, figures, shared, today, dayWidth = dayWidths[i]] {
                             QList<MerchShowLine::Cell> cells;
                             for (const auto &[text, bold] : figures(s))
                                 cells.append({text, bold});
                             auto *line = new MerchShowLine(shared, s, cells, today, dayWidth);
                             const QString date = s.date;
                             connect(line->dayButton(), &QPushButton::clicked, this,
                                     [date] { MerchModel::shared().setSelection(MerchSelection::forShow(date)); });
                             return line;
                         },
                         false});
    }
    lines->setEntries(entries);
    tableColumn->addWidget(lines);
    v->addWidget(new RBSideScroll(table));
    if (ov.totals && shows.size() >= 2) {
        auto *line = new QFrame;
        line->setFrameShape(QFrame::HLine);
        v->addWidget(line);
        auto *h = new QHBoxLayout;
        h->setSpacing(8);
        QLabel *total = RBWidgets::textLabel(L10n::t("Total"), false);
        total->setFont(Fs::headline());
        h->addWidget(total, 0, Qt::AlignTop);
        h->addStretch(1);
        QLabel *text = RBWidgets::textLabel(totalLine(*ov.totals, r, ov.currency), true);
        text->setObjectName(QStringLiteral("totalLine"));
        QFont font = Fs::system(Fs::scaled(13), QFont::DemiBold);
        text->setFont(font);
        text->setAlignment(Qt::AlignRight);
        h->addWidget(text, 0, Qt::AlignTop);
        v->addLayout(h);
    }
    return new RBCard(L10n::t("Shows"), QStringLiteral("music.mic"), 16, content);
}

// --- Show lines ----------------------------------------------------------------------------

namespace {

// How much a cancelled show's line is dimmed.
constexpr qreal cancelledOpacity = 0.55;

} // namespace

MerchShowDay::MerchShowDay(std::shared_ptr<const MerchShowLineLook> look, const QString &day, const QString &city, bool cancelled,
                           int width, QWidget *parent)
    : QPushButton(parent), m_look(std::move(look)), m_day(day), m_city(city), m_dayFont(m_look->day), m_cancelled(cancelled)
{
    setObjectName(QStringLiteral("showDay"));
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setToolTip(L10n::t("Open the count sheet"));
    setAccessibleName(day + QStringLiteral(", ") + city);
    setAccessibleDescription(L10n::t("Open the count sheet"));
    m_dayFont.setStrikeOut(cancelled);
    m_size = QSize(width, m_look->dayHeight + (city.isEmpty() ? m_look->noCityHeight : m_look->cityHeight));
}

QSize MerchShowDay::sizeHint() const
{
    return m_size;
}

void MerchShowDay::paintEvent(QPaintEvent *)
{
    // No frame and no background: the lines are what the user sees, and the focus ring when
    // keys reach the day.
    QPainter p(this);
    if (m_cancelled)
        p.setOpacity(cancelledOpacity);
    const int dayHeight = m_look->dayHeight;
    p.setFont(m_dayFont);
    p.setPen(palette().color(QPalette::WindowText));
    // The day and the city are drawn from the lines shaped once for the run (the table measured
    // them so): a long tour's lines repeat their days' and cities' texts in every pane made again.
    RBTextLine::draw(p, QRect(0, 0, width(), dayHeight), m_day, Qt::AlignLeft | Qt::AlignVCenter);
    if (!m_city.isEmpty()) {
        p.setFont(m_look->city);
        p.setPen(QColor(RB::secondaryLabel()));
        RBTextLine::draw(p, QRect(0, dayHeight, width(), height() - dayHeight), m_city, Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

MerchShowLine::MerchShowLine(std::shared_ptr<const MerchShowLineLook> look, const MerchShowRow &show, QList<Cell> cells,
                             const QString &today, int dayWidth, QWidget *parent)
    : QWidget(parent), m_look(std::move(look)), m_cells(std::move(cells)), m_tone(RBTone::Neutral),
      m_cancelled(show.cancelled.value_or(false))
{
    setObjectName(QStringLiteral("showLine"));
    if (const auto badge = MerchRows::stateBadgeOf(show.state, show.date, today)) {
        m_badge = badge->text;
        m_tone = badge->tone;
        m_badgeIcon = badge->icon;
        m_badgeSize = MerchRows::pillSize(m_badge, m_look->pill, !m_badgeIcon.isEmpty());
    }
    m_dayButton = new MerchShowDay(m_look, MerchRows::dayText(show.date), show.city.value_or(QString()), m_cancelled,
                                   qMin(dayWidth, m_look->widths.value(0)), this);
    placeDay();
    // Readers hear the line by its day and city, its figures and its badge as its description;
    // its day button stays a child of its own.
    QStringList details = figures();
    if (!m_badge.isEmpty())
        details << m_badge;
    RBAccessible::setRow(this, [name = m_dayButton->accessibleName(), details] { return RBAccessible::Row{name, details}; });
}

namespace {

// The texts of a line's cells, column by column.
QStringList cellTexts(const QList<MerchShowLine::Cell> &cells)
{
    QStringList out;
    for (const MerchShowLine::Cell &cell : cells)
        out << cell.text;
    return out;
}

} // namespace

QStringList MerchShowLine::figures() const
{
    return cellTexts(m_cells);
}

QString MerchShowLine::badgeText() const
{
    return m_badge;
}

QRect MerchShowLine::cellRect(int column) const
{
    const QList<int> &widths = m_look->widths;
    if (column < 0 || column >= widths.size())
        return {};
    int x = 0;
    for (int c = 0; c < column; ++c)
        x += widths[c] + m_look->spacing;
    const int w = column == widths.size() - 1 ? qMax(widths[column], width() - x) : widths[column];
    return QRect(x, 0, w, height());
}

QFont MerchShowLine::cellFont(int column) const
{
    if (column == 0)
        return m_look->day;
    if (column == columnCount() - 1)
        return m_look->pill;
    return m_cells.value(column - 1).bold ? m_look->bold : m_look->plain;
}

QRect MerchShowLine::badgeRect() const
{
    if (m_badge.isEmpty())
        return {};
    const QRect cell = cellRect(columnCount() - 1);
    return QRect(QPoint(cell.left(), (height() - m_badgeSize.height()) / 2), m_badgeSize);
}

QSize MerchShowLine::sizeHint() const
{
    int w = 0;
    for (int width : m_look->widths)
        w += width;
    w += m_look->spacing * qMax(0, int(m_look->widths.size()) - 1);
    const int h = qMax(qMax(m_dayButton->sizeHint().height(), m_cells.isEmpty() ? 0 : m_look->figureHeight), m_badgeSize.height());
    return QSize(w, h);
}

QSize MerchShowLine::minimumSizeHint() const
{
    return sizeHint();
}

void MerchShowLine::placeDay()
{
    const QSize size = m_dayButton->sizeHint();
    m_dayButton->setGeometry(0, (height() - size.height()) / 2, size.width(), size.height());
}

void MerchShowLine::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeDay();
}

void MerchShowLine::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_cancelled)
        p.setOpacity(cancelledOpacity);
    p.setPen(palette().color(QPalette::WindowText));
    for (int i = 0; i < m_cells.size(); ++i) {
        p.setFont(m_cells[i].bold ? m_look->bold : m_look->plain);
        RBTextLine::draw(p, cellRect(i + 1), m_cells[i].text, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (!m_badge.isEmpty())
        RBPill::paintCapsuleOn(this, p, badgeRect(), m_badge, m_tone, RBPill::Style::Soft, m_look->pill, m_badgeIcon);
}

// --- Artist lines --------------------------------------------------------------------------

MerchArtistLine::MerchArtistLine(std::shared_ptr<const Look> look, const QString &name, QList<Cell> cells, QWidget *parent)
    : QWidget(parent), m_look(std::move(look)), m_cells(std::move(cells))
{
    setObjectName(QStringLiteral("artistLine"));
    m_name = new QPushButton(RBText::literal(name), this);
    m_name->setObjectName(QStringLiteral("artistName"));
    RBLinkButtonStyle::shared()->apply(m_name);
    m_name->setToolTip(L10n::t("Show only this artist"));
    // Readers hear the artist by name, the figures as the line's description; the name's link
    // stays a child of its own.
    RBAccessible::setRow(this, [name, details = figures()] { return RBAccessible::Row{name, details}; });
}

QStringList MerchArtistLine::figures() const
{
    return cellTexts(m_cells);
}

int MerchArtistLine::figuresWidth() const
{
    int w = 0;
    for (int width : m_look->widths)
        w += m_look->spacing + width;
    return w;
}

QRect MerchArtistLine::cellRect(int figure) const
{
    const QList<int> &widths = m_look->widths;
    if (figure < 0 || figure >= widths.size())
        return {};
    // The figures' columns end at the line's right; the name's column takes what is left.
    int x = width() - figuresWidth();
    for (int c = 0; c < figure; ++c)
        x += m_look->spacing + widths[c];
    return QRect(x + m_look->spacing, 0, widths[figure], height());
}

QSize MerchArtistLine::sizeHint() const
{
    const QSize name = m_name->sizeHint();
    return QSize(name.width() + figuresWidth(), std::max(name.height(), m_cells.isEmpty() ? 0 : m_look->figureHeight));
}

QSize MerchArtistLine::minimumSizeHint() const
{
    const QSize name = m_name->minimumSizeHint();
    return QSize(name.width() + figuresWidth(), sizeHint().height());
}

void MerchArtistLine::placeName()
{
    // As a grid's cell aligned to the left: at its own width (never wider than its column),
    // in the middle of the line's height.
    const QSize size = m_name->sizeHint();
    const int w = std::max(0, std::min(size.width(), width() - figuresWidth()));
    m_name->setGeometry(0, (height() - size.height()) / 2, w, size.height());
}

void MerchArtistLine::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeName();
}

void MerchArtistLine::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    for (int i = 0; i < m_cells.size(); ++i) {
        p.setFont(m_cells[i].bold ? m_look->bold : m_look->plain);
        RBTextLine::draw(p, cellRect(i), m_cells[i].text, Qt::AlignRight | Qt::AlignVCenter);
    }
}
