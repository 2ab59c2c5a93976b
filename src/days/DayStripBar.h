#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

class AppStore;
class DayListModel;
class QListView;
class QPushButton;
class QToolButton;

// The bar of day chips above the day sheet: one chip per visible day (plus a selected hidden
// one), the selected day filled, today dotted, each day's type as a coloured top bar; arrows
// to the neighbours and "Today" while the tour runs. Selects a day when none is.
class DayStripBar : public QWidget {
    Q_OBJECT

public:
    explicit DayStripBar(AppStore &store, QWidget *parent = nullptr);

    QListView *chips() const { return m_chips; }
    DayListModel *model() const { return m_model; }
    QToolButton *previousArrow() const { return m_previous; }
    QToolButton *nextArrow() const { return m_next; }
    QPushButton *todayButton() const { return m_today; }
    // The side of an arrow button (32 while the text size is unset).
    static int arrowSize();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // `selectionOnly`: only the selected day changed, so only its chip and the one selected
    // before are painted again.
    void refresh(bool selectionOnly = false);
    void pickDefault();
    void scrollToSelection();
    void scrollNow();
    AppStore &m_store;
    DayListModel *m_model;
    QListView *m_chips;
    QToolButton *m_previous;
    QToolButton *m_next;
    QPushButton *m_today;
    QString m_paintedSelection;
};
