/*
 * Keeps one pane and at most one dialog in step with the shared merch model. Each change signal
 * runs refresh(), which compares a key and copies of the data last shown with the model's present
 * state and rebuilds the pane only if something differs. It then calls refreshSheet(), which does
 * the same for the dialog by the sheet's id. Control also runs back: a dialog that finishes clears
 * the model's sheet, and m_dialog tells that case from a dialog the model has replaced.
 */
#include "merch/views/MerchDetailColumn.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Placeholder.h"
#include "design/RBBox.h"
#include "merch/MerchModel.h"
#include "merch/views/MerchAccessPane.h"
#include "merch/views/MerchCountSheet.h"
#include "merch/views/MerchItemEditor.h"
#include "merch/views/MerchItemPane.h"
#include "merch/views/MerchOrderPane.h"
#include "merch/views/MerchReorderSheet.h"
#include "merch/views/MerchSettings.h"
#include "merch/views/MerchOverviewPane.h"
#include "merch/views/MerchShowPane.h"
#include "merch/views/MerchStockPane.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace {

// What the pane shows depends on: the overview pane and the stock pane on everything the
// model publishes, the others only on their selection (they load their records themselves).
QString paneKey(const MerchModel &model)
{
    const auto &ov = model.overview();
    if (!ov || !ov->rights)
        return QStringLiteral("none");
    const MerchSelection selection = model.selection().value_or(MerchSelection(MerchSelection::overview));
    switch (selection.kind()) {
    case MerchSelection::overview:
    case MerchSelection::stock:
    case MerchSelection::settings:
        // refresh() looks for the "page-" prefix to decide whether to compare PageData, so without
        // it these pages would not follow changed figures.
        return QStringLiteral("page-%1").arg(int(selection.kind()));
    case MerchSelection::item:
        // The suffix changes the key when the item appears or vanishes, which swaps the
        // placeholder and the item pane.
        return QStringLiteral("item-") + selection.id() + (model.item(selection.id()) ? QStringLiteral("-found") : QString());
    case MerchSelection::show:
        return QStringLiteral("show-") + selection.id();
    case MerchSelection::order:
        return QStringLiteral("order-") + selection.id();
    case MerchSelection::access:
        return QStringLiteral("access");
    }
    return {};
}

// The scroll area that moves a pane's content: the pane itself, or its outermost one.
QScrollArea *paneScroll(QWidget *pane)
{
    // findChild() looks only below the pane, so the pane itself is tested first. The result is
    // null for a pane without a scroll area.
    if (auto *area = qobject_cast<QScrollArea *>(pane))
        return area;
    return pane->findChild<QScrollArea *>();
}

} // namespace

MerchDetailColumn::MerchDetailColumn(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    // The layout has to exist before refresh(), which adds the pane to it.
    RBBox::column(this);
    connect(&MerchModel::shared(), &MerchModel::changed, this, &MerchDetailColumn::refresh);
    refresh();
}

// Must tell selections apart just as paneKey() does, including the fallback to the overview; a
// difference missing from the key would not lead to a rebuild. The widgets come without a parent
// and get one from the layout.
QWidget *MerchDetailColumn::buildPane()
{
    const MerchModel &model = MerchModel::shared();
    const auto &ov = model.overview();
    if (!ov || !ov->rights)
        return new QWidget;
    const MerchSelection selection = model.selection().value_or(MerchSelection(MerchSelection::overview));
    switch (selection.kind()) {
    case MerchSelection::overview:
        return new MerchOverviewPane(m_store, *ov);
    case MerchSelection::stock:
        return new MerchStockPane(*ov);
    case MerchSelection::access:
        return new MerchAccessPane(m_store);
    case MerchSelection::item:
        if (const auto item = model.item(selection.id()))
            return new MerchItemPane(m_store, *item);
        return new Placeholder(QStringLiteral("tshirt"), L10n::t("Select an item"));
    case MerchSelection::show:
        return new MerchShowPane(m_store, selection.id());
    case MerchSelection::order:
        return new MerchOrderPane(m_store, selection.id());
    case MerchSelection::settings:
        return new MerchSettingsPane(*ov);
    }
    return new QWidget;
}

// A snapshot that refresh() compares as a whole: a change of toast, artist or tour name rebuilds a
// page just as new figures do.
MerchDetailColumn::PageData MerchDetailColumn::pageData(const AppStore &store)
{
    const MerchModel &model = MerchModel::shared();
    const auto tour = store.selectedTour();
    return {model.overview(), model.toast(), model.artist(), tour ? tour->name : QString()};
}

void MerchDetailColumn::refresh()
{
    const MerchModel &model = MerchModel::shared();
    const QString key = paneKey(model);
    // An item pane shows a copy of the item: a reload that changed the item builds it again.
    std::optional<MerchItem> item;
    if (model.selection() && model.selection()->kind() == MerchSelection::item)
        item = model.item(model.selection()->id());
    const bool itemChanged = item != m_shownItem;
    m_shownItem = item;
    std::optional<PageData> page;
    if (key.startsWith(u"page-"))
        page = pageData(m_store);
    const bool pageChanged = page != m_shownPage;
    m_shownPage = page;
    if (!m_pane || key != m_shownKey || pageChanged || itemChanged) {
        // The same page with changed figures keeps where the user had scrolled to.
        const bool samePage = m_pane && key == m_shownKey;
        std::optional<int> scroll;
        if (samePage)
            if (QScrollArea *area = paneScroll(m_pane))
                scroll = area->verticalScrollBar()->value();
        m_shownKey = key;
        // A click inside the old pane may be what changed the model: let it finish first.
        if (m_pane) {
            // Hidden widgets take no room in a Qt layout, so the old pane does not share the space
            // with the new one until it is deleted.
            m_pane->hide();
            m_pane->deleteLater();
        }
        m_pane = buildPane();
        layout()->addWidget(m_pane);
        if (scroll && isVisible()) {
            // A scroll bar limits a value to its range, and a new pane's range is not known until
            // it is laid out. Showing, activating and sizing come first, or a saved 400 would be
            // cut to a maximum of 0.
            m_pane->show();
            layout()->activate();
            if (QScrollArea *area = paneScroll(m_pane)) {
                if (area->widget())
                    area->widget()->adjustSize();
                area->verticalScrollBar()->setValue(*scroll);
            }
        }
    }
    refreshSheet();
}

// Returns null for a count without its sheet data, which refreshSheet() answers by clearing the
// request.
QDialog *MerchDetailColumn::createSheet(const MerchSheetKind &kind, AppStore &store, QWidget *parent)
{
    switch (kind.kind()) {
    case MerchSheetKind::count:
        if (kind.sheet())
            return new MerchCountSheet(store, *kind.sheet(), kind.part(), parent);
        return nullptr;
    case MerchSheetKind::editItem:
        return new MerchItemEditor(store, kind.itemID(), parent);
    case MerchSheetKind::newItem:
        return new MerchItemEditor(store, std::nullopt, parent);
    case MerchSheetKind::reorder:
        return new MerchReorderSheet(store, parent);
    case MerchSheetKind::settings:
        return new MerchSettingsSheet(store, parent);
    }
    return nullptr;
}

void MerchDetailColumn::refreshSheet()
{
    MerchModel &model = MerchModel::shared();
    const QString id = model.sheet() ? model.sheet()->id() : QString();
    // Nothing to do if the wanted dialog is already open, or if none is wanted and none was
    // recorded.
    if (id == m_sheetID && (m_dialog || id.isEmpty()))
        return;
    m_sheetID = id;
    if (m_dialog) {
        QDialog *old = m_dialog;
        // Cleared before close(), which emits finished at once for an open dialog: the handler
        // below then sees a different pointer and leaves the model's new sheet alone.
        m_dialog = nullptr;
        old->close();
        old->deleteLater();
    }
    if (!model.sheet())
        return;
    QDialog *dialog = createSheet(*model.sheet(), m_store, this);
    if (!dialog) {
        // The id goes first: should setSheet() signal a change at once, the nested call finds both
        // ids empty and returns.
        m_sheetID.clear();
        model.setSheet(std::nullopt);
        return;
    }
    m_dialog = dialog;
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, this, [this, dialog] {
        // Only the current dialog may clear the model's sheet. The pointer has to be dropped here
        // because the dialog deletes itself on closing.
        if (m_dialog == dialog) {
            m_dialog = nullptr;
            m_sheetID.clear();
            MerchModel::shared().setSheet(std::nullopt);
        }
    });
    // open() returns at once, unlike exec(), so the model's signals go on being handled without a
    // nested event loop.
    dialog->open();
}
