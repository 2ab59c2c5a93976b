#include "files/views/FilesListView.h"

#include "design/RBBox.h"
#include "design/RBSearchField.h"
#include "design/RBContextMenu.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "core/DayEditModel.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBListKeys.h"
#include "design/RBEmptyState.h"
#include "design/RBLoading.h"
#include "design/RBRowSelection.h"
#include "design/RBRowSync.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSectionHeader.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "files/FilesModel.h"
#include "design/PlanUpload.h"
#include "files/views/FilesRow.h"
#include "files/views/FilesUploadSheet.h"
#include "plan/PlanDayLabel.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

constexpr int kIdRole = Qt::UserRole + 1;
constexpr int kDayRole = Qt::UserRole + 2;
// Section titles are all equally high: one shape of their own beside the file rows' shapes.
constexpr int kHeaderShape = 100;

// The height a row asks for: its own, and a little air below a file row or a section title.
QSize rowHint(QWidget *row, int)
{
    return QSize(0, row->sizeHint().height() + (qobject_cast<FilesRow *>(row) ? 6 : 8));
}

// The rows of the last listing laid out, for the day list and language they were worked out
// with. The section opens again and again on the same listing, and working out a long tour's
// hundreds of rows (each file's look, each day's title) at every opening cost more than making
// the rows on screen: a list opened on the same listing takes them as they are. Each row makes
// its widget from what it holds, so the rows serve any list.
struct ListRows {
    QList<FilesDoc> docs;
    QList<DaySummary> days;
    bool german = false;
    QList<RBRowSync::Row> rows;
    // Each file's row by the file's id, with the file it was worked out from.
    QHash<QString, std::pair<FilesDoc, qsizetype>> fileRows;
};

RBKeptRows<ListRows> &lastRows()
{
    static auto *rows = new RBKeptRows<ListRows>; // lives for the run
    return *rows;
}

QList<RBRowSync::Row> rowsOf(const QList<FilesDoc> &all, const QList<DaySummary> &days)
{
    std::optional<ListRows> &last = lastRows().rows();
    const bool german = L10n::isGerman();
    if (last && last->german == german && last->docs == all && last->days == days && !last->rows.isEmpty())
        return last->rows;
    // Each section title and file row names what it shows: rows that stay are kept, and a
    // refresh that changed one file builds that file's row alone.
    // A day's title comes from its first entry in the day list: found by a look-up, not by a
    // walk of the whole list for each of a long tour's days.
    QHash<QString, qsizetype> dayAt;
    dayAt.reserve(days.size());
    for (qsizetype i = days.size(); i-- > 0;)
        dayAt.insert(days.at(i).date, i);
    // A refresh that changed one file works out that file's row alone: the others are the rows
    // of the listing before, which the list then finds unchanged at a glance (the same texts).
    const ListRows *before = last && last->german == german ? &*last : nullptr;
    QList<RBRowSync::Row> rows;
    rows.reserve(all.size() + days.size() + 1);
    QHash<QString, std::pair<FilesDoc, qsizetype>> fileRows;
    fileRows.reserve(all.size());
    for (const FilesListView::Group &group : FilesListView::groups(all)) {
        const QString day = group.day.value_or(QString());
        QString title;
        if (!group.day) {
            title = L10n::t("Whole tour");
        } else {
            const auto at = dayAt.constFind(day);
            title = planDayLabel(day, at == dayAt.cend() ? nullptr : &days.at(*at));
        }
        rows.append({QStringLiteral("day:") + day, title, [title]() -> QWidget * { return new RBSectionHeader(title); },
                     [day](QListWidgetItem *item) {
                         item->setFlags(Qt::NoItemFlags);
                         item->setData(kDayRole, day);
                     },
                     kHeaderShape});
        for (const FilesDoc &doc : group.docs) {
            if (before) {
                if (const auto kept = before->fileRows.constFind(doc.id); kept != before->fileRows.cend() && kept->first == doc) {
                    fileRows.insert(doc.id, {doc, rows.size()});
                    rows.append(before->rows.at(kept->second));
                    continue;
                }
            }
            fileRows.insert(doc.id, {doc, rows.size()});
            // A long listing makes the rows on screen first, the others as they come into
            // view: everything the list, its search and its selection need is on the item.
            const FilesRow::Look look = FilesRow::look(doc);
            rows.append({QStringLiteral("file:") + doc.id, day + u'\x1f' + look.content,
                         [doc]() -> QWidget * { return new FilesRow(doc); },
                         [id = doc.id, day](QListWidgetItem *item) {
                             item->setData(kIdRole, id);
                             item->setData(kDayRole, day);
                         },
                         look.shape});
        }
    }
    last = ListRows{all, days, german, rows, std::move(fileRows)};
    return rows;
}

} // namespace

FilesListView::FilesListView(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store), m_keptRows(lastRows())
{
    // The kept listing is in place before the first state is chosen: the list opens at once,
    // without a state page made and replaced.
    FilesModel::shared().takeKeptCopy(store);
    setAcceptDrops(true);
    auto *layout = RBBox::column(this, 8, {8, 8, 8, 8});
    auto *bar = m_bar = new QHBoxLayout;
    m_search = new QLineEdit;
    m_search->setPlaceholderText(L10n::t("Search files"));
    RBSearchField::screenSearch(m_search);
    m_search->setAccessibleName(m_search->placeholderText());
    // The clear button draws only its symbol: readers hear what it does.
    RBWidgets::clearButtonOnUse(m_search, [](QToolButton *clear) { clear->setAccessibleName(L10n::t("Clear search")); });
    m_search->setText(FilesModel::shared().query());
    connect(m_search, &QLineEdit::textChanged, this, [](const QString &text) { FilesModel::shared().setQuery(text); });
    bar->addWidget(m_search, 1);
    m_upload = new QPushButton(RBSymbol::icon(QStringLiteral("plus")), L10n::t("Upload files"));
    RBSecondaryButtonStyle::shared()->apply(m_upload);
    m_upload->setToolTip(L10n::t("Upload files") + QStringLiteral(" – ") + L10n::t("or drop them from the file manager"));
    connect(m_upload, &QPushButton::clicked, this, &FilesListView::pick);
    bar->addWidget(m_upload);
    layout->addLayout(bar);

    m_states = new QStackedWidget;
    m_list = new QListWidget;
    m_list->setAccessibleName(L10n::t("Files"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // Rows take the column's width and elide their names: one long name never widens the list
    // or pushes every row's pill and lock out of view.
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setResizeMode(QListView::Adjust);
    m_list->viewport()->setAcceptDrops(true);
    m_list->viewport()->installEventFilter(this);
    // The rows draw their own texts and pills: on the selection they take its text colour.
    RBRowSelection::follow(m_list);
    connect(m_list, &QListWidget::customContextMenuRequested, this, &FilesListView::showMenu);
    // Every file's row has the menu; section titles have none.
    RBAccessible::setRowMenus(m_list, [](QListWidgetItem *item) { return !item->data(kIdRole).toString().isEmpty(); });
    RBListKeys::farKeys(m_list); // Home and the page keys past the sections' titles
    connect(m_list, &QListWidget::currentItemChanged, this, [](QListWidgetItem *item) {
        if (item && !item->data(kIdRole).toString().isEmpty())
            FilesModel::shared().setSelection(item->data(kIdRole).toString());
    });
    m_states->addWidget(m_list);
    layout->addWidget(m_states, 1);

    m_overlay = new FilesDropOverlay(this);
    m_overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_overlay->hide();

    connect(&FilesModel::shared(), &FilesModel::changed, this, &FilesListView::refresh);
    connect(&store, &AppStore::selectedTourIDChanged, this, &FilesListView::load);
    connect(&store, &AppStore::lastUpdateChanged, this, [this] {
        if (isVisible())
            FilesModel::shared().load(m_store);
    });
    connect(&store, &AppStore::daysChanged, this, &FilesListView::refresh); // day labels follow the day list
    refresh();
}

void FilesListView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitToolbar();
}

void FilesListView::fitToolbar()
{
    // The search prompt is read whole ("Dateien durchsuchen" too), and the button its title;
    // where the column is too narrow for both on one line, the button goes under the search.
    const QString title = L10n::t("Upload files");
    const int prompt = m_search->fontMetrics().horizontalAdvance(m_search->placeholderText()) + 48;
    const int withTitle = m_upload->fontMetrics().horizontalAdvance(title) + m_upload->iconSize().width() + 40;
    const int room = width() - layout()->contentsMargins().left() - layout()->contentsMargins().right() - 8;
    const bool oneLine = prompt + withTitle <= room;
    m_upload->setText(title);
    m_upload->setAccessibleName(title);
    const QBoxLayout::Direction direction = oneLine ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_bar->direction() != direction) {
        m_bar->setDirection(direction);
        // Under the search it stands at the start of its line, as wide as its title.
        m_bar->setAlignment(m_upload, oneLine ? Qt::Alignment() : Qt::AlignLeft);
    }
}

void FilesListView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    load();
}

void FilesListView::load()
{
    if (!isVisible())
        return;
    m_asked = true;
    // The store may be gone once the listing is in (a window closed meanwhile).
    [](QPointer<AppStore> store) -> QCoro::Task<> {
        co_await FilesModel::shared().load(*store);
        if (store)
            co_await DayEditModel::shared().load(*store); // the sheets' audience choices
    }(&m_store);
}

bool FilesListView::canEdit() const
{
    const auto &listing = FilesModel::shared().listing();
    return listing && listing->canEdit;
}

QList<FilesListView::Group> FilesListView::groups(const QList<FilesDoc> &files)
{
    QList<Group> out;
    Group tour;
    QMap<QString, QList<FilesDoc>> days; // sorted by the day string, which sorts by date
    for (const FilesDoc &doc : files) {
        if (doc.day)
            days[*doc.day].append(doc);
        else
            tour.docs.append(doc);
    }
    if (!tour.docs.isEmpty())
        out.append(tour);
    for (auto it = days.cbegin(); it != days.cend(); ++it)
        out.append(Group{it.key(), it.value()});
    return out;
}

FilesUploadSheet *FilesListView::uploadSheet() const
{
    return qobject_cast<FilesUploadSheet *>(m_sheet.data());
}

QWidget *FilesListView::currentState() const
{
    return m_states->currentWidget();
}

FilesListView::~FilesListView()
{
    // Sheets over this view go with it; what they change in the model must not reach it.
    disconnect(&FilesModel::shared(), nullptr, this, nullptr);
}

void FilesListView::refresh()
{
    const FilesModel &files = FilesModel::shared();
    m_upload->setEnabled(canEdit());
    if (m_search->text() != files.query())
        m_search->setText(files.query());

    const QList<FilesDoc> shown = files.filtered();
    QString stateKey;
    if (!m_store.selectedTourID())
        stateKey = QStringLiteral("no-tour");
    else if (!files.listing())
        // The view reads the listing as it shows: until it has asked, it is loading too.
        stateKey = files.loading() || !m_asked ? QStringLiteral("loading") : QStringLiteral("not-loaded");
    else if (files.listing()->files.isEmpty())
        stateKey = canEdit() ? QStringLiteral("empty-edit") : QStringLiteral("empty");
    else if (shown.isEmpty())
        stateKey = QStringLiteral("no-match");

    if (stateKey != m_stateKey) {
        m_stateKey = stateKey;
        if (m_state) {
            m_states->removeWidget(m_state);
            m_state->deleteLater();
            m_state = nullptr;
        }
        if (stateKey == QLatin1String("no-tour")) {
            m_state = new RBEmptyState(QStringLiteral("music.mic"), L10n::t("Select a tour"));
        } else if (stateKey == QLatin1String("loading")) {
            m_state = new RBLoading(L10n::t("Loading files…"));
        } else if (stateKey == QLatin1String("not-loaded")) {
            m_state = new RBEmptyState(QStringLiteral("folder"), L10n::t("Files not loaded"), L10n::t("Check the connection and try again."),
                                       L10n::t("Try again"), QStringLiteral("arrow.clockwise"), true,
                                       [this] { FilesModel::shared().load(m_store); });
        } else if (stateKey == QLatin1String("empty-edit")) {
            m_state = new RBEmptyState(QStringLiteral("folder"), L10n::t("No files yet"),
                                       L10n::t("Drop files from the file manager here – riders, stage plots, contracts."),
                                       L10n::t("Upload files"), QStringLiteral("plus"), true, [this] { pick(); });
        } else if (stateKey == QLatin1String("empty")) {
            m_state = new RBEmptyState(QStringLiteral("folder"), L10n::t("No files yet"), std::nullopt, std::nullopt, QString(), true);
        } else if (stateKey == QLatin1String("no-match")) {
            m_state = new RBEmptyState(QStringLiteral("magnifyingglass"), L10n::t("No files match your search."), std::nullopt,
                                       std::nullopt, QString(), true);
        }
        if (m_state)
            m_states->addWidget(m_state);
    }
    m_states->setCurrentWidget(m_state ? m_state : m_list);

    // The rows are brought up to date only when the listing or the day labels changed;
    // a search only hides the rows it does not match, so typing stays within a frame.
    const QList<DaySummary> days = m_store.days();
    const QList<FilesDoc> all = files.listing() ? files.listing()->files : QList<FilesDoc>{};
    bool rowsChanged = false;
    if (all != m_shownDocs || days != m_shownDays) {
        m_shownDocs = all;
        m_shownDays = days;
        RBRowSync::Options options;
        options.hint = rowHint;
        QSignalBlocker block(m_list);
        RBRowSync::sync(m_list, rowsOf(all, days), options);
        rowsChanged = true;
    }
    // The rows' hiding and the current row follow the search and the selection: a load or a
    // sheet that changed neither leaves them as they are, without a walk over a long list.
    QSignalBlocker block(m_list);
    const bool searched = rowsChanged || m_filteredFor != files.query();
    if (searched) {
        m_filteredFor = files.query();
        QSet<QString> matching, matchingDays;
        for (const FilesDoc &doc : shown) {
            matching.insert(doc.id);
            matchingDays.insert(doc.day.value_or(QString()));
        }
        for (int i = 0; i < m_list->count(); ++i) {
            QListWidgetItem *item = m_list->item(i);
            const QString id = item->data(kIdRole).toString();
            const bool hidden = id.isEmpty() ? !matchingDays.contains(item->data(kDayRole).toString()) : !matching.contains(id);
            if (item->isHidden() != hidden)
                item->setHidden(hidden);
        }
    }
    if (searched || m_followedSelection != files.selection()) {
        m_followedSelection = files.selection();
        QListWidgetItem *current = files.selection() ? RBRowSync::find(m_list, QStringLiteral("file:") + *files.selection()) : nullptr;
        if (current && !current->isHidden() && m_list->currentItem() != current)
            m_list->setCurrentItem(current);
        if (!files.selection())
            m_list->setCurrentItem(nullptr);
    }
    if (searched)
        RBRowSync::fillView(m_list); // rows the search showed again, before they are painted

    if (!files.pending().isEmpty() && !m_sheet && isVisible())
        presentUpload();
}

void FilesListView::presentUpload()
{
    m_sheet = FilesUploadSheet::present(m_store, window());
}

void FilesListView::pick()
{
    if (!canEdit())
        return;
    // The choice goes to the model: this list may be rebuilt while the chooser is open.
    PlanUpload::pick(true, this, &FilesModel::shared(), [](const QStringList &chosen) {
        FilesModel::shared().setUploadDay(QString());
        FilesModel::shared().setPending(chosen);
    });
}

void FilesListView::filesDropped(const QStringList &files, const QPoint &at)
{
    if (files.isEmpty() || !canEdit())
        return;
    QString day;
    const QPoint inList = m_list->viewport()->mapFrom(this, at);
    if (m_list->viewport()->rect().contains(inList)) {
        if (QListWidgetItem *item = m_list->itemAt(inList); item && !item->data(kIdRole).toString().isEmpty())
            day = item->data(kDayRole).toString();
    }
    FilesModel::shared().setUploadDay(day);
    FilesModel::shared().setPending(files);
}

void FilesListView::showMenu(const QPoint &pos)
{
    QListWidgetItem *item = m_list->itemAt(pos);
    if (!item)
        return;
    const QString id = item->data(kIdRole).toString();
    const auto &listing = FilesModel::shared().listing();
    if (id.isEmpty() || !listing)
        return;
    const auto doc = std::find_if(listing->files.cbegin(), listing->files.cend(), [&](const FilesDoc &d) { return d.id == id; });
    if (doc == listing->files.cend())
        return;
    const FilesDoc file = *doc;
    QMenu *menu = RBContextMenu::make(m_list);
    RBContextMenu::add(menu, L10n::t("Open"), this, [this, file] { m_store.downloadAndOpen(file.url, file.name); });
    RBContextMenu::add(menu, L10n::t("Save a copy…"), this,
                       [this, file] { PlanUpload::save(m_store, file.download.value_or(file.url), file.name, this); });
    RBContextMenu::popUp(menu, m_list->viewport()->mapToGlobal(pos));
}

void FilesListView::dragEnterEvent(QDragEnterEvent *event)
{
    if (canEdit() && PlanUpload::urls(event->mimeData())) {
        event->acceptProposedAction();
        setDropping(true);
    }
}

void FilesListView::dragLeaveEvent(QDragLeaveEvent *)
{
    setDropping(false);
}

void FilesListView::dropEvent(QDropEvent *event)
{
    setDropping(false);
    const auto files = canEdit() ? PlanUpload::urls(event->mimeData()) : std::nullopt;
    if (!files)
        return;
    event->acceptProposedAction();
    filesDropped(*files, event->position().toPoint());
}

bool FilesListView::eventFilter(QObject *watched, QEvent *event)
{
    // The list's own drops (on a row or between rows) come here as the column's.
    if (watched == m_list->viewport()) {
        switch (event->type()) {
        case QEvent::DragEnter:
            dragEnterEvent(static_cast<QDragEnterEvent *>(event));
            return true;
        case QEvent::DragMove:
            static_cast<QDragMoveEvent *>(event)->setAccepted(m_dropping);
            return true;
        case QEvent::DragLeave:
            dragLeaveEvent(static_cast<QDragLeaveEvent *>(event));
            return true;
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            setDropping(false);
            const auto files = canEdit() ? PlanUpload::urls(drop->mimeData()) : std::nullopt;
            if (files) {
                drop->acceptProposedAction();
                filesDropped(*files, m_list->viewport()->mapTo(this, drop->position().toPoint()));
            }
            return true;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FilesListView::setDropping(bool dropping)
{
    m_dropping = dropping;
    m_overlay->setGeometry(rect());
    m_overlay->setVisible(dropping);
    m_overlay->raise();
}

// Drawn over the whole column while files hover over it; clicks pass through.
void FilesDropOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(6, 6, -6, -6), 8, 8);
    QColor fill = RB::accentSoft();
    fill.setAlphaF(fill.alphaF() * 0.5);
    painter.fillPath(path, fill);
    QPen pen(QColor(RB::accent()), 2);
    pen.setDashPattern({3, 2});
    painter.setPen(pen);
    painter.drawPath(path);
}
