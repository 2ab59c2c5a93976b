#pragma once

#include "plan/PlanAIRecords.h"
#include "plan/PlanImportState.h"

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
class PlanAIModel : public PlanImportState {
    Q_OBJECT

public:
    explicit PlanAIModel(AppStore &store, QObject *parent = nullptr);

    const std::optional<PlanAIInfo> &info() const { return m_info; }
    const QString &text() const { return m_text; }
    void setText(const QString &text);
    const std::optional<QString> &file() const { return m_file; }
    void setFile(const std::optional<QString> &file);
    const std::optional<PlanAIImport> &imp() const { return m_imp; }
    const QSet<QString> &selected() const { return m_selected; }
    void setSelected(const QString &id, bool on);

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

private:
    void tourChanged(bool signedOut) override;

    std::optional<PlanAIInfo> m_info;
    QString m_text;
    std::optional<QString> m_file;
    std::optional<PlanAIImport> m_imp;
    QSet<QString> m_selected;
    QMap<QString, QMap<QString, QString>> m_edits;
};
