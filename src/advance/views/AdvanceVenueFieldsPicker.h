#pragma once

#include "advance/AdvanceSheetData.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtWidgets/QWidget>

class AdvanceModel;
class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class RBIconLabel;

// Chooses the fields the venue fills in, by section or field by field. It only edits the
// model's venue draft; sending it belongs to the link card. Every section starts closed.
class AdvanceVenueFieldsPicker : public QWidget {
    Q_OBJECT

public:
    explicit AdvanceVenueFieldsPicker(AdvanceModel &model, QWidget *parent = nullptr);

    void refresh();
    // The sections listed: those of the sheet with at least one input field.
    QList<AdvanceSection> sections() const;

    QLabel *countLabel() const { return m_count; }
    RBIconLabel *warning() const { return m_warning; }
    QPushButton *allButton() const { return m_all; }
    QPushButton *noneButton() const { return m_none; }
    QCheckBox *sectionSwitch(const QString &key) const { return m_switches.value(key); }
    QToolButton *sectionToggle(const QString &key) const { return m_toggles.value(key); }
    QCheckBox *fieldBox(const QString &key) const { return m_boxes.value(key); }
    bool isOpen(const QString &key) const { return m_open.contains(key); }

private:
    void rebuild();
    QWidget *buildBlock(const AdvanceSection &section);
    // Drops the controls of a section's block from the look-ups.
    void forget(const AdvanceSection &section);
    void toggle(const QString &section);

    // A section's block as built: from which section, open or closed.
    struct Block {
        QWidget *widget = nullptr;
        AdvanceSection section;
        bool open = false;
    };

    AdvanceModel &m_model;
    QSet<QString> m_open;
    QList<AdvanceSection> m_built;
    QLabel *m_count;
    RBIconLabel *m_warning;
    QPushButton *m_all;
    QPushButton *m_none;
    QWidget *m_list;
    QVBoxLayout *m_listLayout;
    QHash<QString, QCheckBox *> m_switches;
    QHash<QString, QToolButton *> m_toggles;
    QHash<QString, QCheckBox *> m_boxes;
    QHash<QString, Block> m_blocks;
    QList<QWidget *> m_lines;
};
