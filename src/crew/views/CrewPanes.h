#pragma once

#include "crew/CrewAnswers.h"
#include "crew/CrewRecords.h"

#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <optional>

class AppStore;
class CrewPane;
class QCheckBox;
class QComboBox;
class QMessageBox;
class QPushButton;
class QVBoxLayout;

// The management panes of the crew section. Each redraws from the crew model and shows the
// outcome of its own actions under its header.

// Food, allergies and shirt sizes of everyone on the tour.
class CrewSummaryPane : public QWidget {
    Q_OBJECT
public:
    explicit CrewSummaryPane(QWidget *parent = nullptr);

private:
    void rebuild();
    CrewPane *m_pane;
    quint64 m_drawn = 0;
};

// The groups with their default rights.
class CrewGroupsPane : public QWidget {
    Q_OBJECT
public:
    explicit CrewGroupsPane(AppStore &store, QWidget *parent = nullptr);
    // "3 people · Read only · Their own stuff".
    static QString summary(const CrewGroupInfo &group, const CrewOptions &options);

private:
    void rebuild();
    AppStore &m_store;
    CrewPane *m_pane;
    quint64 m_drawn = 0;
};

// The tags with their people, and their deletion after a confirmation.
class CrewTagsPane : public QWidget {
    Q_OBJECT
public:
    CrewTagsPane(AppStore &store, QWidget *parent = nullptr);
    static QString meta(const CrewTagInfo &tag);
    void askDelete(const CrewTagInfo &tag);
    QCoro::Task<> remove(CrewTagInfo tag);
    const std::optional<QString> &error() const { return m_error; }

private:
    void rebuild();
    AppStore &m_store;
    CrewPane *m_pane;
    std::optional<QString> m_error;
    quint64 m_drawn = 0;
};

// The calendar links per audience.
class CrewCalendarsPane : public QWidget {
    Q_OBJECT
public:
    CrewCalendarsPane(AppStore &store, QWidget *parent = nullptr);
    static QString subtitle(const CrewCalendar &cal);
    // The address "Subscribe" may hand to the calendar application: webcal, webcals or https
    // only, since the text comes from the service.
    static std::optional<QUrl> subscribeUrl(const std::optional<QString> &webcal);
    QCoro::Task<> set(CrewCalendar cal, QString action);
    void ask(const CrewCalendar &cal, const QString &action);
    const std::optional<QString> &error() const { return m_error; }
    const std::optional<QString> &copied() const { return m_copied; }

private:
    void rebuild();
    QWidget *row(const CrewCalendar &cal);
    AppStore &m_store;
    CrewPane *m_pane;
    std::optional<QString> m_busy;
    std::optional<QString> m_error;
    std::optional<QString> m_copied;
    quint64 m_drawn = 0;
};

// Takes people over from an earlier tour.
class CrewImportPane : public QWidget {
    Q_OBJECT
public:
    CrewImportPane(AppStore &store, QWidget *parent = nullptr);

    const std::optional<CrewImportResponse> &list() const { return m_data; }
    const QString &source() const { return m_source; }
    const QSet<QString> &picked() const { return m_picked; }
    const std::optional<QString> &done() const { return m_done; }
    const std::optional<QString> &error() const { return m_error; }
    bool isWaiting() const { return m_waiting; }
    // Picking another source empties the ticked people at once; adding waits for its list.
    void chooseSource(const QString &id);
    void setPicked(const QString &id, bool on);
    void selectAll();
    void selectNone();
    void setInvite(bool on) { m_invite = on; }
    QCoro::Task<> run();
    QPushButton *addButton() const { return m_add; }
    QComboBox *tourPicker() const { return m_picker; }
    static QString tourTitle(const CrewImportResponse::SourceTour &tour);

signals:
    void listChanged();

private:
    QCoro::Task<> load(std::optional<QString> from);
    QList<CrewImportResponse::Person> available() const;
    void rebuild();
    AppStore &m_store;
    std::optional<QString> m_tour;
    CrewPane *m_pane;
    std::optional<CrewImportResponse> m_data;
    QString m_source;
    QSet<QString> m_picked;
    bool m_invite = true;
    bool m_busy = false;
    bool m_waiting = false; // a list for a newly picked source is on its way
    bool m_failed = false;  // the last list did not arrive
    quint64 m_request = 0;
    std::optional<QString> m_error;
    std::optional<QString> m_done;
    QPushButton *m_add = nullptr;
    QComboBox *m_picker = nullptr;
};
