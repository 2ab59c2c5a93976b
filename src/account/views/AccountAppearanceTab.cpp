/*
 * Stacks the shared appearance settings above a sample schedule in one form; both widgets are kept
 * as members for the accessors.
 */
#include "account/views/AccountAppearanceTab.h"

#include "design/AccountForm.h"
#include "account/views/AccountLookPreview.h"
#include "core/L10n.h"
#include "design/AppearanceSettingsSection.h"
#include "design/RBBox.h"

#include <QtWidgets/QVBoxLayout>

AccountAppearanceTab::AccountAppearanceTab(QWidget *parent) : QWidget(parent)
{
    auto *column = RBBox::column(this);
    auto *form = new AccountForm;
    column->addWidget(form);
    m_settings = new AppearanceSettingsSection;
    form->addWidget(m_settings);
    AccountFormSection *preview = form->addSection(L10n::t("Preview"), L10n::t("Applies to all windows right away."));
    // Three fixed rows serve as the sample, so it needs no tour data. Their titles are passed in
    // English, as they are keyed in the text table.
    m_preview = new AccountLookPreview(
        {{QStringLiteral("15:00"), QStringLiteral("Soundcheck")},
         {QStringLiteral("19:00"), QStringLiteral("Doors")},
         {QStringLiteral("20:30"), QStringLiteral("Show")}});
    preview->addRow(m_preview);
}
