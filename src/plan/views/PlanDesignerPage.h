#pragma once

#include "plan/PlanDesignerState.h"
#include "plan/PlanRecords.h"

#include <QtCore/QPointer>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QWidget>

class AppStore;
class PlanPageFrame;
class QVBoxLayout;

// "Day Sheet Designer": a day of the tour, its designer state from the service, and the cards
// that change it (template, header, design, blocks, the day's texts, WiFi and door codes, and
// the tour-wide values). Every change goes out as one section; the service's answer replaces
// what the page holds, and a short confirmation shows at the bottom.
class PlanDesignerPage : public QWidget {
    Q_OBJECT

public:
    explicit PlanDesignerPage(AppStore &store, QWidget *parent = nullptr);

    PlanDesignerState &state() { return *m_state; }
    PlanPageFrame *frame() const { return m_frame; }
    QMessageBox *presetConfirmation() const { return m_confirm; }
    QWidget *toast() const { return m_toast; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void rebuildDay();
    void refreshStatus();
    void askPreset();
    QWidget *dayPickerCard(const PlanTour &tour);
    void placeToast();
    QString dayKey() const;

    AppStore &m_store;
    PlanDesignerState *m_state;
    PlanPageFrame *m_frame;
    QVBoxLayout *m_column;
    QWidget *m_top;        // the day card and the cards of the tour-wide design
    QVBoxLayout *m_topColumn;
    QWidget *m_dayCards;   // the day's own cards and the tour card
    QVBoxLayout *m_dayColumn;
    QString m_dayKey;
    // What the top cards were built from: a refresh bringing the same builds nothing again.
    // The own colour, the layout's scope and whom to print for are left out: only their own
    // controls set them, and those show them already.
    struct TopShown {
        std::optional<PlanOverview> overview;
        bool waiting = false, failed = false;
        std::optional<PlanSheet> sheet;
        QString date;
        QList<DaySummary> days;
        bool operator==(const TopShown &) const = default;
    };
    TopShown topShown() const;
    std::optional<TopShown> m_topShown;
    bool m_askedOverview = false; // the overview was asked for once the page was made
    QWidget *m_toast;
    QList<QPointer<QWidget>> m_busyControls;
    QList<QPointer<QWidget>> m_dayBusyControls;
    QPointer<QWidget> m_preview;
    QPointer<QWidget> m_spinner;
    QPointer<QMessageBox> m_confirm;
};
