/*
 * Shows the nights of the tour's hotels reply as a summary and a list, both taken from the shared
 * TravelModel. Each change of the model runs refresh(), which picks the page, rebuilds summary and
 * rows when the list version has moved, and then marks the selected night. Clicks and keys write
 * the row's "n:" id to the model, and refresh() reads it back. Showing the widget also scrolls to
 * the first night still to come, one turn of the event loop later.
 */
#include "travel/views/TravelNightsList.h"

#include "design/RBBox.h"
#include "design/RBListKeys.h"
#include "app/Shortcuts.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBEmptyState.h"
#include "design/RBFlowLayout.h"
#include "design/RBLoading.h"
#include "design/RBPill.h"
#include "design/RBWidgets.h"
#include "travel/TravelModel.h"
#include "travel/views/TravelCards.h"
#include "travel/views/TravelListModel.h"
#include "travel/views/TravelRowDelegate.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

TravelNightsList::TravelNightsList(AppStore &, QWidget *parent) : QWidget(parent)
{
    m_pages = new QStackedLayout(this);
    m_content = new QWidget;
    auto *column = RBBox::column(m_content, 0);
    m_summary = new QWidget;
    auto *summary = RBBox::column(m_summary, 4, {12, 8, 12, 8});
    m_headline = RBWidgets::textLabel(QString(), true);
    m_headline->setFont(Fs::weighted(Fs::subheadline(), QFont::DemiBold));
    summary->addWidget(m_headline);
    m_bar = new QProgressBar;
    m_bar->setTextVisible(false);
    m_bar->setMaximumHeight(6);
    summary->addWidget(m_bar);
    m_pillBox = new QWidget;
    m_pillFlow = new RBFlowLayout(4, 4, m_pillBox);
    summary->addWidget(m_pillBox);
    column->addWidget(m_summary);
    column->addWidget(TravelCards::divider());
    // Shares the column with the list; refresh() shows one of the two, and page() tells "empty"
    // from "list" by it.
    m_noNights = new RBEmptyState(QStringLiteral("building.2"), L10n::t("No hotels yet."), std::nullopt, std::nullopt, {}, true);
    column->addWidget(m_noNights, 1);
    m_model = new TravelListModel(this);
    m_list = new QListView;
    m_list->setAccessibleName(L10n::t("Hotels"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new TravelRowDelegate(m_list));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    column->addWidget(m_list, 1);
    m_loading = new RBLoading(L10n::t("Loading hotels…"));
    m_unavailable = new RBEmptyState(QStringLiteral("building.2"), L10n::t("Hotels not available"),
                                     L10n::t("Check the connection and refresh (%@).").replace(QLatin1String("%@"), Shortcuts::text(Shortcuts::refresh())),
                                     std::nullopt, {}, true);
    m_pages->addWidget(m_content);
    m_pages->addWidget(m_loading);
    m_pages->addWidget(m_unavailable);
    // Needs no check of the row's kind, unlike the bookings list: refresh() makes item rows only,
    // each with an id.
    const auto choose = [this](const QModelIndex &index) {
        TravelModel::shared().setSelection(m_model->row(index.row()).selectionId);
    };
    connect(m_list, &QListView::clicked, this, choose);
    RBListKeys::follow(m_list, choose);
    connect(&TravelModel::shared(), &TravelModel::changed, this, &TravelNightsList::refresh);
    // Last, as it uses every page, label and model made above.
    refresh();
}

// Expects ISO days in ascending order, for which comparing text compares dates. With nights on
// days 1, 2 and 4 of a month and today the 3rd, the result is row 2. It is -1 when the first night
// is today or later, since the list starts there anyway, and also when all nights are past or
// there are none.
int TravelNightsList::scrollTarget(const QStringList &dates, const QString &today)
{
    for (qsizetype i = 0; i < dates.size(); ++i) {
        if (dates.at(i) >= today)
            return i == 0 || dates.at(i) == dates.first() ? -1 : int(i);
    }
    return -1;
}

void TravelNightsList::refresh()
{
    const auto &model = TravelModel::shared();
    const auto &reply = model.nights();
    // A reply without its nights counts as none. The version is not taken over on this way out, so
    // summary and rows are built once a usable reply is there. A load that runs while nights are
    // on hand does not replace them with the spinner.
    if (!reply || !reply->nights) {
        m_pages->setCurrentWidget(model.nightsLoading() ? m_loading : m_unavailable);
        return;
    }
    m_pages->setCurrentWidget(m_content);
    if (model.listVersion() != m_builtVersion) {
        m_builtVersion = model.listVersion();
        // Counts missing from the reply read as 0.
        const qint64 h = reply->nHotel.value_or(0), n = reply->nNeed.value_or(0);
        const qint64 m = reply->nMissing.value_or(0), b = reply->nBus.value_or(0);
        m_headline->setText(L10n::t("{x} of {y} nights have a hotel").replace(QLatin1String("{x}"), QString::number(h)).replace(QLatin1String("{y}"), QString::number(n)));
        // A range of 0 to 0 would turn the bar into Qt's busy indicator, so with no night in need
        // of a hotel it runs from 0 to 1 and stands full. The value is capped because QProgressBar
        // ignores one beyond its range: 3 of 5 gives 3, while 6 of 5 gives 5.
        m_bar->setRange(0, n >= 1 ? int(n) : 1);
        m_bar->setValue(n >= 1 ? int(std::min(h, n)) : 1);
        QPalette palette = m_bar->palette();
        palette.setColor(QPalette::Highlight, m >= 1 ? QColor(RB::warning()) : QColor(RB::accent()));
        m_bar->setPalette(palette);
        // takeAt() hands over the item, and deleting an item does not delete its widget, so both
        // go. They go at once rather than later, because pills() searches the children of the box
        // and would still find the old ones.
        while (QLayoutItem *item = m_pillFlow->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        // The first pill is there in any case, the bus pill only from one night on. With 2 missing
        // and 1 on the bus they read "2 nights without hotel" and "1 night on the bus"; with 0 and
        // 0 there is just "All nights covered".
        if (m >= 1)
            m_pillFlow->addWidget(new RBPill(m == 1 ? L10n::t("1 night without hotel")
                                                    : L10n::t("{n} nights without hotel").replace(QLatin1String("{n}"), QString::number(m)),
                                             RBTone::Warning));
        else
            m_pillFlow->addWidget(new RBPill(L10n::t("All nights covered"), RBTone::Accent));
        if (b >= 1)
            m_pillFlow->addWidget(new RBPill(b == 1 ? L10n::t("1 night on the bus")
                                                    : L10n::t("{n} nights on the bus").replace(QLatin1String("{n}"), QString::number(b)),
                                             RBTone::Neutral));
        const QString today = DayFormat::todayISO();
        QList<TravelListModel::Row> rows;
        for (const TravelNight &night : *reply->nights)
            rows.append({TravelListModel::RowKind::item, QStringLiteral("n:") + night.date, QString(), false, TravelRowContent::of(night, today)});
        m_model->setRows(std::move(rows));
        m_noNights->setVisible(reply->nights->isEmpty());
        m_list->setVisible(!reply->nights->isEmpty());
    }
    // Runs even when the rows were kept, since the selection can change alone, and after
    // setRows(), since a reset clears the list's selection. An id of another kind, such as "h:" +
    // id, has no row here and clears the selection too.
    const std::optional<QString> &selection = model.selection();
    const int row = selection ? m_model->rowOf(*selection) : -1;
    if (row < 0)
        m_list->clearSelection();
    else if (!m_list->selectionModel()->isSelected(m_model->index(row)))
        m_list->selectionModel()->setCurrentIndex(m_model->index(row), QItemSelectionModel::ClearAndSelect);
}

// Reads the texts from the widgets themselves, in the order in which refresh() added them.
QStringList TravelNightsList::pills() const
{
    QStringList texts;
    for (RBPill *pill : m_pillBox->findChildren<RBPill *>())
        texts.append(pill->text());
    return texts;
}

// isVisibleTo() asks about the state within the content page, so the answer is right even while
// the nights list itself is not on screen.
QString TravelNightsList::page() const
{
    if (m_pages->currentWidget() == m_loading)
        return QStringLiteral("loading");
    if (m_pages->currentWidget() == m_unavailable)
        return QStringLiteral("unavailable");
    return m_noNights->isVisibleTo(m_content) ? QStringLiteral("empty") : QStringLiteral("list");
}

// Runs at each showing, so coming back from another page starts at the upcoming night again.
void TravelNightsList::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    scrollToUpcoming();
}

void TravelNightsList::scrollToUpcoming()
{
    QPointer<TravelNightsList> self = this;
    // On the next turn, once the rows exist.
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        // Cutting the two characters of "n:" leaves the night's day. There is one day per row in
        // the same order, so the index that scrollTarget() returns is also the row; -1 leaves the
        // list where it is.
        QStringList dates;
        for (const TravelListModel::Row &row : self->m_model->rows())
            dates.append(row.selectionId.mid(2));
        const int target = scrollTarget(dates, DayFormat::todayISO());
        if (target >= 0)
            self->m_list->scrollTo(self->m_model->index(target), QAbstractItemView::PositionAtTop);
    });
}
