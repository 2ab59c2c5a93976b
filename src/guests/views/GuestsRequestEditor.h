#pragma once

#include "guests/GuestsDrafts.h"
#include "guests/GuestsRecords.h"

#include <QtWidgets/QDialog>

#include <QCoroTask>

#include <optional>

class AppStore;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class SheetFrame;

// The sheet in which the tour manager adds a guest, a band or crew member requests tickets,
// or a request is changed or deleted. It works on the show the guest list has selected.
class GuestsRequestEditor : public QDialog {
    Q_OBJECT

public:
    GuestsRequestEditor(AppStore &store, std::optional<GuestsRow> row, QWidget *parent = nullptr);

    SheetFrame *frame() const { return m_frame; }
    QLineEdit *firstField() const { return m_first; }
    QLineEdit *lastField() const { return m_last; }
    QLineEdit *affiliationField() const { return m_affiliation; }
    QSpinBox *plusField() const { return m_plus; }
    QLabel *plusText() const { return m_plusText; }
    QComboBox *passField() const { return m_pass; }
    QCheckBox *aftershowField() const { return m_aftershow; }
    QLineEdit *emailField() const { return m_email; }
    QLineEdit *phoneField() const { return m_phone; }
    QPlainTextEdit *notesField() const { return m_notes; }
    QLabel *hint() const { return m_hint; }

    GuestsRequestDraft draft() const;
    QCoro::Task<> save();
    // Asks "Delete this guest?" first; deleting runs once.
    void askDelete();
    QCoro::Task<> remove();

private:
    void refresh();

    AppStore &m_store;
    std::optional<GuestsRow> m_row;
    SheetFrame *m_frame;
    QLineEdit *m_first;
    QLineEdit *m_last;
    QLineEdit *m_affiliation;
    QSpinBox *m_plus;
    QLabel *m_plusText;
    QComboBox *m_pass = nullptr;
    QString m_keptPass; // the request's pass when the show's list has no field for it
    QCheckBox *m_aftershow;
    QLineEdit *m_email;
    QLineEdit *m_phone;
    QPlainTextEdit *m_notes;
    QLabel *m_hint;
};
