#pragma once

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <optional>

class AdvanceChecklistCard;
class AdvanceFieldRow;
class AdvanceLinkCard;
class AdvanceModel;
class AdvancePlanCard;
class AdvanceSaveBar;
class RBToast;
class AppStore;
class QScrollArea;
class QButtonGroup;
class QLabel;
#include <QtWidgets/QMessageBox>
#include "advance/AdvanceSheetData.h"
class QPushButton;
class QRadioButton;
class QToolButton;
class QVBoxLayout;
class RBCard;
class RBInlineMessage;
class RBPageHeader;
class RBPill;

// The advance sheet of one show: the header with the previous and next show and "Open day",
// the notes about a failed save and the venue's answer, the status, checklist, venue link and
// day sheet cards, one card per section of fields, the save bar and the toast. It is built for
// one show's day and follows the model's sheet of that day (also after a save or an action).
class AdvanceSheetPane : public QWidget {
    Q_OBJECT

public:
    AdvanceSheetPane(AppStore &store, AdvanceModel &model, const QString &date, QWidget *parent = nullptr);

    QString date() const { return m_date; }
    void refresh();

    // The days of the previous and next show in the overview's order.
    std::pair<std::optional<QString>, std::optional<QString>> neighbours() const;
    // The previous and next buttons' state and help for the shows listed now.
    void showNeighbours();
    QString venueText() const;
    // "Open day": saves unsaved edits first and opens the day only when that succeeded.
    QCoro::Task<> openDay();
    // Asks before renewing or switching off the venue link; the answer runs the action.
    void askRegenerate();
    void askRevoke();

    RBPageHeader *header() const { return m_header; }
    QToolButton *previousButton() const { return m_previous; }
    QToolButton *nextButton() const { return m_next; }
    QPushButton *openDayButton() const { return m_openDay; }
    RBPill *todayPill() const { return m_today; }
    RBInlineMessage *errorMessage() const { return m_error; }
    RBInlineMessage *venueMessage() const { return m_venue; }
    RBPill *statusPill() const { return m_statusPill; }
    QLabel *checklistCount() const { return m_count; }
    RBInlineMessage *statusHint() const { return m_statusHint; }
    QRadioButton *statusButton(const QString &key) const { return m_statusButtons.value(key); }
    AdvanceChecklistCard *checklistCard() const { return m_checklist; }
    AdvanceLinkCard *linkCard() const { return m_link; }
    RBCard *planCardFrame() const { return m_planFrame; }
    AdvancePlanCard *planCard() const { return m_plan; }
    AdvanceSaveBar *saveBar() const { return m_saveBar; }
    RBToast *toast() const { return m_toast; }
    // The section cards and field rows, each made first if it had not come into view yet.
    QList<RBCard *> sectionCards();
    AdvanceFieldRow *fieldRow(const QString &key);
    // Whether the card of the section at `index` is made (the first is at once, the others once
    // they come into view, the focus comes next to them or they are asked for).
    bool isSectionMade(int index) const;
    QMessageBox *confirmation() const { return m_confirmation; }
    bool isWide() const { return m_wide; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildHeaderActions();
    QWidget *buildStatusCard();
    void buildSections();
    // Makes the card of the section at `index` in its slot; nothing when it is made.
    void makeSection(int index);
    void makeAllSections();
    // Makes the sections whose slots lie in the visible part of the page.
    void makeSectionsInView();
    // Makes the sections beside the one the focus is in (see there).
    void makeAroundFocus(QWidget *now);
    friend class AdvanceSectionSlot;
    // Lays the cards out in two columns or in one; true when that changed.
    bool arrangeCards(bool wide);
    // Puts the pane's controls into the Tab order of what shows.
    void orderTabs();
    void refreshStatus();
    // The model's sheet is no longer this pane's show: its cards and rows stop following it.
    void letGoIfLeft();
    void confirm(const QString &title, const QString &button, bool destructive, const QString &action,
                 const QString &message);

    AppStore &m_store;
    AdvanceModel &m_model;
    QString m_date;
    RBPageHeader *m_header = nullptr;
    RBPill *m_today = nullptr;
    QToolButton *m_previous = nullptr;
    QToolButton *m_next = nullptr;
    QPushButton *m_openDay = nullptr;
    RBInlineMessage *m_error = nullptr;
    RBInlineMessage *m_venue = nullptr;
    QWidget *m_cards = nullptr;
    QWidget *m_statusCard = nullptr;
    QButtonGroup *m_statusGroup = nullptr;
    QHash<QString, QRadioButton *> m_statusButtons;
    QVBoxLayout *m_statusChoices = nullptr;
    QStringList m_statusKeys;
    QLabel *m_count = nullptr;
    RBInlineMessage *m_statusHint = nullptr;
    RBPill *m_statusPill = nullptr;
    AdvanceChecklistCard *m_checklist = nullptr;
    RBCard *m_linkFrame = nullptr;
    AdvanceLinkCard *m_link = nullptr;
    RBCard *m_planFrame = nullptr;
    AdvancePlanCard *m_plan = nullptr;
    QVBoxLayout *m_sections = nullptr;
    QScrollArea *m_scroll = nullptr;
    // The sections as the pane was built for them, a slot each; a slot's card is made when
    // it comes into view.
    QList<AdvanceSection> m_sectionData;
    QList<QWidget *> m_sectionSlots;
    QList<RBCard *> m_sectionCards; // by section, null while not made
    QHash<QString, AdvanceFieldRow *> m_rows;
    AdvanceSaveBar *m_saveBar = nullptr;
    RBToast *m_toast = nullptr;
    QPointer<QMessageBox> m_confirmation;
    bool m_wide = false;
    bool m_arranged = false;
    bool m_left = false; // the model's sheet left this pane's show
    bool m_making = false;
    QPointer<QWidget> m_orderedIn; // the window the Tab order was last worked out in

};
