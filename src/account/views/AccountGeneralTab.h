#pragma once

#include <QtWidgets/QWidget>

#include <QCoroTask>

class AccountFormSection;
class AppStore;
class QComboBox;
class QLabel;
class QPushButton;

// Language (a local setting, applied after a restart), the time format the service keeps for
// the user, and what a problem report needs: version, server and an update check.
class AccountGeneralTab : public QWidget {
    Q_OBJECT

public:
    explicit AccountGeneralTab(AppStore &store, QWidget *parent = nullptr);

    QComboBox *languagePicker() const { return m_language; }
    QComboBox *timeFormatPicker() const { return m_timeFormat; }
    bool timeFormatShown() const;
    QLabel *versionLabel() const { return m_version; }
    QLabel *serverLabel() const { return m_server; }
    QPushButton *updateButton() const { return m_update; }
    // True once the service's time format has been applied; picks before then send nothing.
    bool isReady() const { return m_ready; }

    // Loads the flags and shows their time format (runs when the tab is shown and when the
    // user changes).
    QCoro::Task<> load();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void userChanged();
    void timeFormatPicked();
    void refreshServer();

    AppStore &m_store;
    QComboBox *m_language;
    QComboBox *m_timeFormat;
    QWidget *m_timeFormatLabel = nullptr;
    QLabel *m_version;
    QLabel *m_server;
    QPushButton *m_update;
    bool m_ready = false;
    bool m_applying = false;
    quint64 m_run = 0; // the newest load; an older one that ends later changes nothing
};
