#pragma once

#include <QtWidgets/QWidget>

class AppStore;
class RBDropZone;
class PlanImportModel;
class QComboBox;
class QPushButton;
class QToolButton;
class RBTextEditor;

// The content of the import page's "File" card: what the input holds, a dropped or chosen
// file, or rows pasted from a spreadsheet, and the sample files of every kind.
class PlanImportUploadCard : public QWidget {
    Q_OBJECT

public:
    PlanImportUploadCard(AppStore &store, PlanImportModel &model, QWidget *parent = nullptr);

    // Follows the model's busy flag, pasted text and chosen kind.
    void sync();

    QComboBox *kindPicker() const { return m_kind; }
    RBDropZone *dropZone() const { return m_drop; }
    QPushButton *chooseButton() const { return m_choose; }
    RBTextEditor *pasteEditor() const { return m_paste; }
    QPushButton *readButton() const { return m_read; }
    // Null without a selected tour.
    QToolButton *samplesMenu() const { return m_samples; }

private:
    AppStore &m_store;
    PlanImportModel &m_model;
    QComboBox *m_kind;
    RBDropZone *m_drop;
    QPushButton *m_choose;
    RBTextEditor *m_paste;
    QWidget *m_spinner;
    QPushButton *m_read;
    QToolButton *m_samples = nullptr;
};
