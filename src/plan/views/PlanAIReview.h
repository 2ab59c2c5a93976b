#pragma once

#include <QtCore/QList>
#include <QtWidgets/QWidget>

class PlanAICard;
class PlanAIModel;
class QPushButton;

// The review of an assisted import: its title and count, one card per suggestion, and saving
// the chosen ones or undoing what was saved.
class PlanAIReview : public QWidget {
    Q_OBJECT

public:
    explicit PlanAIReview(PlanAIModel &model, QWidget *parent = nullptr);

    // Follows the choice and the busy flag.
    void sync();

    static QString saveTitle(int pending);

    QList<PlanAICard *> cards() const { return m_cards; }
    // Null when there are no suggestions.
    QPushButton *saveButton() const { return m_save; }
    // Null unless a saved import can be undone.
    QPushButton *undoButton() const { return m_undo; }
    QPushButton *newButton() const { return m_new; }

private:
    PlanAIModel &m_model;
    QList<PlanAICard *> m_cards;
    QPushButton *m_new;
    QPushButton *m_save = nullptr;
    QPushButton *m_undo = nullptr;
    QWidget *m_spinner = nullptr;
};
