#pragma once

#include "crew/CrewAnswers.h"
#include "crew/CrewRecords.h"

#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <optional>

class AppStore;
class CrewPane;
class QComboBox;
class QPushButton;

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
