/*
 * Collects the five texts of a new contact and posts them to the selected day through the sheet
 * frame. The frame calls save(), which checks the selection and the name again before it writes;
 * canSave() also drives the frame's save state while the name is typed.
 */
#include "days/ContactEditor.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "core/DayEditPaths.h"
#include "design/SheetFrame.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>

ContactEditor::ContactEditor(AppStore &store, QWidget *parent) : QDialog(parent), m_store(store)
{
    m_frame = new SheetFrame(this, L10n::t("New contact"), L10n::t("Save"));
    QFormLayout *form = m_frame->form();
    form->addRow(L10n::t("Name"), m_name = new QLineEdit);
    form->addRow(L10n::t("Role"), m_role = new QLineEdit);
    form->addRow(L10n::t("Company"), m_company = new QLineEdit);
    form->addRow(L10n::t("Phone"), m_phone = new QLineEdit);
    form->addRow(L10n::t("Email"), m_email = new QLineEdit);
    m_frame->setOnSave([this] { save(); });
    connect(m_name, &QLineEdit::textChanged, this, [this] { m_frame->setCanSave(canSave()); });
    // Sets the first state by hand, since textChanged has not fired for the still empty name.
    m_frame->setCanSave(canSave());
}

bool ContactEditor::canSave() const
{
    // Only the name is required, and a name of blanks alone does not count.
    return !DayEditPaths::blankTrimmed(m_name->text()).isEmpty();
}

QJsonObject ContactEditor::payload() const
{
    return {
        {QStringLiteral("name"), m_name->text()},
        {QStringLiteral("company"), m_company->text()},
        {QStringLiteral("role"), m_role->text()},
        {QStringLiteral("phone"), m_phone->text()},
        {QStringLiteral("email"), m_email->text()},
    };
}

QCoro::Task<> ContactEditor::save()
{
    AppStore &store = m_store;
    // save() is public, so it can be called without the frame; the busy test keeps a second call
    // from posting the contact twice.
    if (!store.selectedTourID() || !store.selectedDate() || m_frame->isBusy() || !canSave())
        co_return;
    const QString path = DayEditPaths::day(*store.selectedTourID(), *store.selectedDate(), QStringLiteral("/contacts"));
    co_await m_frame->write(store, path, QStringLiteral("POST"), payload());
}
