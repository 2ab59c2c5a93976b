#include "advance/views/AdvanceListView.h"

#include "advance/AdvanceModel.h"
#include "advance/views/AdvanceRowView.h"
#include "advance/views/AdvanceShortcut.h"
#include "advance/views/AdvanceStatusStrip.h"
#include "advance/views/AdvanceUi.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/DayUi.h"
#include "design/Placeholder.h"
#include "design/RBBox.h"
#include "design/RBTabOrder.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RBAccessible.h"
#include "design/RBRowSelection.h"
#include "design/RBRowSync.h"
#include "advance/AdvanceStyle.h"
#include "core/DayFormat.h"
#include "design/RB.h"
#include "design/RBEmptyState.h"
#include "design/RBLinkButtonStyle.h"
#include "design/RBLoading.h"
#include "design/RBSymbol.h"
#include "design/RBText.h"
#include "design/RBContextMenu.h"

#include <QtCore/QHash>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtGui/QFocusEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QInputMethod>
#include <QtGui/QPainter>

namespace {

constexpr int DateRole = Qt::UserRole + 1;

// Draws only the selection, as a rounded highlight in the list's selection colour (the ground
// its rows' texts take the highlighted text colour for); the row widget draws the rest.
class SelectionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        if (!(option.state & QStyle::State_Selected))
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(option.palette.color(QPalette::Active, QPalette::Highlight));
        painter->drawRoundedRect(QRectF(option.rect).adjusted(4, 1, -4, -1), 6, 6);
        painter->restore();
    }
};

// The list of shows. Its rows look the same whether the list has the focus or not (the
// selection is drawn without a focus mark, and the rows draw themselves), so the focus coming
// or going repaints nothing: Qt's view repaints itself whole for both, every row in view (a
// long tour's twenty and more) at each click into the list from the sheet beside it.
class ShowList : public QListWidget {
protected:
    void focusInEvent(QFocusEvent *event) override
    {
        // From the keyboard onto a list without a current row, Qt's view makes its first row
        // current (and paints it so).
        if (event->reason() != Qt::MouseFocusReason && !currentIndex().isValid()) {
            QListWidget::focusInEvent(event);
            return;
        }
        setAttribute(Qt::WA_InputMethodEnabled, false); // no row is edited in place
    }
    void focusOutEvent(QFocusEvent *) override
    {
        if (qApp->autoSipEnabled())
            QGuiApplication::inputMethod()->hide(); // as Qt's widget does
    }
};

} // namespace

AdvanceListView::AdvanceListView(AppStore &store, QWidget *parent)
    : QWidget(parent), m_store(store), m_model(AdvanceModel::shared())
{
    m_layout = RBBox::column(this, 0);
    connect(&m_model, &AdvanceModel::changed, this, &AdvanceListView::refresh);
    connect(&m_store, &AppStore::selectedTourIDChanged, this, [this] {
        reloadIfNeeded();
        refresh();
    });
    connect(&m_store, &AppStore::accessChanged, this, [this] {
        reloadIfNeeded();
        refresh();
    });
    connect(&m_store, &AppStore::lastUpdateChanged, this, [this] { m_model.reloadOverview(m_store); });
    // The rows' symbols are drawn in the colours of the look: a new look draws them again.
    connect(&AppLook::shared(), &AppLook::changed, this, [this] {
        m_builtRows.reset();
        if (m_list)
            m_list->clear(); // every row is made again in the new colours
        refresh();
    });
    reloadIfNeeded();
    refresh();
}

void AdvanceListView::reloadIfNeeded()
{
    const QString key = m_store.selectedTourID().value_or(QString()) + (m_store.access() ? QStringLiteral("+") : QString());
    if (key == m_loadKey)
        return;
    m_loadKey = key;
    m_model.load(m_store);
}

void AdvanceListView::show(const QString &state, QWidget *widget)
{
    m_state = state;
    AdvanceUi::replace(m_layout, m_current, widget);
}

void AdvanceListView::refresh()
{
    QString state;
    if (!m_store.selectedTourID())
        state = QStringLiteral("select-tour");
    else if (m_store.access() && !m_store.can(QStringLiteral("advancing")))
        state = QStringLiteral("no-access");
    else if (m_model.overview())
        state = m_model.overview()->rows.isEmpty() ? QStringLiteral("no-shows") : QStringLiteral("list");
    else
        state = m_model.loaded() ? QStringLiteral("unavailable") : QStringLiteral("loading");

    if (state != m_state) {
        m_builtRows.reset();
        if (state == QLatin1String("select-tour")) {
            show(state, new Placeholder(QStringLiteral("music.mic"), L10n::t("Select a tour")));
        } else if (state == QLatin1String("no-access")) {
            show(state, new RBEmptyState(QStringLiteral("lock"), L10n::t("No access"), L10n::t("You don't have access to this."),
                                         std::nullopt, QString(), true));
        } else if (state == QLatin1String("no-shows")) {
            show(state, new RBEmptyState(QStringLiteral("checklist"), L10n::t("No show days yet"),
                                         L10n::t("Mark days as “Show day” in the routing, then they appear here."),
                                         std::nullopt, QString(), true));
        } else if (state == QLatin1String("loading")) {
            show(state, new RBLoading(L10n::t("Loading shows…")));
        } else if (state == QLatin1String("unavailable")) {
            show(state, new RBEmptyState(QStringLiteral("checklist"), L10n::t("Advancing not available"),
                                         AdvanceShortcut::withRefreshKey(L10n::t("Check your connection and reload ({key}).")),
                                         std::nullopt, QString(), true));
        } else {
            auto *box = new QWidget;
            auto *column = RBBox::column(box, 0);
            m_strip = new AdvanceStatusStrip(m_model);
            column->addWidget(m_strip);
            // Chips made anew go back before the list, where they show.
            connect(m_strip, &AdvanceStatusStrip::rebuilt, this, [this, strip = m_strip] {
                if (strip == m_strip)
                    RBTabOrder::chain({m_strip, m_noMatch, m_list});
            });
            m_column = column;
            m_noMatch = nullptr;
            m_list = new ShowList;
            m_list->setAccessibleName(L10n::t("Advance"));
            m_list->setFrameShape(QFrame::NoFrame);
            m_list->setItemDelegate(new SelectionDelegate(m_list));
            m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            m_list->viewport()->setAutoFillBackground(false);
            m_list->setResizeMode(QListView::Adjust);
            m_list->viewport()->installEventFilter(this);
            m_list->setAutoFillBackground(false);
            m_list->setSelectionMode(QAbstractItemView::SingleSelection);
            m_list->setContextMenuPolicy(Qt::CustomContextMenu);
            // Readers hear each show's row, as it is drawn.
            RBAccessible::setWidgetRows(m_list);
            RBRowSelection::follow(m_list); // the chosen row's texts stay readable on the selection
            connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
                if (!item)
                    return;
                m_model.select(item->data(DateRole).toString());
                // With unsaved edits the show changes only once they are saved: until then
                // (and for good when the save fails) the list keeps the show selected. From
                // the event loop: the click or key that moved the row highlights it after
                // this signal.
                QMetaObject::invokeMethod(this, [this] {
                    if (!m_list)
                        return;
                    m_builtSelection = QStringLiteral("\x01");
                    fillList();
                }, Qt::QueuedConnection);
            });
            connect(m_list, &QListWidget::customContextMenuRequested, this, [this](const QPoint &at) {
                QListWidgetItem *item = m_list->itemAt(at);
                if (!item)
                    return;
                for (const AdvanceRow &row : m_model.rows()) {
                    if (row.date == item->data(DateRole).toString()) {
                        RBContextMenu::popUp(rowMenu(row), m_list->viewport()->mapToGlobal(at));
                        return;
                    }
                }
            });
            column->addWidget(m_list, 1);
            show(state, box);
        }
    }
    if (state == QLatin1String("list"))
        fillList();
}

namespace {

// Everything a show's row is made of: its texts, its status with the status's name and tone,
// the venue's answer and the counts. Put together piece by piece: a long tour's list works it
// out for every show as it opens.
QString rowContent(const AdvanceRow &row, const QString &status, const QString &statusLabel, const QString &today,
                   const QString &venue)
{
    const QChar separator(0x1f);
    QString content;
    content.reserve(64);
    content += row.date == today ? QLatin1String("today") : row.date < today ? QLatin1String("past") : QLatin1String();
    content += separator;
    content += AdvanceRowView::detail(row);
    content += separator;
    content += status;
    content += separator;
    content += statusLabel;
    content += separator;
    content += QChar(u'0' + int(AdvanceStyle::tone(status).kind()));
    content += separator;
    content += venue;
    content += separator;
    for (const qint64 count : {row.done, row.total, row.filled, row.fields}) {
        content += QString::number(count);
        content += QLatin1Char('/');
    }
    return content;
}

} // namespace

void AdvanceListView::fillList()
{
    // The model changes its rows only by replacing or detaching them: the same shared rows under
    // the same filter list the same shows.
    const QList<AdvanceRow> source = m_model.overview() ? m_model.overview()->rows : QList<AdvanceRow>();
    const bool unchanged = m_builtRows && m_builtSource.constData() == source.constData()
                           && m_builtSource.size() == source.size() && m_builtFilter == m_model.statusFilter();
    const QList<AdvanceRow> rows = unchanged ? *m_builtRows : m_model.rows();
    m_builtSource = source;
    m_builtFilter = m_model.statusFilter();
    showNoMatch(rows.isEmpty());
    if (!m_builtRows || *m_builtRows != rows) {
        m_builtRows = rows;
        const QSignalBlocker block(m_list);
        const QString today = DayFormat::todayISO();
        // The few statuses' names, each looked up once instead of for every show.
        QHash<QString, QString> statusLabels;
        QList<RBRowSync::Row> syncRows;
        syncRows.reserve(rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const AdvanceRow &row = rows.at(i);
            const QString date = row.date;
            const QString status = row.effectiveStatus();
            auto label = statusLabels.constFind(status);
            if (label == statusLabels.cend())
                label = statusLabels.insert(status, m_model.statusLabel(status));
            // Rows of one shape (with or without the venue's symbol) are equally tall: their
            // texts are single lines in the same fonts. A long tour makes its rows as they
            // come into view. A row is made from the list's shared rows by its place, so that
            // the row is not copied with each copy of what makes it.
            const QString venue = AdvanceRowView::venueSymbol(row);
            syncRows.append({date, rowContent(row, status, *label, today, venue),
                             [this, rows, i] { return new AdvanceRowView(m_model, rows.at(i)); },
                             [date](QListWidgetItem *item) { item->setData(DateRole, date); }, venue.isEmpty() ? 0 : 1});
        }
        RBRowSync::Options options;
        // Rows are as wide as the column, so their pills and counts stay in sight.
        options.hint = [](QWidget *row, int width) { return QSize(width, row->sizeHint().height()); };
        const RBRowSync::Result result = RBRowSync::sync(m_list, syncRows, options);
        if (result.changed())
            m_builtSelection = QStringLiteral("\x01"); // follow the selection below
    }
    if (m_builtSelection != m_model.selection()) {
        m_builtSelection = m_model.selection();
        const QSignalBlocker block(m_list);
        QListWidgetItem *target = m_model.selection() ? RBRowSync::find(m_list, *m_model.selection()) : nullptr;
        if (!target) {
            m_list->setCurrentItem(nullptr);
        } else if (m_list->currentItem() != target || !target->isSelected()) {
            m_list->setCurrentItem(target);
            m_list->scrollToItem(target);
        }
    }
}

void AdvanceListView::showNoMatch(bool show)
{
    if (!show || m_noMatch) {
        if (m_noMatch)
            m_noMatch->setVisible(show);
        return;
    }
    // Between the status chips and the list, where Tab reaches its button too.
    m_noMatch = new QWidget;
    auto *noMatch = RBBox::column(m_noMatch, 4, {12, 4, 12, 4});
    noMatch->addWidget(DayUi::label(L10n::t("No shows with this status"), Fs::callout(), DayUi::Tone::Secondary));
    auto *all = new QPushButton(L10n::t("Show all"));
    all->setFont(Fs::callout());
    RBLinkButtonStyle::shared()->apply(all);
    connect(all, &QPushButton::clicked, this, [this] { m_model.setStatusFilter(std::nullopt); });
    noMatch->addWidget(all, 0, Qt::AlignLeft);
    m_column->insertWidget(m_column->indexOf(m_list), m_noMatch);
    m_noMatch->show(); // in this paint, not once the event loop turns
    QWidget::setTabOrder(m_list->previousInFocusChain(), all);
    QWidget::setTabOrder(all, m_list);
}

bool AdvanceListView::eventFilter(QObject *watched, QEvent *event)
{
    // Rows are as wide as the column, so their pills and counts stay in sight.
    if (m_list && watched == m_list->viewport() && event->type() == QEvent::Resize) {
        const int width = m_list->viewport()->width();
        for (int i = 0; i < m_list->count(); ++i) {
            QListWidgetItem *item = m_list->item(i);
            if (item->sizeHint().width() != width)
                item->setSizeHint(QSize(width, item->sizeHint().height()));
        }
    }
    return QWidget::eventFilter(watched, event);
}

QMenu *AdvanceListView::rowMenu(const AdvanceRow &row)
{
    QMenu *menu = RBContextMenu::make(this);
    const QString date = row.date;
    if (m_model.overview()) {
        for (const AdvanceStatus &status : m_model.overview()->statuses) {
            const QString key = status.key;
            QAction *action = RBContextMenu::add(menu, L10n::t(status.label), this, [this, date, key] { m_model.setStatus(m_store, date, key); });
            if (status.key == row.status)
                action->setIcon(RBSymbol::icon(QStringLiteral("checkmark")));
        }
    }
    menu->addSeparator();
    RBContextMenu::add(menu, L10n::t("Open day"), this, [this, date] {
        m_store.setSection(TourSection::days);
        m_store.setSelectedDate(date);
    });
    return menu;
}
