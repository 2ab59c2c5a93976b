/*
 * Loads an existing item into a sheet, then puts or deletes it through the sheet's frame; a new
 * item skips the loading and is posted. start() awaits the shared edit model and then loadItem.
 * m_loaded is set even after a failed load, so save() and remove() test m_loadFailed too. m_frame
 * is null here and must be set by a subclass before the sheet shows.
 */
#include "days/DayItemEditor.h"

#include "core/AppStore.h"
#include "core/DayEditModel.h"
#include "core/DayEditPaths.h"
#include "design/RBLoading.h"
#include "design/SheetFrame.h"

#include <QtCore/QPointer>

DayItemEditor::DayItemEditor(AppStore &store, std::optional<QString> itemID, QString collection, QString newRest,
                             QWidget *parent)
    : RBFirstShow<QDialog>(parent), m_store(store), m_itemID(std::move(itemID)), m_collection(std::move(collection)),
      m_newRest(std::move(newRest))
{
}

QCoro::Task<> DayItemEditor::start()
{
    // The sheet may be destroyed during either wait; the pointer is then null and no member may be
    // touched.
    QPointer<DayItemEditor> self = this;
    AppStore &store = m_store;
    co_await DayEditModel::shared().load(store);
    if (!self)
        co_return;
    if (m_itemID && store.selectedTourID()) {
        const bool shown = co_await loadItem(itemPath(*store.selectedTourID()));
        if (!self)
            co_return;
        if (!shown) {
            m_loadFailed = true;
            m_frame->setError(DayEditPaths::loadFailure(store));
        }
    }
    m_loaded = true;
    refresh();
    emit loaded();
    afterLoad();
}

QString DayItemEditor::itemPath(const QString &tourID) const
{
    return DayEditPaths::item(tourID, m_collection, *m_itemID);
}

void DayItemEditor::showLoadState()
{
    // 1 is loading, 2 a failed load, 0 the form itself. The initial -1 matches none, so the first
    // call sets the placeholder.
    const int shown = m_itemID && !m_loaded ? 1 : m_loadFailed ? 2 : 0;
    if (shown != m_placeholderState) {
        m_placeholderState = shown;
        m_frame->setPlaceholder(shown == 1 ? new RBLoading(QString()) : shown == 2 ? new QWidget : nullptr);
    }
}

void DayItemEditor::offerActions()
{
    const bool existing = m_itemID.has_value();
    // A failed load blocks writing although m_loaded is true by then.
    const bool writable = m_editable && !m_loadFailed;
    m_frame->offerActions(writable, canSave() && (!existing || m_loaded), existing && m_loaded, [this] { save(); },
                          [this] { remove(); });
}

QCoro::Task<> DayItemEditor::save()
{
    AppStore &store = m_store;
    if (!store.selectedTourID() || !store.selectedDate() || m_frame->isBusy() || !canSave())
        co_return;
    if (m_itemID && (!m_loaded || m_loadFailed))
        co_return;
    const QString tour = *store.selectedTourID();
    const QString path = m_itemID ? itemPath(tour) : DayEditPaths::day(tour, *store.selectedDate(), m_newRest);
    const QString method = m_itemID ? QStringLiteral("PUT") : QStringLiteral("POST");
    co_await m_frame->write(store, path, method, payload());
}

QCoro::Task<> DayItemEditor::remove()
{
    AppStore &store = m_store;
    if (!store.selectedTourID() || !m_itemID || !m_loaded || m_loadFailed || m_frame->isBusy())
        co_return;
    co_await m_frame->write(store, itemPath(*store.selectedTourID()), QStringLiteral("DELETE"), std::nullopt);
}
