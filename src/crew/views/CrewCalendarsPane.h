#pragma once

#include "crew/CrewRecords.h"

#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <optional>

class AppStore;
class CrewPane;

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
