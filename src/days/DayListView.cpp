/*
 * Shows the store's visible days as a list, or in its place a page saying that no tour is
 * selected, that the days are loading or that there are none. Signals from the store lead to one
 * refresh that picks the page, refills the model and then marks the selected day. A chosen row is
 * only written to the store, whose change signal brings the highlight back to this view, so the
 * store stays the one holder of the selection. The delegate paints each row from the summary the
 * model hands it.
 */
#include "days/DayListView.h"

#include "design/RBListKeys.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "days/DayListModel.h"
#include "days/DaySelection.h"
#include "days/DayText.h"
#include "design/Placeholder.h"
#include "design/RBSettleBeforePaint.h"
#include "design/RBWidgets.h"
#include "design/TypeChip.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBLoading.h"

#include <QtGui/QPainter>
#include <QtWidgets/QListView>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QStyledItemDelegate>

namespace {

// Paints a day row: date (bold and accent today, struck through when cancelled), place, type.
class DayRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The height is one date line and one place line, 1 pixel between them and 12 to spare, of
    // which paint() uses 8 as its upper and lower margin. Lines of 17 and 15 pixels give 17 + 15 +
    // 1 + 4 + 8 = 45. It ignores the index, so a day without a place gets the same height, as the
    // list's uniform item sizes require.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return QSize(200, QFontMetrics(dateFont(false)).height() + QFontMetrics(placeFont()).height() + 1 + 4 + 8);
    }

    static QFont dateFont(bool today)
    {
        QFont f = Fs::system(Fs::scaled(12, 14), today ? QFont::Bold : QFont::DemiBold);
        return f;
    }
    static QFont placeFont() { return Fs::system(Fs::scaled(11, 13)); }

    // Order matters here: the highlight goes under everything, and the chip is drawn before the
    // texts because its width decides how much room they have. The painter is shared by all rows,
    // so its state is saved first and restored at the end.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const DaySummary day = index.data(DayListModel::SummaryRole).value<DaySummary>();
        const bool today = day.date == DayFormat::todayISO();
        const bool cancelled = day.status == QStringLiteral("cancelled");
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (option.state & QStyle::State_Selected) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(RB::accentSoft()));
            painter->drawRoundedRect(QRectF(option.rect).adjusted(4, 1, -4, -1), 6, 6);
        }
        // Set after the highlight, so a cancelled day fades its texts and chip while the selection
        // behind them keeps its full strength.
        if (cancelled)
            painter->setOpacity(0.55);
        const QRect r = option.rect.adjusted(12, 4, -12, -4);
        QFont date = dateFont(today);
        date.setStrikeOut(cancelled);
        painter->setFont(date);
        painter->setPen(today ? QColor(RB::accent()) : QColor(RB::label()));
        const int dateHeight = QFontMetrics(date).height();
        const bool hasPlace = day.place || day.city;
        // The text block is centred as a whole. With 37 pixels inside the margins, a date of 17
        // and a place of 15 make 33 and start 2 pixels down; a date alone starts 10 down.
        const int total = dateHeight + (hasPlace ? QFontMetrics(placeFont()).height() + 1 : 0);
        const int top = r.top() + (r.height() - total) / 2;
        int chipWidth = 0;
        if (day.type && !day.type->isEmpty()) {
            const QString text = L10n::t(*day.type);
            const RBTone tone = TypeChip::tone(day.type);
            QFont chipFont = Fs::system(Fs::scaled(10), QFont::Medium);
            const QFontMetrics fm(chipFont);
            // 8 pixels on either side of the text. Without a type the width stays 0 and the texts
            // may use the chip's room.
            chipWidth = fm.horizontalAdvance(text) + 16;
            const QRect chip(r.right() - chipWidth, r.center().y() - (fm.height() + 4) / 2, chipWidth, fm.height() + 4);
            painter->setPen(Qt::NoPen);
            painter->setBrush(tone.bg());
            painter->drawRoundedRect(chip, chip.height() / 2.0, chip.height() / 2.0);
            painter->setPen(tone.color());
            painter->setFont(chipFont);
            painter->drawText(chip, Qt::AlignCenter, text);
            // The chip changed the font and pen, so the date's own are set again before it is
            // drawn.
            painter->setFont(date);
            painter->setPen(today ? QColor(RB::accent()) : QColor(RB::label()));
        }
        // Keeps 8 pixels free before the chip. In a row 200 wide the margins leave 176, and a chip
        // of 56 leaves 112 for the texts.
        const int textWidth = r.width() - chipWidth - 8;
        painter->drawText(QRect(r.left(), top, textWidth, dateHeight), Qt::AlignLeft | Qt::AlignVCenter,
                          DayText::shortDay(day.date));
        if (hasPlace) {
            painter->setFont(placeFont());
            painter->setPen(QColor(RB::secondaryLabel()));
            const QString place = day.place ? *day.place : *day.city;
            const QFontMetrics fm(placeFont());
            painter->drawText(QRect(r.left(), top + dateHeight + 1, textWidth, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                              fm.elidedText(place, Qt::ElideRight, textWidth));
        }
        painter->restore();
    }
};

} // namespace

// Ends with a refresh and a scroll of its own, so the view shows the store's present state without
// waiting for a signal.
DayListView::DayListView(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    m_pages = new QStackedLayout(this);
    m_noTour = new Placeholder(QStringLiteral("music.mic"), L10n::t("Select a tour"));
    m_loading = new RBLoading(std::nullopt);
    m_noDays = new Placeholder(QStringLiteral("calendar.badge.exclamationmark"), L10n::t("No days"));
    m_model = new DayListModel(this);
    m_list = new QListView;
    m_list->setAccessibleName(L10n::t("Days"));
    m_list->setModel(m_model);
    // The view does not take ownership of its delegate, so the list is made its parent and deletes
    // it.
    m_list->setItemDelegate(new DayRowDelegate(m_list));
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setFrameShape(QFrame::NoFrame);
    // The cast gives the braced list a single element type, which the loop needs to deduce it.
    for (QWidget *page : {m_noTour, m_loading, m_noDays, static_cast<QWidget *>(m_list)})
        m_pages->addWidget(page);
    const auto choose = [this](const QModelIndex &index) {
        m_store.setSelectedDate(index.data(DayListModel::DateRole).toString());
    };
    connect(m_list, &QListView::clicked, this, choose);
    // An index without a date, an invalid one included, is passed over, so moving by key never
    // selects an empty day in the store.
    RBListKeys::follow(m_list, [choose](const QModelIndex &index) {
        if (!index.data(DayListModel::DateRole).toString().isEmpty())
            choose(index);
    });
    connect(&store, &AppStore::selectedTourIDChanged, this, &DayListView::refresh);
    connect(&store, &AppStore::daysLoadedChanged, this, &DayListView::refresh);
    connect(&store, &AppStore::showOffDaysChanged, this, &DayListView::refresh);
    connect(&store, &AppStore::hideOffDaysChanged, this, &DayListView::refresh);
    // New days also bring the target row to the centre; the other signals only refresh or follow
    // the selection, so they do not recentre the list.
    connect(&store, &AppStore::daysChanged, this, [this] {
        refresh();
        scrollToSelection();
    });
    connect(&store, &AppStore::selectedDateChanged, this, &DayListView::followSelection);
    refresh();
    scrollToSelection();
}

QString DayListView::page() const
{
    return RBWidgets::shownPage(
        m_pages, {{m_noTour, "placeholder:select"}, {m_loading, "loading"}, {m_noDays, "placeholder:empty"}}, "list");
}

void DayListView::refresh()
{
    // The order of the tests counts: days still loading may look like an empty list, and must show
    // the progress page and not "No days".
    if (!m_store.selectedTourID())
        m_pages->setCurrentWidget(m_noTour);
    else if (!m_store.daysLoaded())
        m_pages->setCurrentWidget(m_loading);
    else if (m_store.visibleDays().isEmpty())
        m_pages->setCurrentWidget(m_noDays);
    else
        m_pages->setCurrentWidget(m_list);
    // Filled whichever page shows. The model resets only when the days differ, and a reset drops
    // the view's selection, so the selection is followed after it and never before.
    m_model->setDays(m_store.visibleDays());
    followSelection();
}

void DayListView::followSelection()
{
    // The row is -1 both when no day is selected and when the selected day is not among the
    // visible ones; either way no row stays highlighted.
    const int row = m_store.selectedDate() ? m_model->rowOf(*m_store.selectedDate()) : -1;
    if (row < 0)
        m_list->clearSelection();
    else
        m_list->selectionModel()->setCurrentIndex(m_model->index(row), QItemSelectionModel::ClearAndSelect);
}

void DayListView::scrollToSelection()
{
    // Once the list is laid out with its new rows, before it paints them.
    RBSettleBeforePaint::afterLayout(this, [this] {
        // Read when the callback runs and not when it is requested, so a selection or day list
        // changed in between is taken into account.
        const std::optional<QString> target = DaySelection::listScrollTarget(m_store, DayFormat::todayISO());
        if (!target)
            return;
        const int row = m_model->rowOf(*target);
        // The target can be a selected day that is hidden from the list; it has no row, and the
        // list then stays where it is.
        if (row >= 0)
            m_list->scrollTo(m_model->index(row), QAbstractItemView::PositionAtCenter);
    });
}
