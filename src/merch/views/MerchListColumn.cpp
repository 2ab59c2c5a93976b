/*
 * Lists what can be opened in a tour's merch and keeps that list in step with the shared
 * MerchModel, under a toolbar for the artist filter, the export and new entries. A change of the
 * model runs refresh(), which sets the toolbar and then shows either a placeholder or the list.
 * For the list, rebuildList() checks whether anything differs, gatherRows() describes the rows,
 * and syncRows() turns them into list items and ties these back to their selections. Selection
 * runs both ways: picking a row writes it to the model, and highlight() writes the model's choice
 * back with the list's signals blocked.
 */
#include "merch/views/MerchListColumn.h"

#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/Placeholder.h"
#include "design/RBAccessible.h"
#include "design/RBAccessibleRegistry.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBFitLabel.h"
#include "design/RBLinkButtonStyle.h"
#include "design/RBListIcon.h"
#include "design/RBListRow.h"
#include "design/RBLoading.h"
#include "design/RBRowSelection.h"
#include "design/RBRowSync.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "merch/MerchFmt.h"
#include "design/RBText.h"
#include "merch/MerchModel.h"
#include "merch/views/MerchRows.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

// Builds the widgets, connects them and ends with refresh(), which needs them all in place.
// Loading is left to showEvent(), as the column is not visible yet.
MerchListColumn::MerchListColumn(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store), m_keptRows(lastGathered())
{
    auto *layout = RBBox::column(this, 8, {8, 8, 8, 8});

    auto *toolbar = m_toolbar = new QHBoxLayout;
    toolbar->setSpacing(6);
    m_artist = new QComboBox;
    m_artist->setToolTip(L10n::t("Artist"));
    m_artist->setAccessibleName(L10n::t("Artist"));
    toolbar->addWidget(m_artist, 1);
    m_export = new QPushButton(RBSymbol::icon(QStringLiteral("square.and.arrow.up")), RBText::literal(L10n::t("Export CSV")));
    m_export->setToolTip(L10n::t("Export CSV"));
    m_export->setAccessibleName(L10n::t("Export CSV"));
    RBSecondaryButtonStyle::shared()->apply(m_export);
    toolbar->addWidget(m_export);
    m_new = new QToolButton;
    m_new->setText(L10n::t("New"));
    m_new->setIcon(RBSymbol::icon(QStringLiteral("plus")));
    m_new->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_new->setPopupMode(QToolButton::InstantPopup);
    m_new->setToolTip(L10n::t("New merch item") + QStringLiteral(" / ") + L10n::t("Reorder"));
    auto *menu = new QMenu(m_new);
    m_newItem = menu->addAction(RBSymbol::icon(QStringLiteral("tshirt")), RBText::literal(L10n::t("New merch item")));
    m_reorder = menu->addAction(RBSymbol::icon(QStringLiteral("shippingbox")), RBText::literal(L10n::t("Reorder")));
    m_new->setMenu(menu);
    toolbar->addWidget(m_new);
    layout->addLayout(toolbar);
    // A second line for the export button when the toolbar is too narrow. It holds just a stretch
    // until fitExport() moves the button here.
    m_exportLine = new QHBoxLayout;
    m_exportLine->setContentsMargins(0, 0, 0, 0);
    m_exportLine->addStretch(1);
    layout->addLayout(m_exportLine);

    m_stack = new QStackedWidget;
    m_list = new QListWidget;
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Rows follow the column's width: their pills and figures stay in view when it changes.
    m_list->setResizeMode(QListView::Adjust);
    m_list->setAccessibleName(L10n::t("Merch"));
    RBAccessible::setWidgetRows(m_list);
    // The rows draw their own texts and pills: on the selection they take its text colour.
    RBRowSelection::follow(m_list);
    m_stack->addWidget(m_list);
    layout->addWidget(m_stack, 1);

    connect(m_export, &QPushButton::clicked, this, [this] {
        const auto tour = m_store.selectedTour();
        MerchModel::shared().exportCSV(m_store, tour ? tour->name : QStringLiteral("Tour"));
    });
    connect(m_newItem, &QAction::triggered, this, [] { MerchModel::shared().setSheet(MerchSheetKind(MerchSheetKind::newItem)); });
    connect(m_reorder, &QAction::triggered, this, [] { MerchModel::shared().setSheet(MerchSheetKind(MerchSheetKind::reorder)); });
    // activated comes from the user's choice alone, so the index that refresh() sets does not
    // start a load. The artist is set first so that it is in place when the load begins.
    connect(m_artist, &QComboBox::activated, this, [this](int index) {
        MerchModel::shared().setArtist(m_artist->itemData(index).toString());
        MerchModel::shared().load(m_store);
    });
    // Headers and notes are not in m_entries, nor is the null item of an emptied list, so these
    // leave the model's selection as it was. The comparison avoids setting a selection the model
    // already has.
    connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        for (const auto &[entry, selection] : m_entries) {
            if (entry == item) {
                if (MerchModel::shared().selection() != selection)
                    MerchModel::shared().setSelection(selection);
                return;
            }
        }
    });
    connect(&store, &AppStore::selectedTourIDChanged, this, &MerchListColumn::load);
    connect(&store, &AppStore::lastUpdateChanged, this, &MerchListColumn::load);
    // load() does nothing while the column is hidden, so a change of tour also refreshes directly
    // and the old tour's state does not wait for an answer.
    connect(&store, &AppStore::selectedTourIDChanged, this, &MerchListColumn::refresh);
    connect(&MerchModel::shared(), &MerchModel::changed, this, &MerchListColumn::refresh);
    refresh();
}

// Makes up for the loads skipped while hidden. Qt already counts the widget as visible when this
// event arrives, so the check in load() passes.
void MerchListColumn::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    load();
}

void MerchListColumn::load()
{
    if (isVisible())
        MerchModel::shared().load(m_store);
}

// The way back from a selection to its row. It gives null when the list has no such row, for
// example when the rights hide its section or the item is gone.
QListWidgetItem *MerchListColumn::entry(const MerchSelection &selection) const
{
    for (const auto &[item, value] : m_entries)
        if (value == selection)
            return item;
    return nullptr;
}

void MerchListColumn::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitExport();
}

// One measurement shared by all columns of the run, returned as a reference so that fitExport()
// can overwrite it. A column built later starts with the width already known.
MerchListColumn::ExportWidth &MerchListColumn::exportWidth()
{
    static ExportWidth measured;
    return measured;
}

// Puts the export button in the toolbar if everything fits there, otherwise on the line below.
// With a button of 120, a New button of 70 and a picker of at least 90, the need is 120 + 6 + 70 +
// 6 + 90 = 292; a column 300 wide with margins of 8 offers 284, so the button moves down.
void MerchListColumn::fitExport()
{
    const QString text = RBText::literal(L10n::t("Export CSV"));
    // Has to match the spacing set on the toolbar in the constructor, or the sum is off by the
    // difference for each gap.
    const int spacing = 6;
    // The button's width with its text, measured on a stand-in (the button may show its symbol
    // alone) once for the font and style it has: every refresh and resize asks again.
    ExportWidth &measured = exportWidth();
    if (measured.font != m_export->font() || measured.style != m_export->style() || measured.text != text) {
        QPushButton probe(m_export->icon(), text);
        probe.setFont(m_export->font());
        probe.setStyle(m_export->style());
        measured = {m_export->font(), m_export->style(), text, probe.sizeHint().width()};
    }
    int needed = measured.width + spacing + m_new->sizeHint().width();
    // isHidden() reports what setVisible() asked for, even before the column itself is on screen.
    // refresh() therefore sets the picker's visibility before it calls this.
    if (!m_artist->isHidden())
        needed += spacing + m_artist->minimumSizeHint().width();
    const QMargins margins = layout()->contentsMargins();
    const bool fits = needed <= width() - margins.left() - margins.right();
    m_export->setText(text);
    QHBoxLayout *line = fits ? m_toolbar : m_exportLine;
    if (line->indexOf(m_export) < 0) {
        // Moved between the lines only when it must: each move lays the column out again.
        (fits ? m_exportLine : m_toolbar)->removeWidget(m_export);
        // In the toolbar, position 1 lies between the picker and the New button; on the line
        // below, position 0 lies ahead of the stretch.
        line->insertWidget(fits ? 1 : 0, m_export);
    }
}

// Brings the toolbar and the list or placeholder in line with the model. It is run for every
// change, so each part compares with what is there before it replaces anything.
void MerchListColumn::refresh()
{
    const MerchModel &model = MerchModel::shared();
    const auto &ov = model.overview();
    // Points into the model's overview and is good only within this call; null stands for no
    // overview as well as for an overview without rights.
    const MerchRights *rights = ov && ov->rights ? &*ov->rights : nullptr;

    // The toolbar.
    const bool filter = rights && rights->scope && rights->scope->multi && rights->scope->switcher;
    m_artist->setVisible(filter);
    fitExport();
    {
        // The label is part of the entry, so a renamed artist refills the picker too. Without the
        // filter the list is empty, which clears the picker once.
        QStringList keys;
        if (filter) {
            keys << QStringLiteral("all");
            for (const MerchScopeOption &o : rights->scope->options)
                keys << o.key + u'|' + o.label;
        }
        QSignalBlocker block(m_artist);
        // Filled again only when its entries change: an open picker stays open through a refresh.
        if (keys != m_artistKeys) {
            m_artistKeys = keys;
            m_artist->clear();
            if (filter) {
                m_artist->addItem(L10n::t("All"), QStringLiteral("all"));
                for (const MerchScopeOption &o : rights->scope->options)
                    m_artist->addItem(MerchFmt::scopeLabel(o.key, o.label), o.key);
            }
        }
        if (filter)
            m_artist->setCurrentIndex(std::max(0, m_artist->findData(model.artist())));
    }
    m_export->setEnabled(ov && ov->hasItems.value_or(false));
    // Either right is enough to enable the button; the menu then shows just the actions whose own
    // right is given.
    m_new->setEnabled(rights && (rights->canEditItems || rights->canOrders));
    m_newItem->setVisible(rights && rights->canEditItems);
    m_reorder->setVisible(rights && rights->canOrders);

    // Placeholder or list.
    QWidget *placeholder = nullptr;
    QString text;
    // The order counts: no tour comes before loading, and the last case also catches a finished
    // load that brought no overview. Past these checks, a null placeholder means that overview and
    // rights both exist.
    if (!m_store.selectedTourID()) {
        text = L10n::t("Select a tour");
        placeholder = new Placeholder(QStringLiteral("music.mic"), text);
    } else if (!ov && !model.loaded()) {
        text = L10n::t("Loading merch…");
        placeholder = new RBLoading(text);
    } else if (!rights) {
        text = L10n::t("Merch not available");
        placeholder = new Placeholder(QStringLiteral("tshirt"), text);
    }
    // The text tells placeholders apart. With the same text the one on screen is kept and the new
    // one, which has no parent yet, is deleted here.
    if (m_placeholder && placeholder && text == m_placeholderText) {
        delete placeholder; // the same placeholder stays
        placeholder = m_placeholder;
    } else if (m_placeholder) {
        m_stack->removeWidget(m_placeholder);
        m_placeholder->deleteLater();
        m_placeholder = nullptr;
    }
    m_placeholderText = text;
    if (placeholder) {
        // Differs only when a new placeholder was made; one that was kept is already in the stack.
        if (m_placeholder != placeholder) {
            m_placeholder = placeholder;
            m_stack->addWidget(placeholder);
        }
        m_stack->setCurrentWidget(placeholder);
        // Clearing the list changes its current item, and the blocker keeps that from the
        // selection handler.
        QSignalBlocker block(m_list);
        m_list->clear();
        m_entries.clear();
        m_selections.clear();
        // Forgets what the list was built from. Otherwise a return to the same data would count as
        // unchanged in rebuildList() and leave the list empty.
        m_built.reset();
        return;
    }
    m_stack->setCurrentWidget(m_list);
    // Safe to call only from here, after the placeholder cases, because rebuildList() reads the
    // overview and its rights without checking them.
    rebuildList();
}

namespace {

// The height a row asks for, measured as it is made.
constexpr const char *kRowHeight = "merchRowHeight";

// Rows that are no entries (titles, notes) take no selection.
void notSelectable(QListWidgetItem *item)
{
    item->setFlags(Qt::NoItemFlags);
}

} // namespace

// A header is a plain text item with no widget. Its colour is part of the content, so a changed
// colour counts as a changed row; the separator character keeps the two parts apart.
void MerchListColumn::addHeader(const QString &key, const QString &title)
{
    const QColor colour(RB::secondaryLabel());
    m_rows.append({QStringLiteral("header:") + key, title + u'\x1f' + colour.name(QColor::HexArgb), nullptr,
                   [title, colour](QListWidgetItem *item) {
                       item->setText(title);
                       notSelectable(item);
                       item->setFont(Fs::weighted(Fs::caption(), QFont::DemiBold));
                       item->setForeground(colour);
                   }});
}

// A note is a widget row without a selection, so it stays out of m_entries. Its height is stored
// on the widget when it is made, for the size hint in syncRows().
void MerchListColumn::addNote(const QString &key, const QString &content, std::function<QWidget *()> make)
{
    m_rows.append({QStringLiteral("note:") + key, content, [make = std::move(make)] {
                       QWidget *note = make();
                       note->setProperty(kRowHeight, note->sizeHint().height());
                       return note;
                   },
                   notSelectable});
}

// The content has to name everything the row shows: a change it leaves out would keep the old row
// on screen. The key must be unique and stay the same between refreshes, as it also leads from the
// list item back to the selection.
void MerchListColumn::addEntry(const MerchSelection &selection, const QString &content, std::function<QWidget *()> make, int shape)
{
    // The kind is part of the key because ids of different kinds may be equal: id 7 in kinds 2 and
    // 3 gives entry:7#2 and entry:7#3.
    const QString key = QStringLiteral("entry:") + selection.id() + u'#' + QString::number(int(selection.kind()));
    m_rows.append({key, content, [make = std::move(make)] {
                       QWidget *row = make();
                       // Clicks pass through the row to the list, which does the selecting. A
                       // button inside an entry would therefore get no clicks; notes do not set
                       // this, so theirs work.
                       row->setAttribute(Qt::WA_TransparentForMouseEvents);
                       if (!RBAccessibleRegistry::row(row)) {
                           // A row that does not say itself what readers hear gives its texts in
                           // reading order: the first is its name.
                           RBAccessible::setRow(row, [row] {
                               QStringList texts;
                               for (const QWidget *child : row->findChildren<QWidget *>()) {
                                   QString text;
                                   // Rich text is left out, since its text() would give the markup
                                   // along with the words.
                                   if (const auto *label = qobject_cast<const QLabel *>(child); label && label->textFormat() != Qt::RichText)
                                       text = label->text();
                                   else if (const auto *fit = qobject_cast<const RBFitLabel *>(child))
                                       text = fit->text();
                                   if (!text.isEmpty())
                                       texts << text;
                               }
                               RBAccessible::Row read;
                               if (!texts.isEmpty())
                                   read.name = texts.takeFirst();
                               read.details = texts;
                               return read;
                           });
                       }
                       // The 6 added pixels give entries some air; notes are stored at their bare
                       // height.
                       row->setProperty(kRowHeight, row->sizeHint().height() + 6);
                       return row;
                   },
                   {}, shape});
    m_selections.insert(key, selection);
}

// Merch builds its list column anew each time it opens: a long tour's shows, items and
// orders took longer to put into words for the rows' contents than the rows in view took to
// build. The rows gathered for the same answers, language, day and look are taken again.
RBKeptRows<MerchListColumn::Gathered> &MerchListColumn::lastGathered()
{
    static auto *gathered = new RBKeptRows<Gathered>; // lives for the run
    return *gathered;
}

// Needs an overview with rights, which refresh() has made sure of. Compares the answers first,
// then takes kept rows if they match, and gathers new ones only when neither helps.
void MerchListColumn::rebuildList()
{
    const MerchModel &model = MerchModel::shared();
    const MerchOverview &ov = *model.overview();
    const MerchRights &r = *ov.rights;

    Built built{ov, model.items(), model.artist()};
    if (m_built == built) {
        // A changed selection arrives through the same signal as changed data; with equal data,
        // moving the highlight is all there is to do.
        highlight();
        return;
    }
    m_built = built;
    // Read before the rows are synced, as the sync can shift the position.
    const int scroll = m_list->verticalScrollBar()->value();

    // The note of a user without artists wraps to the list's width as it is made: a list grown
    // or narrowed since makes it again at the next refresh.
    const bool restricted = !r.admin && r.artists.isEmpty() && !r.seeShared;
    // A width of 0 also tells gatherRows() to leave the note out. Otherwise the width is at least
    // 200: a viewport of 300 gives 292, one of 150 gives 200.
    const int noteWidth = restricted ? std::max(200, m_list->viewport()->width() - 8) : 0;
    // What the rows depend on besides the answers: language, day, text colour and note width. The
    // day matters because it decides which shows count as still to come.
    const QString context = (L10n::isGerman() ? QStringLiteral("de") : QStringLiteral("en")) + u'\x1f' + DayFormat::todayISO() + u'\x1f'
                            + QColor(RB::secondaryLabel()).name(QColor::HexArgb) + u'\x1f' + QString::number(noteWidth);
    // A reference into the shared store, so the assignment below is what the next column finds.
    // The rows hold functions that make widgets, not widgets, and can thus pass from one column to
    // another.
    std::optional<Gathered> &last = lastGathered().rows();
    if (last && last->built == built && last->context == context) {
        m_rows = last->rows;
        m_selections = last->selections;
    } else {
        gatherRows(ov, noteWidth);
        last = Gathered{built, context, m_rows, m_selections};
    }
    syncRows(scroll);
}

// Fills m_rows from top to bottom and m_selections alongside. The rights decide which sections
// appear, and an empty section keeps its header with a note below it.
void MerchListColumn::gatherRows(const MerchOverview &ov, int noteWidth)
{
    const MerchModel &model = MerchModel::shared();
    const MerchRights &r = *ov.rights;
    // Every row names what it shows: the list keeps the rows that stay and builds again only
    // those that are new or changed.
    m_rows.clear();
    m_selections.clear();

    auto noteLabel = [](const QString &text) {
        // Returns a function instead of a label, because rows are made later, as they come into
        // view. The text is captured by value for that reason.
        return [text]() -> QWidget * {
            QLabel *label = RBWidgets::textLabel(text, true);
            label->setFont(Fs::callout());
            RBWidgets::setForeground(label, RB::secondaryLabel());
            label->setContentsMargins(4, 2, 4, 2);
            return label;
        };
    };

    if (noteWidth > 0) {
        const QString title = L10n::t("No artists for you yet");
        const QString ask = L10n::t("Ask your tour manager to give you access.");
        const int width = noteWidth;
        addNote(QStringLiteral("restricted"), title + u'\x1f' + ask + u'\x1f' + QString::number(width), [title, ask, width]() -> QWidget * {
            auto *note = new QWidget;
            note->setObjectName(QStringLiteral("restrictedNote"));
            auto *v = RBBox::column(note, 2, {4, 2, 4, 2});
            QLabel *titleLabel = RBWidgets::textLabel(title, true);
            titleLabel->setFont(Fs::weighted(Fs::body(), QFont::Medium));
            v->addWidget(titleLabel);
            QLabel *askLabel = RBWidgets::textLabel(ask, true);
            askLabel->setFont(Fs::callout());
            RBWidgets::setForeground(askLabel, RB::secondaryLabel());
            v->addWidget(askLabel);
            note->setFixedWidth(width);
            note->adjustSize();
            return note;
        });
    }

    // The overview and rights are copied into the function. It can run long after this call, even
    // for a later column, when references into the model would no longer hold.
    addEntry(MerchSelection::overview, MerchRows::overviewRowContent(ov, r), [ov, r] { return MerchRows::overviewRow(ov, r); });
    const QString stock = L10n::t("Stock & forecast");
    addEntry(MerchSelection::stock, stock, [stock]() -> QWidget * {
        return new RBListRow(stock, std::nullopt, nullptr, std::nullopt, false, new RBListIcon(QStringLiteral("chart.bar.doc.horizontal")));
    });

    addHeader(QStringLiteral("shows"), L10n::t("Show days"));
    if (!ov.shows || ov.shows->isEmpty()) {
        const QString text = L10n::t("No show days in the routing yet.");
        addNote(QStringLiteral("shows"), text, noteLabel(text));
    }
    const MerchRights rights = r;
    const std::optional<QString> currency = ov.currency;
    const QString today = DayFormat::todayISO();
    for (const MerchShowRow &s : ov.shows.value_or(QList<MerchShowRow>())) {
        // A show's row is as high as what stands on its trailing side: the count pill (none for
        // a day to come that nobody counted), the figure, both or neither.
        const bool pill = s.state == u"done" || s.state == u"partial" || !(today < s.date);
        const bool figure = s.result.has_value(); // a figure shows for a show with a result
        // The pill adds 1 and the figure adds 2, so the four combinations give ShowShape + 0 to +
        // 3. Other shapes have to stay clear of these values.
        addEntry(MerchSelection::forShow(s.date), MerchRows::showRowContent(s, r, currency, today),
                 [s, rights, currency, today] { return MerchRows::showRow(s, rights, currency, today); },
                 ShowShape + (pill ? 1 : 0) + (figure ? 2 : 0));
    }

    // The items can arrive after the overview. They are part of the comparison in rebuildList(),
    // so this section appears once they are there.
    if (r.canEditItems && model.items()) {
        addHeader(QStringLiteral("items"), L10n::t("Items"));
        const MerchItemsResponse &items = *model.items();
        if (items.items.isEmpty()) {
            const QString text = RBText::literal(L10n::t("Add your first item"));
            addNote(QStringLiteral("items"), text, [text]() -> QWidget * {
                auto *add = new QPushButton(RBSymbol::icon(QStringLiteral("plus")), text);
                add->setObjectName(QStringLiteral("addFirstItem"));
                RBLinkButtonStyle::shared()->apply(add);
                // The button is its own context and the column is not captured, since the kept
                // function may be run by another column.
                connect(add, &QPushButton::clicked, add, [] { MerchModel::shared().setSheet(MerchSheetKind(MerchSheetKind::newItem)); });
                return add;
            });
        }
        // With a single artist picked, the item rows no longer get the multi flag; the order rows
        // below go by the right alone.
        const bool multi = r.multi && model.artist() == u"all";
        const QString itemCurrency = items.options.currency;
        for (const MerchItem &item : items.items)
            addEntry(MerchSelection::forItem(item.id), MerchRows::itemRowContent(item, itemCurrency, multi),
                     [item, itemCurrency, multi] { return MerchRows::itemRow(item, itemCurrency, multi); },
                     item.archived.value_or(false) ? ArchivedItemShape : ItemShape);
    }

    if (r.canOrders) {
        addHeader(QStringLiteral("orders"), L10n::t("Orders"));
        if (!ov.orders || ov.orders->isEmpty()) {
            const QString text = L10n::t("No orders yet.");
            addNote(QStringLiteral("orders"), text, noteLabel(text));
        }
        const bool multi = r.multi;
        for (const MerchOrder &o : ov.orders.value_or(QList<MerchOrder>()))
            addEntry(MerchSelection::forOrder(o.id), MerchRows::orderRowContent(o, multi), [o, multi] { return MerchRows::orderRow(o, multi); },
                     OrderShape);
    }

    const bool canSettings = ov.canSettings.value_or(false);
    // The header appears if at least one of the two entries below will follow it.
    if (r.admin || canSettings) {
        addHeader(QStringLiteral("manage"), L10n::t("Manage"));
        if (canSettings) {
            const QString fees = L10n::t("Fees & tax");
            addEntry(MerchSelection::settings, fees, [fees]() -> QWidget * {
                return new RBListRow(fees, std::nullopt, nullptr, std::nullopt, false, new RBListIcon(QStringLiteral("percent")));
            });
        }
        if (r.admin) {
            const QString access = L10n::t("Merch access");
            addEntry(MerchSelection::access, access, [access]() -> QWidget * {
                return new RBListRow(access, std::nullopt, nullptr, std::nullopt, false, new RBListIcon(QStringLiteral("person.badge.key")));
            });
        }
    }
}

// Hands the gathered rows to the list and rebuilds the table from list items to selections.
// Signals stay blocked throughout, because adding and removing rows moves the current item, and
// the handler would write that to the model as the user's choice.
void MerchListColumn::syncRows(int scroll)
{
    QSignalBlocker block(m_list);
    // A long tour's shows, items and orders are made as they come into view. A row made takes
    // no width of its own: it takes the list's width and its texts give way.
    RBRowSync::Options options;
    // Gives the height stored when the row was made; the width of 0 keeps a long text from
    // widening the list.
    options.hint = [](QWidget *row, int) { return QSize(0, row->property(kRowHeight).toInt()); };
    const RBRowSync::Result result = RBRowSync::sync(m_list, m_rows, options);
    m_rows.clear();
    m_entries.clear();
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem *item = m_list->item(i);
        const auto at = m_selections.constFind(RBRowSync::keyOf(item));
        // Headers and notes have no selection under their key and are passed over here.
        if (at != m_selections.cend())
            m_entries.append({item, *at});
    }
    // Comes after the table is filled, since it looks the row up there, and before the scroll
    // position is set, since a new current item can scroll the list.
    highlight();
    if (result.changed()) {
        // Changed rows are built again where the user had scrolled to.
        m_list->doItemsLayout();
        m_list->verticalScrollBar()->setValue(scroll);
    }
}

// Carries the model's selection to the list with signals blocked, so that it is not sent back. A
// selection without a row clears the current row instead of leaving the previous one marked.
void MerchListColumn::highlight()
{
    const auto &selection = MerchModel::shared().selection();
    QListWidgetItem *item = selection ? entry(*selection) : nullptr;
    QSignalBlocker block(m_list);
    if (item)
        m_list->setCurrentItem(item);
    else
        m_list->setCurrentRow(-1);
}
