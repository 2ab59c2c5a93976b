#pragma once

#include "company/CompanyRecords.h"
#include "core/Answers.h"
#include "core/OffScreen.h"
#include "company/CompanySection.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>

#include <QCoroTask>

#include <optional>

class AppStore;

// The one state of the company area: the chosen section and the company's records as the
// service last sent them. The paths carry no company: the service answers for the company it
// treats as current. Loads go through the store's cached fetch; a load that gets nothing
// leaves its value alone (only the two loaded flags move regardless).
class CompanyModel : public QObject {
    Q_OBJECT

public:
    static CompanyModel &shared();

    const std::optional<CompanySection> &selection() const { return m_selection; }
    // Nothing counts as the settings section wherever a section is needed.
    CompanySection section() const { return m_selection.value_or(CompanySection::settings); }
    void setSelection(const std::optional<CompanySection> &value);

    const std::optional<CompanyInfo> &info() const { return m_info; }
    void setInfo(const std::optional<CompanyInfo> &value);
    const std::optional<CompanyTeam> &team() const { return m_team; }
    void setTeam(const std::optional<CompanyTeam> &value);
    const QList<CompanyArtist> &artists() const { return m_artists; }
    bool artistsLoaded() const { return m_artistsLoaded; }
    qint64 nArchived() const { return m_nArchived; }
    bool showArchived() const { return m_showArchived; }
    void setShowArchived(bool value);
    const QList<CompanyDayType> &dayTypes() const { return m_dayTypes; }
    void setDayTypes(const QList<CompanyDayType> &value);
    bool dayTypesLoaded() const { return m_dayTypesLoaded; }
    const std::optional<CompanyBilling> &billing() const { return m_billing; }
    qint64 logoVersion() const { return m_logoVersion; }
    void raiseLogoVersion();
    // Whether the last load of a section without a loaded flag (settings, team, invoices) got
    // nothing while nothing was there before: its pane then offers to try again instead of
    // waiting for ever.
    bool loadFailed(CompanySection section) const { return m_failed.contains(section.rawValue()); }

    // The company record decoded ahead, taken once while copies show first (the service out of
    // reach, a stored session restoring), dropped otherwise; nothing while a record is held.
    // The settings pane is made after it, so that it comes up with the record instead of the
    // loading figure; loadInfo does it first as well.
    void takeKeptInfo(AppStore &store);
    QCoro::Task<> loadInfo(AppStore &store);
    QCoro::Task<> loadTeam(AppStore &store);
    QCoro::Task<> loadArtists(AppStore &store);
    QCoro::Task<> loadDayTypes(AppStore &store);
    QCoro::Task<> loadBilling(AppStore &store);
    // The one load of a section (none loads the company record).
    QCoro::Task<> load(std::optional<CompanySection> section, AppStore &store);

    // Back to the values of a fresh start (sign-out: nothing of the last user's company
    // stays on screen for the next one).
    void reset();
    // Resets at every sign-out of the store; only the first call has an effect.
    void bind(AppStore &store);
    // At a quiet point where no screen shows the company (OffScreen): the records read from the
    // service go, each to be read back from its kept copy by its next load; the chosen section
    // and the archived box stay.
    void letGo();

signals:
    void changed();
    void selectionChanged();
    void showArchivedChanged();

private:
    CompanyModel() = default;
    void setFailed(CompanySection section, bool failed);
    // The load of a section kept in one record; the section counts as failed only while nothing
    // of it is shown.
    template <class T>
    QCoro::Task<> loadRecord(AppStore &store, CompanySection section, QString path, QString key, std::optional<T> &record);

    std::optional<CompanySection> m_selection = CompanySection::settings;
    std::optional<CompanyInfo> m_info;
    std::optional<CompanyTeam> m_team;
    QList<CompanyArtist> m_artists;
    bool m_artistsLoaded = false;
    qint64 m_nArchived = 0;
    bool m_showArchived = false;
    QList<CompanyDayType> m_dayTypes;
    bool m_dayTypesLoaded = false;
    std::optional<CompanyBilling> m_billing;
    qint64 m_logoVersion = 0;
    QSet<QString> m_failed; // sections whose load failed with nothing to show
    QHash<QString, AnswerGate> m_gates; // per read (its cache key): only the last one asked applies
    QPointer<AppStore> m_bound;
    // Each record (by its cache key) against its copy on disk: one a write set since its read is
    // not kept, its copy being older.
    QHash<QString, OffScreen::Held> m_held;
};
