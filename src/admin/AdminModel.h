#pragma once

#include "admin/AdminFinanceRecords.h"
#include "admin/AdminRecords.h"
#include "admin/AdminSection.h"
#include "core/Answers.h"

#include <QtCore/QObject>
#include <QtCore/QHash>

#include <QCoroTask>

#include <optional>

class AppStore;

// Everything the platform console shows: the records of its sections, the search and filter
// values of its panes and the loaders of the "/api/v1/admin/" reads. Nothing of it is cached
// on disk. Writing a field only stores it and announces it; the panes decide when to reload.
//
// Sign-out forgets every record, selection and search (the next operator starts afresh), and
// an answer that arrives for an earlier session is dropped.
class AdminModel : public QObject {
    Q_OBJECT

public:
    static AdminModel &shared();

    const std::optional<AdminSection> &section() const { return m_section; }
    void setSection(const std::optional<AdminSection> &value);

    const std::optional<AdminOverview> &overview() const { return m_overview; }
    void setOverview(const std::optional<AdminOverview> &value);

    const QList<AdminOrgRow> &orgs() const { return m_orgs; }
    bool orgsLoaded() const { return m_orgsLoaded; }
    const QString &orgQuery() const { return m_orgQuery; }
    void setOrgQuery(const QString &value) { m_orgQuery = value; }
    const std::optional<QString> &selectedOrg() const { return m_selectedOrg; }
    void setSelectedOrg(const std::optional<QString> &value);
    const std::optional<AdminOrgDetail> &org() const { return m_org; }
    void setOrg(const std::optional<AdminOrgDetail> &value);

    const std::optional<AdminFinance> &finance() const { return m_finance; }
    int year() const { return m_year; }
    void setYear(int value) { m_year = value; }
    const QString &finShow() const { return m_finShow; }
    void setFinShow(const QString &value) { m_finShow = value; }
    const QString &finQuery() const { return m_finQuery; }
    void setFinQuery(const QString &value) { m_finQuery = value; }

    const QList<AdminUser> &users() const { return m_users; }
    bool usersLoaded() const { return m_usersLoaded; }
    const QString &userQuery() const { return m_userQuery; }
    void setUserQuery(const QString &value) { m_userQuery = value; }

    const QList<AdminError> &errors() const { return m_errors; }
    bool errorsLoaded() const { return m_errorsLoaded; }

    const std::optional<AdminFeedbackResponse> &feedback() const { return m_feedback; }
    const QString &feedbackStatus() const { return m_feedbackStatus; }
    void setFeedbackStatus(const QString &value) { m_feedbackStatus = value; }

    const std::optional<AdminMail> &mail() const { return m_mail; }

    // Why the last read of a record failed ("overview", "orgs", "org", "finance", "users",
    // "errors", "feedback", "mail"); none after an answer. Panes show it where they would
    // otherwise wait for ever or say there is nothing.
    std::optional<QString> failure(const QString &read) const;

    // Loads what a section shows (the overview for none and for the sign-up settings).
    QCoro::Task<> load(std::optional<AdminSection> section, AppStore &store);
    QCoro::Task<> loadOverview(AppStore &store);
    QCoro::Task<> loadOrgs(AppStore &store);
    // The selected company; an answer for a company that is no longer selected is dropped.
    QCoro::Task<> loadOrg(AppStore &store);
    QCoro::Task<> loadFinance(AppStore &store);
    QCoro::Task<> loadUsers(AppStore &store);
    QCoro::Task<> loadErrors(AppStore &store);
    QCoro::Task<> loadFeedback(AppStore &store);
    QCoro::Task<> loadMail(AppStore &store);

    // A free-text value for a query string: everything but letters, digits and
    // "!$'()*,-./:;@_~" percent-encoded as UTF-8 bytes.
    static QString q(const QString &text);

    // Back to the start values (sign-out, tests).
    void reset();
    // At a quiet point once the console's screen has gone with its window (OffScreen): the
    // records go, to be read again by the panes of the next console opened; the section, the
    // chosen company, the search and filter values stay.
    void letGo();

signals:
    void sectionChanged();
    void overviewChanged();
    void orgsChanged();
    void selectedOrgChanged();
    void orgChanged();
    void financeChanged();
    void usersChanged();
    void errorsChanged();
    void feedbackChanged();
    void mailChanged();

private:
    AdminModel();
    // A read whose answer (none when it failed) goes to `apply`; the failure is noted as `name`.
    // `pathNow` gives the path the pane would ask for with the values it shows now (year, filter,
    // search text): the answer is applied only while it is the same and no newer read of `name`
    // has started, so a late answer for an earlier year or search never shows under the new one.
    template <class T, class Path, class Apply>
    QCoro::Task<> read(AppStore &store, QString name, Path pathNow, Apply apply);
    QString orgsPath() const;
    QString financePath() const;
    QString usersPath() const;
    QString feedbackPath() const;

    std::optional<AdminSection> m_section = AdminSection::overview;
    std::optional<AdminOverview> m_overview;
    QList<AdminOrgRow> m_orgs;
    bool m_orgsLoaded = false;
    QString m_orgQuery;
    std::optional<QString> m_selectedOrg;
    std::optional<AdminOrgDetail> m_org;
    std::optional<AdminFinance> m_finance;
    int m_year;
    QString m_finShow = QStringLiteral("all");
    QString m_finQuery;
    QList<AdminUser> m_users;
    bool m_usersLoaded = false;
    QString m_userQuery;
    QList<AdminError> m_errors;
    bool m_errorsLoaded = false;
    std::optional<AdminFeedbackResponse> m_feedback;
    QString m_feedbackStatus;
    std::optional<AdminMail> m_mail;

    void noteFailure(const QString &read, AppStore &store, bool failed);

    QHash<QString, QString> m_failures;
    QHash<QString, AnswerGate> m_gates; // one per read; a reset invalidates every ticket
};
