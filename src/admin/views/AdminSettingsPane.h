#pragma once

#include "admin/AdminRecords.h"

#include <QtWidgets/QWidget>

#include <QCoroTask>

class AppStore;
class QCheckBox;
class QLineEdit;
class RBSaveBar;
class RBLoadStates;

// The platform's sign-up and usage limits: filled once from the loaded overview, saved as a
// whole, then the overview reloads. Typed values survive reloads.
class AdminSettingsPane : public QWidget {
    Q_OBJECT

public:
    explicit AdminSettingsPane(AppStore &store, QWidget *parent = nullptr);

    QCheckBox *signupBox() const { return m_signup; }
    QLineEdit *aiField() const { return m_ai; }
    QCheckBox *chatBox() const { return m_chat; }
    QLineEdit *chatField() const { return m_chatLimit; }
    RBSaveBar *saveBar() const { return m_bar; }
    bool showsForm() const;

private:
    void refresh();
    void fill(const AdminSettings &settings);
    QCoro::Task<> save();

    AppStore &m_store;
    RBLoadStates *m_states;
    QWidget *m_form;
    QCheckBox *m_signup;
    QLineEdit *m_ai;
    QCheckBox *m_chat;
    QLineEdit *m_chatLimit;
    RBSaveBar *m_bar;
    bool m_filled = false;
};
