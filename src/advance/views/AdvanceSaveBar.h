#pragma once

#include <QtWidgets/QWidget>

class AdvanceModel;
class AppStore;
class QLabel;
class QPushButton;
class RBIconLabel;
class RBProgressSpinner;

// The bar at the bottom of the advance sheet: whether there are unsaved changes (or when the
// sheet was last saved), a spinner while saving, "Discard", "Save" and, where the sheet may
// be applied, "Save & apply to day sheet".
class AdvanceSaveBar : public QWidget {
    Q_OBJECT

public:
    AdvanceSaveBar(AppStore &store, AdvanceModel &model, QWidget *parent = nullptr);

    void refresh();
    void save();
    void saveAndApply();

    RBIconLabel *unsavedLabel() const { return m_unsaved; }
    QLabel *savedLabel() const { return m_saved; }
    QPushButton *discardButton() const { return m_discard; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *applyButton() const { return m_apply; }
    RBProgressSpinner *spinner() const { return m_spinner; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppStore &m_store;
    AdvanceModel &m_model;
    RBIconLabel *m_unsaved;
    QLabel *m_saved;
    RBProgressSpinner *m_spinner;
    QPushButton *m_discard;
    QPushButton *m_save;
    QPushButton *m_apply;
    bool m_primarySave = false;
};
