#include "days/DayStripBar.h"
#include "app/Shortcuts.h"

#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "days/DayListModel.h"
#include "days/DaySelection.h"
#include "days/DayText.h"
#include "days/DayTypeColor.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBands.h"
#include "design/RBBox.h"
#include "design/RBListKeys.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSettleBeforePaint.h"
#include "design/RBSurface.h"
#include "design/RBSymbol.h"
#include "design/RBTextWidths.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QToolButton>

namespace {

// The chips' fonts are made from plain sizes, so that their texts can be measured on another
// thread (see RBTextWidths).
int dateSize()
{
    return Fs::scaled(12, 14);
}

int subSize()
{
    return Fs::scaled(10, 12);
}

QFont dateFontOf(int size)
{
    return Fs::system(size, QFont::Bold);
}

QFont subFontOf(int size)
{
    return Fs::system(size);
}

QFont dateFont()
{
    return dateFontOf(dateSize());
}

QFont subFont()
{
    return subFontOf(subSize());
}

QString secondLine(const DaySummary &day)
{
    QString text;
    if (day.city)
        text = *day.city;
    else if (day.place)
        text = *day.place;
    else
        text = L10n::t(day.type.value_or(QString()));
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

// Today's date, read at most once a second: the strip asks for it for every chip it paints and
// at every selection, and reading it asks the system for its time zone.
QString todayNow()
{
    static QString today;
    static QElapsedTimer read;
    if (!read.isValid() || read.elapsed() > 1000) {
        today = DayFormat::todayISO();
        read.start();
    }
    return today;
}

// Paints a day chip as the strip shows it.
class DayChipDelegate : public QStyledItemDelegate {
public:
    DayChipDelegate(AppStore &store, QObject *parent) : QStyledItemDelegate(parent), m_store(store) {}

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        // The strip asks for every chip of the tour whenever it lays out, so the widths of its
        // texts are kept until the text size or the language changes. Texts repeat across a
        // tour (a city, "Off"): each is measured once.
        ensureMeasures();
        const DaySummary day = index.data(DayListModel::SummaryRole).value<DaySummary>();
        const int text = std::max(m_measures->widths.width(Measures::Date, DayText::shortDay(day.date)) + 11,
                                  m_measures->widths.width(Measures::Sub, secondLine(day)));
        const int width = std::clamp(text + 24, m_measures->minWidth, m_measures->maxWidth);
        return QSize(width + 6, m_measures->height);
    }

    // Starts measuring the texts of these days on a thread of their own: the strip is laid out
    // only once the rest of the window is built, and then asks for all of them at once.
    void measureAhead(const QList<DaySummary> &days)
    {
        QStringList dates, subs;
        dates.reserve(days.size());
        subs.reserve(days.size());
        for (const DaySummary &day : days) {
            dates.append(DayText::shortDay(day.date));
            subs.append(secondLine(day));
        }
        m_measures.reset(); // waits for a measure still running
        m_measures.emplace(std::move(dates), std::move(subs));
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        ensureMeasures();
        const DaySummary day = index.data(DayListModel::SummaryRole).value<DaySummary>();
        const QString today = todayNow();
        const bool selected = m_store.selectedDate() == day.date;
        const bool past = day.date < today;
        const bool hover = option.state & QStyle::State_MouseOver;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (day.status == QStringLiteral("cancelled"))
            painter->setOpacity(0.55);
        const QRectF chip = QRectF(option.rect).adjusted(3, 2, -3, -2);
        QPainterPath shape;
        shape.addRoundedRect(chip, 8, 8);
        RBBands::paint(*painter, chip.adjusted(0, 0, 0, 1), [&] {
            // Shadow.
            painter->fillPath(shape.translated(0, 1), QColor(0, 0, 0, selected ? 46 : 10));
            if (selected)
                painter->fillPath(shape, QColor(RB::tint()));
            else if (!past)
                painter->fillPath(shape, QColor(RB::surface()));
        });
        if (!selected) {
            painter->save();
            painter->setClipPath(shape);
            painter->fillRect(QRectF(chip.left(), chip.top(), chip.width(), 4), DayTypeColor::color(day.type));
            painter->restore();
            QColor border = hover ? QColor(RB::secondaryLabel()) : QColor(RB::stroke());
            if (hover)
                border.setAlphaF(border.alphaF() * 0.5);
            painter->setPen(QPen(border, 1));
            painter->setBrush(Qt::NoBrush);
            RBBands::paint(*painter, chip, [&] { painter->drawRoundedRect(chip.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8); });
        }
        const QColor text = selected ? QColor(Qt::white) : past ? QColor(RB::secondaryLabel()) : QColor(RB::label());
        QFont date = dateFont();
        date.setStrikeOut(day.status == QStringLiteral("cancelled"));
        const QFontMetrics dm(date);
        const QRectF inner = chip.adjusted(12, 9, -12, -7);
        painter->setFont(date);
        painter->setPen(text);
        const QString dateText = DayText::shortDay(day.date);
        painter->drawText(QRectF(inner.left(), inner.top(), inner.width(), dm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          fitted(Measures::Date, dateText, dm, int(inner.width())));
        if (day.date == today && !selected) {
            const qreal x = inner.left() + dm.horizontalAdvance(dateText) + 5;
            painter->setPen(Qt::NoPen);
            painter->setBrush(RB::brandMint());
            painter->drawEllipse(QRectF(x, inner.top() + dm.height() / 2.0 - 3, 6, 6));
        }
        QColor sub = selected ? QColor(255, 255, 255, 217) : QColor(RB::secondaryLabel());
        painter->setPen(sub);
        painter->setFont(subFont());
        const QFontMetrics sm(subFont());
        painter->drawText(QRectF(inner.left(), inner.top() + dm.height() + 1, inner.width(), sm.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, fitted(Measures::Sub, secondLine(day), sm, int(inner.width())));
        painter->restore();
    }

private:
    // The text as it fits `room`: most chips are as wide as their texts, and the widths the
    // chips were sized by (rounded, hence the strict comparison) then show that it fits
    // without laying it out again to elide it. The measures must be current.
    QString fitted(int font, const QString &text, const QFontMetrics &metrics, int room) const
    {
        if (m_measures->widths.width(font, text) < room)
            return text;
        return metrics.elidedText(text, Qt::ElideRight, room);
    }

    // What the chips measure with, for one text size and language.
    struct Measures {
        enum { Date, Sub };
        Measures(QStringList dates = {}, QStringList subs = {})
            : scale(Fs::textScale()), german(L10n::isGerman()),
              widths({{[size = dateSize()] { return dateFontOf(size); }, std::move(dates)},
                      {[size = subSize()] { return subFontOf(size); }, std::move(subs)}}),
              minWidth(Fs::scaled(100, 115)), maxWidth(Fs::scaled(170, 195)),
              height(widths.metrics(Date).height() + widths.metrics(Sub).height() + 1 + 16 + 4)
        {
        }
        double scale;
        bool german;
        RBTextWidths widths;
        int minWidth;
        int maxWidth;
        int height;
    };

    void ensureMeasures() const
    {
        if (!m_measures || m_measures->scale != Fs::textScale() || m_measures->german != L10n::isGerman()) {
            m_measures.reset();
            m_measures.emplace();
        }
    }

    AppStore &m_store;
    mutable std::optional<Measures> m_measures;
};

QToolButton *arrow(const QString &symbol, const QString &label)
{
    auto *button = new QToolButton;
    button->setIcon(RBSymbol::icon(symbol));
    button->setIconSize(QSize(Fs::scaled(12, 14), Fs::scaled(12, 14)));
    button->setToolTip(label);
    button->setAccessibleName(label);
    button->setAutoRaise(true);
    button->setFixedSize(DayStripBar::arrowSize(), DayStripBar::arrowSize());
    return button;
}

} // namespace

int DayStripBar::arrowSize()
{
    return Fs::scaled(28, 32);
}

DayStripBar::DayStripBar(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    rbCanvas(this);
    auto *row = RBBox::row(this, 8, {12, 8, 12, 8});
    m_previous = arrow(QStringLiteral("chevron.left"), L10n::t("Previous day"));
    m_next = arrow(QStringLiteral("chevron.right"), L10n::t("Next day"));
    m_model = new DayListModel(this);
    m_chips = new QListView;
    m_chips->setAccessibleName(L10n::t("Days"));
    m_chips->setModel(m_model);
    m_chips->setItemDelegate(new DayChipDelegate(store, m_chips));
    m_chips->setFlow(QListView::LeftToRight);
    m_chips->setWrapping(false);
    m_chips->setSpacing(0);
    m_chips->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_chips->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_chips->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_chips->setFrameShape(QFrame::NoFrame);
    m_chips->setSelectionMode(QAbstractItemView::NoSelection);
    m_chips->setMouseTracking(true);
    // The chips stand on the canvas, filled by the list itself: a list that fills its own
    // background scrolls by moving what it painted and paints only the chips that come into
    // view.
    rbCanvas(m_chips->viewport());
    m_chips->setFixedHeight(QFontMetrics(dateFont()).height() + QFontMetrics(subFont()).height() + 1 + 16 + 8);
    m_today = new QPushButton(L10n::t("Today"));
    RBSecondaryButtonStyle::shared()->apply(m_today);
    m_today->setToolTip(Shortcuts::help(L10n::t("Go to today"), Shortcuts::goToToday()));
    // "Today" alone reads like today's chip in the strip: readers hear what it does.
    m_today->setAccessibleName(L10n::t("Go to today"));
    row->addWidget(m_previous);
    row->addWidget(m_chips, 1);
    row->addWidget(m_next);
    row->addWidget(m_today);

    connect(m_chips, &QListView::clicked, this, [this](const QModelIndex &index) {
        m_store.setSelectedDate(index.data(DayListModel::DateRole).toString());
    });
    // Left and Right go to the neighbouring day as the arrows do, Return and Space choose the
    // day under the keyboard, and Tab lands on the chosen day.
    RBListKeys::strip(
        m_chips, [this](const QModelIndex &index) { m_store.setSelectedDate(index.data(DayListModel::DateRole).toString()); },
        [this] {
            const int row = m_model->rowOf(m_store.selectedDate().value_or(QString()));
            return row >= 0 ? m_model->index(row) : QModelIndex();
        });
    connect(m_previous, &QToolButton::clicked, this, [this] {
        if (auto target = DaySelection::stripNeighbour(m_model->days(), m_store.selectedDate(), -1))
            m_store.setSelectedDate(*target);
    });
    connect(m_next, &QToolButton::clicked, this, [this] {
        if (auto target = DaySelection::stripNeighbour(m_model->days(), m_store.selectedDate(), 1))
            m_store.setSelectedDate(*target);
    });
    connect(m_today, &QPushButton::clicked, this, [this] { m_store.goToToday(m_store.selectedTour()); });
    connect(&store, &AppStore::selectedDateChanged, this, [this] {
        refresh(true);
        scrollToSelection();
    });
    connect(&store, &AppStore::daysChanged, this, [this] {
        refresh();
        pickDefault();
        scrollToSelection();
    });
    connect(&store, &AppStore::showOffDaysChanged, this, [this] { refresh(); });
    connect(&store, &AppStore::toursChanged, this, [this] { refresh(); });
    refresh();
}

void DayStripBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    pickDefault();
    scrollToSelection();
}

void DayStripBar::refresh(bool selectionOnly)
{
    const bool daysChanged = m_model->setDays(DaySelection::stripDays(m_store));
    if (daysChanged)
        static_cast<DayChipDelegate *>(m_chips->itemDelegate())->measureAhead(m_model->days());
    const auto previous = DaySelection::stripNeighbour(m_model->days(), m_store.selectedDate(), -1);
    const auto next = DaySelection::stripNeighbour(m_model->days(), m_store.selectedDate(), 1);
    m_previous->setEnabled(previous.has_value());
    m_next->setEnabled(next.has_value());
    m_today->setVisible(DaySelection::offersToday(m_store, todayNow()));
    const QString selected = m_store.selectedDate().value_or(QString());
    // The chosen day is the list's selection too, so that readers hear which chip is chosen;
    // the chips paint it from the store.
    if (const int row = m_model->rowOf(selected); row >= 0)
        m_chips->selectionModel()->select(m_model->index(row), QItemSelectionModel::ClearAndSelect);
    else
        m_chips->selectionModel()->clearSelection();
    if (selectionOnly && !daysChanged) {
        for (const QString &date : {m_paintedSelection, selected}) {
            const int row = m_model->rowOf(date);
            if (row >= 0)
                m_chips->update(m_model->index(row));
        }
    } else {
        m_chips->viewport()->update();
    }
    m_paintedSelection = selected;
}

void DayStripBar::pickDefault()
{
    if (m_store.selectedDate())
        return;
    if (const auto day = DaySelection::defaultDay(m_model->days(), DayFormat::todayISO()))
        m_store.setSelectedDate(*day);
}

void DayStripBar::scrollToSelection()
{
    if (!m_store.selectedDate())
        return;
    // Scrolled at once where the strip is laid out, otherwise once it is, before the window
    // paints: the chips are painted once, in the pass that paints the rest (the new day's sheet,
    // the screen the strip came back with).
    if (m_chips->isVisible() && m_chips->viewport()->width() > 0) {
        scrollNow();
        return;
    }
    RBSettleBeforePaint::afterLayout(this, [this] { scrollNow(); });
}

void DayStripBar::scrollNow()
{
    if (!m_store.selectedDate())
        return;
    const int row = m_model->rowOf(*m_store.selectedDate());
    if (row >= 0)
        m_chips->scrollTo(m_model->index(row), QAbstractItemView::PositionAtCenter);
}
