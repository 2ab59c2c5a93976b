#include "crew/views/CrewListView.h"

#include "app/Shortcuts.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "core/OffScreen.h"
#include "crew/CrewModel.h"
#include "crew/CrewStatus.h"
#include "crew/CrewName.h"
#include "crew/views/CrewSmallViews.h"
#include "design/DayUi.h"
#include "design/Placeholder.h"
#include "design/RBSearchField.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBListKeys.h"
#include "design/RBEmptyState.h"
#include "design/RBIconLabel.h"
#include "design/RBLinkButtonStyle.h"
#include "design/RBListIcon.h"
#include "design/RBListRow.h"
#include "design/RBLoading.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBRowSync.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int SelectionRole = Qt::UserRole + 1;

QString key(const CrewSelection &s)
{
    return QString::number(int(s.kind())) + QLatin1Char(':') + s.memberID();
}

QWidget *sectionHeader(const QString &title, const std::optional<QString> &color, std::optional<int> count, bool dot)
{
    auto *w = new QWidget;
    auto *line = new QHBoxLayout(w);
    line->setContentsMargins(10, 10, 10, 2);
    line->setSpacing(6);
    const QFont font = Fs::weighted(Fs::caption(), QFont::DemiBold);
    if (dot)
        line->addWidget(crewDot(CrewHex::color(color), 7));
    line->addWidget(DayUi::label(title, font));
    if (count) {
        QLabel *n = DayUi::label(QString::number(*count), font);
        n->setObjectName(QStringLiteral("crewSectionCount"));
        RBWidgets::setForeground(n, RB::tertiaryLabel());
        line->addWidget(n);
    }
    line->addStretch(1);
    return w;
}

// A person's row as it was last worked out for a record: the same record (in the same
// language) gives the same look and content. Working them out again for every person of a long
// roster at each opening, most of whose rows are made only as they come into view, cost more
// than making the rows on screen; the roster is opened again and again, so they are kept across
// lists, for the people of the last roster gathered.
struct PersonLook {
    CrewMember member;
    bool german = false;
    CrewRowLook look;
    QString content;
};

QHash<QString, PersonLook> &lastLooks()
{
    static QHash<QString, PersonLook> looks;
    return looks;
}

// The roster's rows for the crew at hand, with the section each person is in: worked out once
// for the model's revision, the store and the language, and taken again by a roster opened on
// the same (the section opens again and again on the same crew). Each row makes its widget from
// what it holds, so the rows serve any roster of the store.
struct RosterRows {
    QPointer<AppStore> store;
    quint64 revision = 0;
    bool german = false;
    QList<RBRowSync::Row> rows;
    QHash<QString, QString> sectionOf; // person id -> section id
};

RosterRows &lastRoster()
{
    static RosterRows roster;
    // Rows of a crew the model has let go of are never taken again: its revision has moved on.
    static const bool follows = [] {
        OffScreen::letGo(&CrewModel::shared(), [] {
            if (roster.revision != CrewModel::shared().revision())
                roster = {};
        });
        return true;
    }();
    Q_UNUSED(follows);
    return roster;
}

const RosterRows &rosterRows(AppStore &forStore)
{
    RosterRows &last = lastRoster();
    const bool german = L10n::isGerman();
    if (last.store == &forStore && last.revision == CrewModel::shared().revision() && last.german == german)
        return last;
    const QPointer<AppStore> store = &forStore;
    QHash<QString, QString> sectionOf;
    // Every person gets a row; the search only hides rows (applySearch).
    const CrewModel &model = CrewModel::shared();
    const QList<CrewListSection> sections = model.sections(QString());
    const auto &data = model.data();
    QList<RBRowSync::Row> rows;
    const auto plain = [](QListWidgetItem *item) { item->setFlags(Qt::NoItemFlags); };
    const auto selecting = [](const CrewSelection &selection) {
        return [k = key(selection)](QListWidgetItem *item) { item->setData(SelectionRole, k); };
    };
    if (data && data->myMissing && !data->myMissing->isEmpty()) {
        const QString missing = CrewStatus::missingLine(*data->myMissing);
        rows.append({QStringLiteral("hint"), missing + L10n::t("Your profile is not complete yet."),
                     [store, missing] {
                         auto *hint = new QWidget;
                         auto *column = new QVBoxLayout(hint);
                         column->setContentsMargins(8, 4, 8, 4);
                         column->setSpacing(4);
                         auto *title = new RBIconLabel(L10n::t("Your profile is not complete yet."),
                                                       QStringLiteral("person.crop.circle.badge.exclamationmark"), RBTone::Warning);
                         title->setFont(Fs::weighted(Fs::callout(), QFont::DemiBold));
                         column->addWidget(title);
                         column->addWidget(DayUi::label(missing, Fs::caption(), DayUi::Tone::Secondary, true));
                         auto *complete = new QPushButton(L10n::t("Complete profile"));
                         RBLinkButtonStyle::shared()->apply(complete);
                         complete->setFont(Fs::callout());
                         QObject::connect(complete, &QPushButton::clicked, complete, [store] {
                             if (store)
                                 store->openWeb(QStringLiteral("/settings/profile"));
                         });
                         column->addWidget(complete, 0, Qt::AlignLeft);
                         hint->setMinimumWidth(100);
                         return hint;
                     },
                     plain});
    }
    if (data && !sections.isEmpty()) {
        rows.append({QStringLiteral("nobody"), L10n::t("Nobody found."),
                     [] {
                         QLabel *nobody = DayUi::label(L10n::t("Nobody found."), Fs::callout(), DayUi::Tone::Secondary);
                         nobody->setContentsMargins(8, 8, 8, 8);
                         return nobody;
                     },
                     plain});
    }
    if (data && sections.isEmpty()) {
        const bool canAdd = data->canAdd && model.options();
        rows.append({QStringLiteral("empty"), canAdd ? QStringLiteral("add") : QStringLiteral("-"),
                     [canAdd]() -> QWidget * {
                         if (canAdd) {
                             return new RBEmptyState(QStringLiteral("person.3"), L10n::t("Nobody on this tour yet."),
                                                     L10n::t("Add the band and crew, or take them over from an earlier tour."),
                                                     L10n::t("Add person"), QStringLiteral("person.badge.plus"), true,
                                                     [] { CrewModel::shared().setSheet(CrewSheet::addPerson()); });
                         }
                         return new RBEmptyState(QStringLiteral("person.3"), L10n::t("Nobody on this tour yet."), std::nullopt,
                                                 std::nullopt, QString(), true);
                     },
                     plain});
    }
    QHash<QString, PersonLook> looks;
    for (const CrewListSection &s : sections) {
        // The header's count follows the search in place (applySearch): it is no part of
        // what the header is made from.
        rows.append({QStringLiteral("section:") + s.id, s.title + u'|' + s.color.value_or(QString()),
                     [title = s.title, color = s.color, count = int(s.members.size())] {
                         return sectionHeader(title, color, count, true);
                     },
                     plain});
        for (const CrewMember &m : s.members) {
            sectionOf.insert(m.id, s.id);
            PersonLook person;
            if (const auto kept = lastLooks().constFind(m.id); kept != lastLooks().cend() && kept->german == german && kept->member == m) {
                person = *kept;
            } else {
                person = {m, german, CrewRowLook::of(m), {}};
                person.content = person.look.content();
            }
            const CrewSelection selection = CrewSelection::forMember(m.id);
            const QString rowKey = key(selection);
            const int shape = person.look.shape();
            // A long roster makes the rows of the people on screen first, the others as they
            // come into view: opening it costs a screenful of rows, not hundreds.
            rows.append({rowKey, person.content, [look = person.look] { return crewRow(look); },
                         [k = rowKey](QListWidgetItem *item) { item->setData(SelectionRole, k); }, shape});
            looks.insert(m.id, std::move(person));
        }
    }
    lastLooks() = std::move(looks);
    if (data && data->canManage) {
        rows.append({QStringLiteral("manage"), L10n::t("Manage"),
                     [] { return sectionHeader(L10n::t("Manage"), std::nullopt, std::nullopt, false); }, plain});
        QList<std::tuple<QString, QString, CrewSelection>> entries{
            {L10n::t("Groups & rights"), QStringLiteral("person.2"), CrewSelection::groups},
            {L10n::t("Tags"), QStringLiteral("tag"), CrewSelection::tags},
            {L10n::t("Calendar links"), QStringLiteral("calendar"), CrewSelection::calendars},
            {L10n::t("From earlier tour"), QStringLiteral("arrow.down.doc"), CrewSelection::importCrew}};
        if (data->summary)
            entries.append({L10n::t("At a glance"), QStringLiteral("list.bullet.clipboard"), CrewSelection::summary});
        for (const auto &[title, icon, selection] : entries) {
            rows.append({key(selection), title + u'|' + icon,
                         [title, icon, k = key(selection)] {
                             auto *row = new RBListRow(title, std::nullopt, nullptr, std::nullopt, false, new RBListIcon(icon));
                             row->setObjectName(QStringLiteral("manage:") + k);
                             return row;
                         },
                         selecting(selection)});
        }
    }

    last = {store, CrewModel::shared().revision(), german, std::move(rows), std::move(sectionOf)};
    return last;
}

} // namespace

CrewListView::CrewListView(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("crewListView"));
    // The kept crew is in place before the first pages are chosen: the roster opens at once,
    // without a loading page made and replaced.
    CrewModel::shared().takeKeptCopies(store);
    m_pages = new QStackedLayout(this);
    m_roster = new QWidget;
    auto *column = new QVBoxLayout(m_roster);
    column->setContentsMargins(8, 8, 8, 0);
    column->setSpacing(6);
    m_add = new QPushButton(RBSymbol::icon(QStringLiteral("person.badge.plus")), L10n::t("Add person"));
    RBPrimaryButtonStyle::shared()->apply(m_add);
    m_add->setObjectName(QStringLiteral("addPerson"));
    m_add->setToolTip(Shortcuts::help(L10n::t("Add person"), QKeySequence(Qt::CTRL | Qt::Key_N)));
    m_add->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(m_add, &QPushButton::clicked, this, [] { CrewModel::shared().setSheet(CrewSheet::addPerson()); });
    auto *toolbar = new QHBoxLayout;
    toolbar->addStretch(1);
    toolbar->addWidget(m_add);
    column->addLayout(toolbar);
    m_search = new QLineEdit;
    m_search->setPlaceholderText(L10n::t("Search crew"));
    RBSearchField::screenSearch(m_search);
    m_search->setAccessibleName(L10n::t("Search crew"));
    // The field's clear button says what it does to readers.
    RBWidgets::clearButtonOnUse(m_search, [](QToolButton *clear) { clear->setAccessibleName(L10n::t("Clear search")); });
    m_search->setText(CrewModel::shared().search());
    connect(m_search, &QLineEdit::textChanged, this, [](const QString &t) { CrewModel::shared().setSearch(t); });
    column->addWidget(m_search);
    m_list = new QListWidget;
    m_list->setAccessibleName(L10n::t("Crew"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setResizeMode(QListView::Adjust);
    m_list->viewport()->installEventFilter(this);
    RBAccessible::setWidgetRows(m_list);
    RBListKeys::farKeys(m_list); // Home and the page keys past the groups' headers
    const auto look = [this] {
        QPalette palette = m_list->palette();
        palette.setColor(QPalette::Highlight, QColor(RB::accentSoft()));
        palette.setColor(QPalette::HighlightedText, QColor(RB::label()));
        m_list->setPalette(palette);
    };
    connect(&AppLook::shared(), &AppLook::changed, m_list, look);
    look();
    column->addWidget(m_list, 1);
    connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *current) {
        if (m_following || !current)
            return;
        const QVariant v = current->data(SelectionRole);
        if (!v.isValid())
            return;
        const QStringList parts = v.toString().split(QLatin1Char(':'));
        const auto kind = CrewSelection::Kind(parts.value(0).toInt());
        CrewModel::shared().setSelection(kind == CrewSelection::member ? CrewSelection::forMember(parts.mid(1).join(QLatin1Char(':')))
                                                                       : CrewSelection(kind));
    });
    m_pages->addWidget(m_roster);

    connect(&CrewModel::shared(), &CrewModel::changed, this, &CrewListView::refresh);
    connect(&store, &AppStore::selectedTourIDChanged, this, &CrewListView::load);
    connect(&store, &AppStore::lastUpdateChanged, this, &CrewListView::load);
    refresh();
    const CrewModel &model = CrewModel::shared();
    if (model.data() && model.tourID() == store.selectedTourID()) {
        // The crew at hand shows first. Asking the service again (and, while it is out of
        // reach, reading the kept copy again) waits for the list's first paint, or a moment
        // where nothing paints.
        m_loadAfterPaint = true;
        QTimer::singleShot(250, this, [this] {
            if (m_loadAfterPaint) {
                m_loadAfterPaint = false;
                load();
            }
        });
    } else {
        load();
    }
}

void CrewListView::load()
{
    CrewModel::shared().load(m_store);
}

QString CrewListView::page() const
{
    QWidget *current = m_pages->currentWidget();
    return current == m_roster ? QStringLiteral("list")
           : current && current == m_noTour ? QStringLiteral("placeholder:select")
           : current && current == m_loading ? QStringLiteral("loading")
                                            : QStringLiteral("unavailable");
}

void CrewListView::showPage(QWidget *&page, const std::function<QWidget *()> &make)
{
    // The pages besides the roster are made when they are first shown: most openings never
    // need them, and the loading figure is costly to make and to paint.
    m_pages->setCurrentWidget(RBWidgets::pageOnce(m_pages, page, make));
}

void CrewListView::refresh()
{
    if (RBWidgets::isRetired(this))
        return; // replaced by the shell and deleted soon: nobody sees it again
    const CrewModel &model = CrewModel::shared();
    if (!m_store.selectedTourID()) {
        showPage(m_noTour, [] { return new Placeholder(QStringLiteral("music.mic"), L10n::t("Select a tour")); });
    } else if (model.data()) {
        m_pages->setCurrentWidget(m_roster);
    } else if (model.loaded()) {
        showPage(m_unavailable, [this] {
            auto *page = new RBEmptyState(QStringLiteral("person.3"), L10n::t("Crew not available"),
                                          L10n::t("Check the connection and refresh") + QStringLiteral(" (")
                                              + Shortcuts::text(Shortcuts::refresh()) + QStringLiteral(")."),
                                          L10n::t("Try again"), QStringLiteral("arrow.clockwise"), false, [this] { load(); });
            page->setObjectName(QStringLiteral("crewUnavailable"));
            return page;
        });
    } else {
        showPage(m_loading, [] { return new RBLoading(L10n::t("Loading crew…")); });
    }
    m_add->setEnabled(model.data() && model.data()->canAdd && model.options());
    if (m_search->text() != model.search())
        m_search->setText(model.search());
    rebuildList();
    followSelection();
    RBRowSync::fillView(m_list); // rows the search showed again
}

void CrewListView::rebuildList()
{
    const CrewModel &model = CrewModel::shared();
    // The roster is made from the crew answer and the options alone, and the model counts
    // their changes: a keystroke in the search, a new selection or the same answer again
    // leave the rows as they are.
    if (m_syncedRevision == model.revision()) {
        applySearch();
        return;
    }
    m_syncedRevision = model.revision();
    m_searched.reset(); // a changed person may match the search otherwise, with the same row

    const RosterRows roster = rosterRows(m_store); // a copy: what a sync makes may work out another
    const QList<RBRowSync::Row> &rows = roster.rows;

    // Rows taken out or built again move the current row: the selection is the model's, put
    // back by followSelection.
    m_following = true;
    RBRowSync::Options options;
    options.hint = [](QWidget *row, int width) { return QSize(0, rowHeight(row, width)); };
    const RBRowSync::Result synced = RBRowSync::sync(m_list, rows, options);
    m_following = false;
    if (!synced.changed()) {
        applySearch();
        return;
    }
    m_headers.clear();
    m_people.clear();
    m_nobody = nullptr;
    m_searched.reset();
    const QHash<QString, QString> &sectionOf = roster.sectionOf;
    const QString sectionPrefix = QStringLiteral("section:");
    const QString personPrefix = key(CrewSelection::forMember(QString()));
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem *item = m_list->item(i);
        const QString rowKey = RBRowSync::keyOf(item);
        if (rowKey.startsWith(personPrefix)) {
            const QString id = rowKey.mid(personPrefix.size());
            m_people.append({item, id, sectionOf.value(id)});
        } else if (rowKey.startsWith(sectionPrefix)) {
            QWidget *header = m_list->itemWidget(item);
            m_headers.insert(rowKey.mid(sectionPrefix.size()),
                             {item, header ? header->findChild<QLabel *>(QStringLiteral("crewSectionCount")) : nullptr});
        } else if (rowKey == QLatin1String("nobody")) {
            m_nobody = item;
        }
    }
    applySearch();
}

void CrewListView::applySearch()
{
    const CrewModel &model = CrewModel::shared();
    const QString query = crewTrimmed(model.search()).toLower();
    // The rows show what the search asked for already: a selection, a sheet or a load that
    // changed nothing of the crew leaves them alone.
    if (m_searched == query)
        return;
    m_searched = query;
    const bool searching = !query.isEmpty();
    QSet<QString> found;
    if (model.data()) {
        for (const CrewMember &m : model.data()->members) {
            if (!searching || CrewModel::matches(m, query))
                found.insert(m.id);
        }
    }
    QHash<QString, int> counts;
    for (const PersonRow &row : std::as_const(m_people)) {
        const bool shown = found.contains(row.id);
        setRowHidden(row.item, !shown);
        if (shown)
            ++counts[row.section];
    }
    for (auto it = m_headers.cbegin(); it != m_headers.cend(); ++it) {
        const int count = counts.value(it.key());
        setRowHidden(it->first, count == 0);
        if (it->second && count > 0) {
            const QString text = QString::number(count);
            if (it->second->text() != text)
                it->second->setText(text);
        }
    }
    if (m_nobody)
        setRowHidden(m_nobody, !searching || !found.isEmpty());
}

void CrewListView::setRowHidden(QListWidgetItem *item, bool hidden)
{
    // The list lays out and repaints all its rows at every hide or show, even of a row that
    // already is so: an answer that changes nothing must leave the rows alone.
    if (item->isHidden() != hidden)
        item->setHidden(hidden);
}

void CrewListView::fitRows()
{
    // Rows as high as their content at the column's width: wrapping texts (the profile hint,
    // the empty state) get the lines they need.
    const int width = m_list->viewport()->width();
    for (int i = 0; i < m_list->count(); ++i)
        fitRow(m_list->item(i), width);
}

void CrewListView::fitRow(QListWidgetItem *item, int width)
{
    QWidget *w = m_list->itemWidget(item);
    if (!w)
        return; // a row not made yet: the list keeps it as high as its shape
    const QSize size(0, rowHeight(w, width));
    if (item->sizeHint() != size)
        item->setSizeHint(size);
}

int CrewListView::rowHeight(QWidget *row, int width)
{
    const int height = row->hasHeightForWidth() ? row->heightForWidth(width) : row->sizeHint().height();
    return std::max(height, row->minimumSizeHint().height()) + 4;
}

bool CrewListView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::Resize) {
        fitRows();
    } else if (watched == m_list->viewport() && event->type() == QEvent::Paint && m_loadAfterPaint) {
        m_loadAfterPaint = false;
        QTimer::singleShot(0, this, &CrewListView::load);
    }
    return QWidget::eventFilter(watched, event);
}

QListWidgetItem *CrewListView::item(const CrewSelection &selection) const
{
    const QString wanted = key(selection);
    for (int i = 0; i < m_list->count(); ++i) {
        if (!m_list->item(i)->isHidden() && m_list->item(i)->data(SelectionRole).toString() == wanted)
            return m_list->item(i);
    }
    return nullptr;
}

void CrewListView::followSelection()
{
    const auto &selection = CrewModel::shared().selection();
    QListWidgetItem *wanted = selection ? item(*selection) : nullptr;
    if (m_list->currentItem() == wanted)
        return;
    m_following = true;
    if (wanted)
        m_list->setCurrentItem(wanted);
    else
        m_list->setCurrentItem(nullptr);
    m_following = false;
}
