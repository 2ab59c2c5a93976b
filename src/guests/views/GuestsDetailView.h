#pragma once

#include "guests/GuestsChoices.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <optional>

class AppStore;
class RBToast;
class QDialog;
#include <QtWidgets/QMessageBox>
class QPushButton;
class QStackedLayout;
class QToolButton;

// The detail column of the guest list: the selected show's list in the show pane, or the
// door check-in screen while a manager has check-in mode on; the ticket limits pane for the
// limits entry; a placeholder otherwise. It loads the selected show's list (again at every
// refresh), carries the section's toolbar (rules, door list, check-in, add or request),
// presents the request editor and the rules sheet, and asks before a check-in at a show that
// lies in the future.
class GuestsDetailView : public QWidget {
    Q_OBJECT

public:
    explicit GuestsDetailView(AppStore &store, QWidget *parent = nullptr);

    // "<tour>|<show date>", "<tour>|limits" or "<tour>|".
    QString taskKey() const;
    // The model's show list when it is the selected show's.
    std::optional<GuestsDayData> current() const;
    // "blank", "select", "loading", "failed", "pane", "checkin" or "limits".
    QString page() const;
    QWidget *content() const { return m_content; }
    QWidget *toolbar() const { return m_toolbar; }
    QToolButton *settingsButton() const { return m_settings; }
    QToolButton *doorListButton() const { return m_doorList; }
    QToolButton *checkInButton() const { return m_checkIn; }
    QPushButton *addButton() const { return m_add; }
    QDialog *sheetDialog() const { return m_dialog; }
    QMessageBox *futureAlert() const { return m_alert; }
    RBToast *toast() const { return m_toast; }

    // Saves the current show's door list ("pdf" or "csv") and opens it.
    void downloadDoorList(const QString &kind);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The toolbar's labels give way to their symbols when the column is narrow.
    void fitToolbar();
    void keyChanged();
    void refresh();
    QWidget *selectPage();
    QWidget *loadingPage();
    QWidget *failedPage();
    void refreshToolbar(const std::optional<GuestsDayData> &current);
    void syncSheet();
    void syncAlert();
    void loadDetail();

    AppStore &m_store;
    QString m_key;
    QWidget *m_toolbar;
    QToolButton *m_settings;
    QToolButton *m_doorList;
    QToolButton *m_checkIn;
    QPushButton *m_add;
    QStackedLayout *m_pages;
    QWidget *m_blank;
    // Made when their state first comes.
    QWidget *m_select = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_failed = nullptr;
    QWidget *m_host;
    QPointer<QWidget> m_content;
    QString m_contentKey;
    RBToast *m_toast;
    QPointer<QDialog> m_dialog;
    QString m_dialogID;
    QPointer<QMessageBox> m_alert;
};
