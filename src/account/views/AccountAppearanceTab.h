#pragma once

#include <QtWidgets/QWidget>

class AccountLookPreview;
class AppearanceSettingsSection;

// Colour mode and text size, with a sample schedule that shows the size at once.
class AccountAppearanceTab : public QWidget {
    Q_OBJECT

public:
    explicit AccountAppearanceTab(QWidget *parent = nullptr);

    AppearanceSettingsSection *settings() const { return m_settings; }
    AccountLookPreview *preview() const { return m_preview; }

private:
    AppearanceSettingsSection *m_settings;
    AccountLookPreview *m_preview;
};
