#pragma once

#include <QtWidgets/QWidget>

class AppStore;
class QLabel;
class QListView;
class QProgressBar;
class QStackedLayout;
class RBFlowLayout;
class TravelListModel;

// The tour's nights with their hotel coverage, shown in the travel list while the kind is
// hotels: a summary bar ("3 of 5 nights have a hotel") and one row per night. Selecting a
// night selects "n:" + its day.
class TravelNightsList : public QWidget {
    Q_OBJECT

public:
    explicit TravelNightsList(AppStore &store, QWidget *parent = nullptr);

    QListView *list() const { return m_list; }
    TravelListModel *model() const { return m_model; }
    QLabel *headline() const { return m_headline; }
    QProgressBar *bar() const { return m_bar; }
    // The summary's pill texts.
    QStringList pills() const;
    // "list", "empty", "loading" or "unavailable".
    QString page() const;
    // The row of the first night still to come, when the list should start there.
    static int scrollTarget(const QStringList &dates, const QString &today);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    void scrollToUpcoming();

    QStackedLayout *m_pages;
    QWidget *m_content;
    QWidget *m_summary;
    QLabel *m_headline;
    QProgressBar *m_bar;
    QWidget *m_pillBox;
    RBFlowLayout *m_pillFlow;
    QWidget *m_noNights;
    QListView *m_list;
    TravelListModel *m_model;
    QWidget *m_loading;
    QWidget *m_unavailable;
    quint64 m_builtVersion = ~quint64(0);
};
