/*
 * Declares the sheet that adds a person. It holds the draft being typed, the current suggestions
 * and the widgets showing both; the public accessors expose these, while searching and redrawing
 * stay private.
 */
#pragma once

#include "crew/views/CrewSheetBase.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QVBoxLayout;

// Adds a person to the tour, with name and e-mail suggestions and an invitation.
class CrewAddPersonSheet : public CrewSheetBase {
    Q_OBJECT

public:
    explicit CrewAddPersonSheet(AppStore &store, QWidget *parent = nullptr);

    const CrewPersonDraft &draft() const { return m_draft; }
    const QList<CrewSuggestResponse::Hit> &hits() const { return m_hits; }
    QLineEdit *nameField() const { return m_name; }
    QLineEdit *emailField() const { return m_email; }
    QLineEdit *phoneField() const { return m_phone; }
    QComboBox *groupPicker() const { return m_group; }
    QCheckBox *inviteSwitch() const { return m_invite; }
    // The suggestion rows, in order.
    QList<QWidget *> suggestionRows() const;
    // Fills the name, and e-mail and phone where the hit has them, then closes the list.
    void take(const CrewSuggestResponse::Hit &hit);
    void save();

private:
    void suggest(const QString &query);
    QCoro::Task<> search(QString query);
    void showHits();
    void refresh();
    bool canInvite() const;

    CrewPersonDraft m_draft;
    QList<CrewSuggestResponse::Hit> m_hits;
    // True only while take() sets the name, so that suggest() ignores that change.
    bool m_picked = false;
    QLineEdit *m_name;
    QWidget *m_suggestions;
    QVBoxLayout *m_suggestionRows;
    QLineEdit *m_role;
    QLineEdit *m_email;
    QLineEdit *m_phone;
    QComboBox *m_group;
    QWidget *m_inviteRow;
    QCheckBox *m_invite;
    // The model revision the group picker was filled from; the highest value stands for "not yet",
    // so the first refresh() fills it.
    quint64 m_drawnRevision = ~quint64(0);
};
