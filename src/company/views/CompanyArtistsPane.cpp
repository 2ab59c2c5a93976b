/*
 * Shows the artists held by the shared CompanyModel as rows and opens a CompanyArtistSheet for the
 * one picked. Typing in the search and changes in the model both lead to refresh(), which chooses
 * between the loading, empty, no-match and list pages. For the last two it first calls
 * rebuildRows(), which makes rows only when the artists differ from m_rowsFor and filters them
 * only when the search differs from m_query. Code that replaces rows or clears m_shown must
 * therefore reset m_query too, or the filter is skipped.
 */
#include "company/views/CompanyArtistsPane.h"

#include "design/RBBox.h"
#include "design/RBSearchField.h"
#include "design/RBListKeys.h"
#include "account/AccountFmt.h"
#include "company/CompanyModel.h"
#include "company/views/CompanyArtistRow.h"
#include "company/views/CompanyArtistSheet.h"
#include "company/views/CompanyRowList.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RBEmptyState.h"
#include "design/RBLoading.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"

#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

CompanyArtistsPane::CompanyArtistsPane(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(u"companyArtistsPane"_s);
    auto *layout = RBBox::column(this, 0);

    auto *tools = new QHBoxLayout;
    tools->setContentsMargins(16, 12, 16, 12);
    tools->setSpacing(12);
    m_search = new QLineEdit;
    m_search->setPlaceholderText(L10n::t("Search artists"));
    RBSearchField::screenSearch(m_search);
    m_search->setAccessibleName(L10n::t("Search artists"));
    RBWidgets::clearButtonOnUse(m_search);
    // Narrower before the toggle beside it is cut in a small window.
    m_search->setMinimumWidth(Fs::scaled(110));
    m_search->setMaximumWidth(Fs::scaled(280));
    tools->addWidget(m_search);
    m_archived = new QCheckBox;
    tools->addWidget(m_archived);
    tools->addStretch(1);
    m_new = new QPushButton(RBSymbol::icon(u"plus"_s), L10n::t("New artist"));
    RBPrimaryButtonStyle::shared()->apply(m_new);
    m_new->setToolTip(L10n::t("New artist") + u" ("_s + QKeySequence(QKeySequence::New).toString(QKeySequence::NativeText)
                      + u")"_s);
    tools->addWidget(m_new);
    layout->addLayout(tools);
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    layout->addWidget(line);

    m_stack = new QStackedWidget;
    m_loading = new RBLoading(L10n::t("Loading artists…"));
    m_empty = new RBEmptyState(u"music.mic"_s, L10n::t("No artists yet."),
                               L10n::t("Artists are added with their first tour. You can also create them here."),
                               L10n::t("New artist"), u"plus"_s, false, [this] { edit(QString()); });
    m_noMatch = new RBEmptyState(u"magnifyingglass"_s, L10n::t("No matches"));
    m_list = new CompanyRowList;
    m_stack->addWidget(m_loading);
    m_stack->addWidget(m_empty);
    m_stack->addWidget(m_noMatch);
    m_stack->addWidget(m_list);
    layout->addWidget(m_stack, 1);

    auto *shortcut = new QShortcut(QKeySequence::New, this);
    shortcut->setContext(Qt::WindowShortcut); // one pane shows at a time
    connect(shortcut, &QShortcut::activated, this, [this] { edit(QString()); });
    connect(m_new, &QPushButton::clicked, this, [this] { edit(QString()); });
    connect(m_search, &QLineEdit::textChanged, this, &CompanyArtistsPane::refresh);
    // The box only writes its state to the model; the reload follows from the model's own signal
    // below, so a change of the setting made elsewhere reloads the list too.
    connect(m_archived, &QCheckBox::toggled, this, [](bool on) { CompanyModel::shared().setShowArchived(on); });
    connect(&CompanyModel::shared(), &CompanyModel::showArchivedChanged, this, [this] {
        if (m_store.user())
            CompanyModel::shared().loadArtists(m_store);
    });
    connect(&CompanyModel::shared(), &CompanyModel::changed, this, &CompanyArtistsPane::refresh);
    // The pages and fields must all exist by now, since this first call already picks a page from
    // what the model holds.
    refresh();
}

QWidget *CompanyArtistsPane::content() const
{
    return m_stack->currentWidget();
}

void CompanyArtistsPane::refresh()
{
    const CompanyModel &model = CompanyModel::shared();
    {
        // Without the blocker, setChecked() would emit toggled and send the model's own value back
        // to it in the middle of a refresh.
        const QSignalBlocker blocker(m_archived);
        m_archived->setChecked(model.showArchived());
    }
    QString label = L10n::t("Show archived");
    // With 3 archived artists the label reads "Show archived (3)"; with none it has no brackets.
    if (model.nArchived() > 0)
        label += u" ("_s + QString::number(model.nArchived()) + u")"_s;
    m_archived->setText(label);

    if (!model.artistsLoaded()) {
        m_stack->setCurrentWidget(m_loading);
        return;
    }
    if (model.artists().isEmpty()) {
        m_shown.clear();
        // The rows and m_rowsFor stay as they are here. If the same artists come back, no rows are
        // rebuilt, and only the cleared query makes the filter run and fill m_shown again.
        m_query.reset();
        m_stack->setCurrentWidget(m_empty);
        return;
    }
    rebuildRows();
    // The model has artists at this point, so an empty m_shown can only mean that the search hides
    // them all.
    m_stack->setCurrentWidget(m_shown.isEmpty() ? m_noMatch : m_list);
}

void CompanyArtistsPane::rebuildRows()
{
    const QList<CompanyArtist> &artists = CompanyModel::shared().artists();
    // A row is made once per artist and kept while its record stays: the search only shows and
    // hides rows, and a refresh that changes one artist builds that artist's row alone.
    if (m_rowsFor != artists) {
        QHash<QString, Row> rows;
        QList<QWidget *> widgets;
        widgets.reserve(artists.size());
        for (const CompanyArtist &artist : artists) {
            // Taking the row out of the old hash leaves there only the artists that are no longer
            // listed; they drop out when m_rows is replaced after the loop.
            Row row = m_rows.take(artist.id);
            // The widget is a QPointer: it is null for an artist without a row and for a row
            // destroyed meanwhile, and both get a new one.
            if (!row.widget || row.artist != artist) {
                auto *widget = new CompanyArtistRow(m_store, artist);
                widget->setObjectName(artist.id);
                widget->setAccessibleName(artist.name);
                // The identifier is captured by value because the click comes long after the
                // loop's artist reference has ended.
                connect(widget, &CompanyArtistRow::clicked, this, [this, id = artist.id] { edit(id); });
                RBListKeys::rowKeys(widget, [this, id = artist.id] { edit(id); });
                row = Row{artist, widget};
            }
            widgets.append(row.widget);
            rows.insert(artist.id, row);
        }
        m_rows = std::move(rows);
        m_rowsFor = artists;
        m_list->arrangeRows(widgets);
        // An empty optional equals no string, not even an empty one, so the filter below runs over
        // the new rows although the search text is the same.
        m_query.reset();
    }
    const QString query = accountTrimBlanks(m_search->text()).toLower();
    if (m_query == query)
        return;
    m_query = query;
    m_shown.clear();
    for (const CompanyArtist &artist : artists) {
        const bool shown = query.isEmpty() || artist.name.toLower().contains(query);
        // isHidden() equal to shown means that the row is in the wrong state; rows already right
        // are left alone, which spares the layout needless work while typing.
        if (QWidget *widget = m_rows.value(artist.id).widget; widget && widget->isHidden() == shown)
            widget->setHidden(!shown);
        if (shown)
            m_shown.append(artist.id);
    }
}

void CompanyArtistsPane::edit(const QString &id)
{
    // The pointer clears itself when the sheet is destroyed. Until then a second click or the
    // shortcut does nothing, so two sheets never stand over the pane.
    if (m_sheet)
        return;
    m_sheet = new CompanyArtistSheet(m_store, id.isEmpty() ? std::nullopt : std::optional<QString>(id), this);
    m_sheet->open();
}
