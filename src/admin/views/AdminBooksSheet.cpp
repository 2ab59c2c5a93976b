/*
 * Joins the common sheet frame, the kind picker and the form fields into a base for record
 * editors. The optional id decides everything: without it Save creates a record, with it Save
 * replaces that record and Delete becomes available.
 */
#include "admin/views/AdminBooksSheet.h"

#include "core/L10n.h"
#include "design/RBAmountField.h"
#include "design/RBSegmentedPicker.h"
#include "design/SheetFrame.h"

#include <QtWidgets/QFormLayout>

AdminBooksSheet::AdminBooksSheet(AppStore &store, QString collection, std::optional<qint64> id, const QString &title,
                                 QWidget *parent)
    : QDialog(parent), m_store(store), m_collection(std::move(collection)), m_id(id)
{
    m_frame = new SheetFrame(this, title, L10n::t("Save"));
    m_kind = AdminBooksForm::kindPicker();
    m_frame->form()->addRow(L10n::t("Kind"), m_kind);
    m_frame->setOnSave([this] { save(); });
    if (m_id)
        m_frame->setOnDelete([this] { remove(); });
}

void AdminBooksSheet::refreshOnAmounts(const QStringList &keys)
{
    // Each key must already have been registered with addAmount, as any other key casts to null
    // and gets no connection. The signal reaches the subclass's refresh() through virtual
    // dispatch.
    for (const QString &key : keys)
        connect(qobject_cast<RBAmountField *>(m_fields.field(key)), &RBAmountField::readableChanged, this,
                &AdminBooksSheet::refresh);
}

void AdminBooksSheet::save()
{
    // For example, id 7 gives the collection path plus "/7" with PUT. An id of 0 still counts as
    // stored, since the optional is tested and not its number.
    const QString path = m_id ? m_collection + QLatin1Char('/') + QString::number(*m_id) : m_collection;
    adminBooksWrite(m_frame, m_store, path, m_id ? QStringLiteral("PUT") : QStringLiteral("POST"), body(), true);
}

void AdminBooksSheet::remove()
{
    if (m_id)
        adminBooksWrite(m_frame, m_store, m_collection + QLatin1Char('/') + QString::number(*m_id),
                        QStringLiteral("DELETE"), std::nullopt, false);
}
