/*
 * Offers two segmented pickers, for colour mode and text size, and hands each choice to AppLook,
 * which stores and announces it. On that announcement sync() reads the stored values back into
 * both pickers, so a change made elsewhere through AppLook shows here too.
 */
#include "design/AppearanceSettingsSection.h"

#include "core/L10n.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RBBox.h"
#include "design/RBSegmentedPicker.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

AppearanceSettingsSection::AppearanceSettingsSection(QWidget *parent) : QWidget(parent)
{
    auto *column = RBBox::column(this);
    auto *header = RBWidgets::textLabel(L10n::t("Appearance"), false, this);
    header->setFont(Fs::headline());
    column->addWidget(header);

    auto *form = new QFormLayout;
    m_mode = new RBSegmentedPicker(this);
    m_mode->addSegment(L10n::t("Like the system"), QStringLiteral("system"));
    m_mode->addSegment(L10n::t("Light"), QStringLiteral("light"));
    m_mode->addSegment(L10n::t("Dark"), QStringLiteral("dark"));
    form->addRow(L10n::t("Colour mode"), m_mode);

    m_size = new RBSegmentedPicker(this);
    for (const AppLook::Choice &choice : AppLook::choices)
        m_size->addSegment(L10n::t(choice.label), choice.scale);
    form->addRow(L10n::t("Text size"), m_size);
    column->addLayout(form);

    connect(m_mode, &RBSegmentedPicker::activated, this,
            [](const QVariant &value) { AppLook::shared().setAppearance(value.toString()); });
    connect(m_size, &RBSegmentedPicker::activated, this,
            [](const QVariant &value) { AppLook::shared().setTextScale(value.toDouble()); });
    connect(&AppLook::shared(), &AppLook::changed, this, &AppearanceSettingsSection::sync);
    // Selects the stored values at once, without waiting for a first announcement.
    sync();
}

void AppearanceSettingsSection::sync()
{
    m_mode->setValue(AppLook::appearance());
    // The stored number may carry a rounding error from the settings file; match the choice
    // it stands for.
    const std::optional<double> stored = AppLook::storedTextScale();
    // Stays invalid when no choice is close enough: a stored 1.2 is 0.05 away from Medium.
    QVariant match;
    // The picker gets the choice's own number, not the stored one: 1.1500001 lies within the
    // tolerance of 1.15 and is passed on as 1.15.
    for (const AppLook::Choice &choice : AppLook::choices) {
        // Unset reads as the default, Medium.
        if (std::abs(choice.scale - stored.value_or(1.15)) < 1e-6)
            match = choice.scale;
    }
    m_size->setValue(match);
}
