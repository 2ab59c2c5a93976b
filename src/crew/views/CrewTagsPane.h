/*
 * Declares the pane that lists tags from the shared crew model and holds only the last deletion
 * error and the drawn revision as its own data.
 */
#pragma once

#include "crew/CrewRecords.h"

#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <optional>

class AppStore;
class CrewPane;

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
    // Model revision of the last rebuild; a change signal carrying the same one is ignored.
    quint64 m_drawn = 0;
};
