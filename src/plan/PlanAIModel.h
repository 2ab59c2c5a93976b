#pragma once

#include "plan/PlanAIRecords.h"

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <QCoroTask>

#include <optional>

class AppStore;

// The state of one assisted-import page while it is shown: the monthly information, the
// source the user gives (text and file), the import under review with the chosen suggestions
// and the values typed over them, one busy flag and one error line.
//
// A review belongs to its tour: when another tour is selected it closes (the typed source
// stays), and an answer that arrives for the tour before is dropped.
class PlanAIModel : public QObject {
    Q_OBJECT

public:
    explicit PlanAIModel(AppStore &store, QObject *parent = nullptr);

    const std::optional<PlanAIInfo> &info() const { return m_info; }
    bool loaded() const { return m_loaded; }
    const QString &text() const { return m_text; }
    void setText(const QString &text);
    const std::optional<QString> &file() const { return m_file; }
    void setFile(const std::optional<QString> &file);
    const std::optional<PlanAIImport> &imp() const { return m_imp; }
    const QSet<QString> &selected() const { return m_selected; }
    void setSelected(const QString &id, bool on);
    bool busy() const { return m_busy; }
    const std::optional<QString> &error() const { return m_error; }

    // The value a field shows: what the user typed, else the suggestion's value, else empty.
    QString value(const PlanAIProposal &proposal, const QString &key) const;
    void setValue(const QString &id, const QString &key, const QString &text);
    const QMap<QString, QMap<QString, QString>> &edits() const { return m_edits; }
    // Chosen suggestions not saved yet.
    int pending() const;
    // A source to read: some text, or a file.
    bool canRead() const;

    // Loads the information; again at every tour change.
    void start();

    QCoro::Task<> load();
    QCoro::Task<> open(QString id);
    QCoro::Task<> create();
    // Makes the import the one under review: fresh, it starts with its saved suggestions and,
    // while nothing is saved, every one without a problem; after a save the saved ones join the
    // choice and what was typed stays.
    void take(PlanAIImport imp, bool fresh);
    // Back to an empty source.
    void reset();
    QCoro::Task<> apply();
    QCoro::Task<> undo();

    // Grows whenever a record on screen is replaced; views rebuild their cards then and only
    // update buttons and lines for the other changes.
    quint64 serial() const { return m_serial; }

signals:
    void changed();

private:
    struct Ticket {
        QString tour;
        quint64 session = 0;
    };
    std::optional<Ticket> ticket() const;
    bool current(const Ticket &ticket) const;
    void tourChanged();
    void setBusy(bool busy);
    QCoro::Task<> reloadPlan();

    QPointer<AppStore> m_store;
    std::optional<QString> m_tour;
    std::optional<PlanAIInfo> m_info;
    bool m_loaded = false;
    QString m_text;
    std::optional<QString> m_file;
    std::optional<PlanAIImport> m_imp;
    QSet<QString> m_selected;
    QMap<QString, QMap<QString, QString>> m_edits;
    bool m_busy = false;
    quint64 m_serial = 0;
    std::optional<QString> m_error;
};
