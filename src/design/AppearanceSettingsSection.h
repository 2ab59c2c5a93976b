#pragma once

#include <QtWidgets/QWidget>

class RBSegmentedPicker;

// The appearance part of the settings: the colour mode ("Like the system", "Light", "Dark"),
// applied at once, and the text size ("Small" … "Extra large"), which resizes the open
// windows in place. A stored text size that is none of the four selects no segment but is
// still used.
class AppearanceSettingsSection : public QWidget
{
    Q_OBJECT
public:
    explicit AppearanceSettingsSection(QWidget *parent = nullptr);

    RBSegmentedPicker *colourMode() const { return m_mode; }
    RBSegmentedPicker *textSize() const { return m_size; }

private:
    void sync();

    RBSegmentedPicker *m_mode;
    RBSegmentedPicker *m_size;
};
