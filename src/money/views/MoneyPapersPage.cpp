/*
 * Lays out a matrix of shows against kinds of papers, closed by a line of totals, in a wide
 * MoneyPage. The constructor chooses between the matrix and an empty card and adds the browser
 * link when a tour is selected. buildGrid() works down the grid with a running line number, taking
 * the show's text from firstColumn() and each document state from cell(). A cell with documents is
 * a button whose menu opens a file through MoneyModel, and cellButton() finds it again by its grid
 * position.
 */
#include "money/views/MoneyPapersPage.h"

#include "core/API.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBBox.h"
#include "design/RBCard.h"
#include "design/RBEmptyState.h"
#include "design/RBLinkButtonStyle.h"
#include "design/RBSideScroll.h"
#include "design/RBSurface.h"
#include "design/RBSymbol.h"
#include "design/RBText.h"
#include "design/RBWidgets.h"
#include "money/MoneyFmt.h"
#include "money/MoneyLabels.h"
#include "money/MoneyModel.h"
#include "money/views/MoneyKit.h"
#include "money/views/MoneyPage.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QLabel *text(const QString &value, const QFont &font, const QColor &color)
{
    return moneyText(value, font, color);
}

// A neutral tone is shown in the secondary label colour instead of its own; other tones keep
// theirs.
QColor toneColor(const RBTone &tone)
{
    return tone.kind() == RBTone::Neutral ? QColor(RB::secondaryLabel()) : tone.color();
}

} // namespace

MoneyPapersPage::MoneyPapersPage(AppStore &store, const MoneyPapers &papers, QWidget *parent)
    : QWidget(parent), m_store(store)
{
    auto *content = new QWidget;
    auto *layout = RBBox::column(content, 12);
    if (papers.rows.isEmpty()) {
        layout->addWidget(moneyEmptyCard(u"doc.on.doc"_s, L10n::t("No shows yet")));
    } else {
        m_grid = buildGrid(papers);
        // The matrix scrolls sideways in a narrow window.
        auto *scroll = new RBSideScroll(m_grid);
        layout->addWidget(new RBCard(std::nullopt, QString(), 16, scroll));
    }
    if (const auto tour = store.selectedTourID()) {
        m_upload = new QPushButton(RBSymbol::icon(u"safari"_s), L10n::t("Upload files in the browser"));
        RBLinkButtonStyle::shared()->apply(m_upload);
        // The path is fixed when the page is built, so the link keeps pointing at the tour
        // selected then, even if the selection changes while the page is open.
        const QString path = u"/t/"_s + API::segment(*tour) + u"/papers"_s;
        connect(m_upload, &QPushButton::clicked, this, [this, path] { m_store.openWeb(path); });
        layout->addWidget(m_upload, 0, Qt::AlignLeft);
    }

    auto *outer = RBBox::column(this);
    outer->addWidget(new MoneyPage(L10n::t("Contracts & riders"), std::nullopt,
                                   L10n::t("Contracts, riders, stage plots and settlements for every show – with their status."),
                                   true, content));
}

QWidget *MoneyPapersPage::buildGrid(const MoneyPapers &papers)
{
    auto *grid = new QWidget;
    m_gridLayout = new QGridLayout(grid);
    m_gridLayout->setContentsMargins(0, 0, 0, 4);
    m_gridLayout->setHorizontalSpacing(12);
    m_gridLayout->setVerticalSpacing(8);
    m_gridLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    int line = 0;
    m_gridLayout->addWidget(moneyColHead(u"Show"_s), line, 0);
    for (qsizetype k = 0; k < papers.kinds.size(); ++k)
        m_gridLayout->addWidget(moneyColHead(papers.kinds.at(k).label), line, int(k) + 1);
    // Cells and totals stand under the kinds by position; a row with more cells than kinds
    // gets columns of its own rather than losing documents.
    int columns = int(papers.kinds.size());
    for (const MoneyPaperRow &row : papers.rows)
        columns = std::max(columns, int(row.cells.size()));
    columns = std::max(columns, int(papers.totals.size()));
    // The count leaves out the show column, hence the extra one in the span: four kinds with one
    // row of five cells give five columns and a divider across six.
    m_gridLayout->addWidget(moneyDivider(), ++line, 0, 1, columns + 1);

    for (const MoneyPaperRow &row : papers.rows) {
        ++line;
        m_gridLayout->addWidget(firstColumn(row), line, 0, Qt::AlignLeft | Qt::AlignTop);
        // A show's cells read alike from show to show: readers hear the kind and the show
        // with each.
        const QString show = MoneyFmt::day(row.date) + u' '
                             + (row.city && !row.city->isEmpty() ? *row.city : row.place.value_or(QString()));
        for (qsizetype c = 0; c < row.cells.size(); ++c) {
            QWidget *paper = cell(row.cells.at(c));
            // The dash of a cell without documents is a label, fails this cast and keeps its plain
            // text for readers.
            if (auto *button = qobject_cast<QPushButton *>(paper)) {
                // A cell beyond the last kind has no kind to name; simplified() then removes the
                // blank left after the status.
                const QString kind = c < papers.kinds.size() ? papers.kinds.at(c).label : QString();
                button->setAccessibleName((button->text() + u' ' + kind).simplified() + u", "_s + show.simplified());
            }
            m_gridLayout->addWidget(paper, line, int(c) + 1, Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    m_gridLayout->addWidget(moneyDivider(), ++line, 0, 1, columns + 1);

    ++line;
    // The number of rows stands in when no count was delivered. The same figure is the second half
    // of each total, as in "3 / 12", so the caption and the totals agree.
    const qint64 shows = papers.shows.value_or(papers.rows.size());
    // The number goes in after the translation, so each language can place it where its sentence
    // needs it.
    const QString count = shows == 1 ? L10n::t("1 show") : L10n::t("%d shows").replace(u"%d"_s, QString::number(shows));
    m_gridLayout->addWidget(text(count, Fs::caption(), RB::secondaryLabel()), line, 0);
    // The system font's digits are already of even width.
    const QFont digits = Fs::caption();
    for (qsizetype t = 0; t < papers.totals.size(); ++t) {
        const QString done = QString::number(papers.totals.at(t).done) + u" / "_s + QString::number(shows);
        m_gridLayout->addWidget(text(done, digits, RB::secondaryLabel()), line, int(t) + 1);
    }
    // Columns have their least widths, not their cells: a cell held to a least width of its
    // own is squeezed below its text when the window is narrow, where the column is not.
    m_gridLayout->setColumnMinimumWidth(0, Fs::scaled(120));
    for (int c = 1; c <= columns; ++c)
        m_gridLayout->setColumnMinimumWidth(c, Fs::scaled(80));
    // An empty column past the last one takes up the spare width, which keeps the real columns
    // packed to the left in a wide window. With five columns beside the shows, that is column 6.
    m_gridLayout->setColumnStretch(columns + 1, 1);
    RBAccessible::setGridTable(grid);
    return grid;
}

QWidget *MoneyPapersPage::firstColumn(const MoneyPaperRow &row)
{
    const bool cancelled = row.status == u"cancelled"_s;
    auto *column = new QWidget;
    auto *layout = RBBox::column(column, 1);

    QFont dayFont = Fs::weighted(Fs::callout(), QFont::Medium);
    dayFont.setStrikeOut(cancelled);
    layout->addWidget(text(MoneyFmt::day(row.date), dayFont, RB::label()));

    // A city that is present and not empty wins over the place; with neither the text is empty.
    // buildGrid() makes the same choice for the spoken name, so the two have to change together.
    const QString place = row.city && !row.city->isEmpty() ? *row.city : row.place.value_or(QString());
    QLabel *placeLabel = text(place, Fs::caption(), RB::secondaryLabel());
    // The label keeps the height of one text line even when it is empty, so the contract line
    // below does not move up for a show without a city or place.
    placeLabel->setMinimumHeight(placeLabel->fontMetrics().height());
    layout->addWidget(placeLabel);

    if (row.contractStates && !row.contractStates->isEmpty()) {
        QStringList states;
        for (const QString &state : *row.contractStates)
            states << MoneyLabels::contract(state);
        layout->addWidget(text(L10n::t("Contract") + u": "_s + states.join(u", "_s), Fs::caption(), RB::secondaryLabel()));
    }
    // The fading covers the show's own column; its document cells stay at full strength and their
    // buttons still work.
    if (cancelled)
        RBWidgets::setOpacity(column, 0.55);
    return column;
}

QWidget *MoneyPapersPage::cell(const MoneyPaperCell &cell)
{
    // No documents means a dash instead of a button, whatever status the cell carries.
    if (cell.docs.isEmpty())
        return text(u"–"_s, Fs::callout(), RB::tertiaryLabel());
    auto *button = new QPushButton;
    QString label = MoneyLabels::docStatus(cell.status);
    // The number comes from the cell's n, not from the length of its document list. An n of 3 adds
    // " (3)" to the status; 0 and 1 leave the word alone.
    if (cell.n >= 2)
        label += u" ("_s + QString::number(cell.n) + u')';
    button->setText(label);
    button->setToolTip(L10n::t("Open a file"));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(Fs::callout());
    RBWidgets::setForeground(button, toneColor(MoneyLabels::docTone(cell.status)));
    button->setStyleSheet(u"QPushButton { text-align: left; padding: 1px 0px; border: none; } QPushButton::menu-indicator { image: none; width: 0px; }"_s);
    // setMenu() does not take ownership, so the button is made the menu's parent and the menu goes
    // when the button does.
    auto *menu = new QMenu(button);
    for (const MoneyPaperDoc &doc : cell.docs) {
        QAction *open = menu->addAction(RBText::literal(doc.name + u" · "_s + MoneyLabels::docStatus(doc.status)));
        // The url and name are captured as copies, because doc refers into the papers given to the
        // constructor, and those need not live as long as the menu.
        connect(open, &QAction::triggered, this, [this, url = doc.url, name = doc.name] {
            MoneyModel::shared().openFile(m_store, url, name);
        });
    }
    button->setMenu(menu);
    return button;
}

QPushButton *MoneyPapersPage::cellButton(int row, int kind) const
{
    if (!m_gridLayout)
        return nullptr;
    // Rows start under the head and its divider.
    QLayoutItem *item = m_gridLayout->itemAtPosition(row + 2, kind + 1);
    return item ? qobject_cast<QPushButton *>(item->widget()) : nullptr;
}
