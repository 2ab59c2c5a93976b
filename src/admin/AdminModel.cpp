/*
 * Holds the console's records in one shared object and fills them from the service. load() picks a
 * loader by section, while loadOrg() is run separately for the selected company. A loader hands
 * read() a name, a function for its path and a callback that stores the answer and emits the
 * change signal. The name keys both the gate that sorts out late answers and the failure text. A
 * failed read leaves the earlier record standing, except for the company detail, which is cleared.
 */
#include "admin/AdminModel.h"

#include "core/Answers.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "core/OffScreen.h"

#include <QtCore/QDate>
#include <QtCore/QUrl>

using namespace Qt::StringLiterals;

AdminModel &AdminModel::shared()
{
    static AdminModel *model = OffScreen::lettingGo(SignOut::resetting(new AdminModel)); // lives for the whole run
    return *model;
}

void AdminModel::letGo()
{
    // Nothing is kept on disk: the next console reads its sections again as it opens, and an
    // answer still on its way finds no screen to fill.
    for (AnswerGate &gate : m_gates)
        gate.invalidate();
    // No signal goes out here, unlike in reset(). The loaded flags fall together with the lists,
    // so that an empty list reads as not asked yet and not as nothing found.
    m_overview.reset();
    m_orgs = {};
    m_orgsLoaded = false;
    m_org.reset();
    m_finance.reset();
    m_users = {};
    m_usersLoaded = false;
    m_errors = {};
    m_errorsLoaded = false;
    m_feedback.reset();
    m_mail.reset();
    m_failures.clear();
}

AdminModel::AdminModel() : m_year(QDate::currentDate().year()) {}

void AdminModel::reset()
{
    for (AnswerGate &gate : m_gates)
        gate.invalidate();
    // Every field is set before the first signal below, so that a slot reading several of them
    // never meets old values beside new ones.
    m_section = AdminSection::overview;
    m_overview.reset();
    m_orgs.clear();
    m_orgsLoaded = false;
    m_orgQuery.clear();
    m_selectedOrg.reset();
    m_org.reset();
    m_finance.reset();
    m_year = QDate::currentDate().year();
    m_finShow = u"all"_s;
    m_finQuery.clear();
    m_users.clear();
    m_usersLoaded = false;
    m_userQuery.clear();
    m_errors.clear();
    m_errorsLoaded = false;
    m_feedback.reset();
    m_feedbackStatus.clear();
    m_mail.reset();
    m_failures.clear();
    emit sectionChanged();
    emit overviewChanged();
    emit orgsChanged();
    emit selectedOrgChanged();
    emit orgChanged();
    emit financeChanged();
    emit usersChanged();
    emit errorsChanged();
    emit feedbackChanged();
    emit mailChanged();
}

void AdminModel::setSection(const std::optional<AdminSection> &value)
{
    m_section = value;
    emit sectionChanged();
}

void AdminModel::setOverview(const std::optional<AdminOverview> &value)
{
    m_overview = value;
    emit overviewChanged();
}

void AdminModel::setSelectedOrg(const std::optional<QString> &value)
{
    // Announced even when the id is unchanged, so a slot that loads on this signal asks again.
    // m_org is left alone and may still describe the earlier company, so readers compare its id
    // first.
    m_selectedOrg = value;
    emit selectedOrgChanged();
}

void AdminModel::setOrg(const std::optional<AdminOrgDetail> &value)
{
    m_org = value;
    emit orgChanged();
}

std::optional<QString> AdminModel::failure(const QString &read) const
{
    const auto it = m_failures.constFind(read);
    return it == m_failures.cend() ? std::nullopt : std::optional(*it);
}

void AdminModel::noteFailure(const QString &read, AppStore &store, bool failed)
{
    if (failed)
        m_failures.insert(read, store.banner().value_or(L10n::t("Could not load.")));
    else
        m_failures.remove(read);
}

QString AdminModel::q(const QString &text)
{
    // The encoded text is plain ASCII, so Latin-1 loses nothing. "Köln & Co" becomes
    // "K%C3%B6ln%20%26%20Co"; with its "&" encoded, typed text cannot begin another parameter.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "!$'()*,/:;@"));
}

QCoro::Task<> AdminModel::load(std::optional<AdminSection> section, AppStore &store)
{
    switch (section.value_or(AdminSection::overview)) {
    case AdminSection::companies:
        co_await loadOrgs(store);
        break;
    case AdminSection::finance:
        co_await loadFinance(store);
        break;
    case AdminSection::users:
        co_await loadUsers(store);
        break;
    case AdminSection::errors:
        co_await loadErrors(store);
        break;
    case AdminSection::feedback:
        co_await loadFeedback(store);
        break;
    case AdminSection::mail:
        co_await loadMail(store);
        break;
    case AdminSection::overview:
    case AdminSection::settings:
        co_await loadOverview(store);
        break;
    }
}

template <class T, class Path, class Apply>
QCoro::Task<> AdminModel::read(AppStore &store, QString name, Path pathNow, Apply apply)
{
    // Nobody signed in: nothing to ask (a console left open after sign-out stays quiet).
    if (!store.user())
        co_return;
    // Fixed before the wait and compared after it: if "ab" was asked and the search is "abc" by
    // then, "orgs?q=ab" no longer matches, and record, loaded flag and failure all stay as they
    // were.
    const QString path = pathNow();
    // This reference holds only up to the co_await. Another read may add its own gate meanwhile,
    // and a QHash that grows moves its entries, so the gate is looked up by name again afterwards.
    AnswerGate &gate = m_gates[name];
    const AnswerGate::Ticket ticket = gate.askOutsideTours(store, path);
    std::optional<T> answer = co_await store.fetch<T>(u"/api/v1/admin/"_s + path);
    // An answer of an earlier session, of a read started before a reset, for other values than
    // the pane shows now, or overtaken by a newer read changes nothing.
    if (!m_gates[name].isLatest(ticket, pathNow()))
        co_return;
    // Noted before apply() runs, because apply() emits the change signal and slots ask failure()
    // right then.
    noteFailure(name, store, !answer);
    apply(answer);
}

QString AdminModel::orgsPath() const
{
    return u"orgs?q="_s + q(m_orgQuery);
}

QString AdminModel::financePath() const
{
    // The two encoded texts go in through one arg() call. Chained calls would search the text
    // already filled in, and an encoded space ("%20") there would pass for a place marker. The
    // year is digits only, so it can go first on its own.
    return u"finance?year=%1&show=%2&q=%3"_s.arg(m_year).arg(q(m_finShow), q(m_finQuery));
}

QString AdminModel::usersPath() const
{
    return u"users?q="_s + q(m_userQuery);
}

QString AdminModel::feedbackPath() const
{
    return u"feedback?status="_s + q(m_feedbackStatus);
}

QCoro::Task<> AdminModel::loadOverview(AppStore &store)
{
    const QString name = u"overview"_s;
    co_await read<AdminOverview>(store, name, [name] { return name; }, [this](const std::optional<AdminOverview> &answer) {
        if (answer)
            m_overview = answer;
        emit overviewChanged();
    });
}

QCoro::Task<> AdminModel::loadOrgs(AppStore &store)
{
    co_await read<AdminOrgsResponse>(store, u"orgs"_s, [this] { return orgsPath(); }, [this](const std::optional<AdminOrgsResponse> &answer) {
        if (answer)
            m_orgs = answer->orgs;
        // Set after a failed read too: the flag means that a read has ended, and failure("orgs")
        // tells how.
        m_orgsLoaded = true;
        emit orgsChanged();
    });
}

QCoro::Task<> AdminModel::loadOrg(AppStore &store)
{
    const QString id = m_selectedOrg.value_or(QString());
    if (id.isEmpty()) {
        // A read still under way needs no cancelling: with the selection gone, its path no longer
        // matches what pathNow gives, and its answer is dropped.
        setOrg(std::nullopt);
        co_return;
    }
    // A failure of an earlier read (maybe of another company) no longer stands.
    if (m_failures.remove(u"org"_s))
        emit orgChanged();
    // Only while the same company is still selected; a failure clears the old detail.
    const auto pathNow = [this] { return u"orgs/"_s + API::segment(m_selectedOrg.value_or(QString())); };
    co_await read<AdminOrgDetail>(store, u"org"_s, pathNow,
                                  [this](const std::optional<AdminOrgDetail> &answer) { setOrg(answer); });
}

QCoro::Task<> AdminModel::loadFinance(AppStore &store)
{
    // A change of year, filter or search during the read makes its answer stale, and nothing asks
    // again by itself: whoever calls those setters has to call loadFinance() afterwards.
    co_await read<AdminFinance>(store, u"finance"_s, [this] { return financePath(); }, [this](const std::optional<AdminFinance> &answer) {
        if (answer)
            m_finance = answer;
        emit financeChanged();
    });
}

QCoro::Task<> AdminModel::loadUsers(AppStore &store)
{
    co_await read<AdminUsersResponse>(store, u"users"_s, [this] { return usersPath(); }, [this](const std::optional<AdminUsersResponse> &answer) {
        if (answer)
            m_users = answer->users;
        m_usersLoaded = true;
        emit usersChanged();
    });
}

QCoro::Task<> AdminModel::loadErrors(AppStore &store)
{
    const QString name = u"errors"_s;
    co_await read<AdminErrorsResponse>(store, name, [name] { return name; }, [this](const std::optional<AdminErrorsResponse> &answer) {
        if (answer)
            m_errors = answer->errors;
        m_errorsLoaded = true;
        emit errorsChanged();
    });
}

QCoro::Task<> AdminModel::loadFeedback(AppStore &store)
{
    co_await read<AdminFeedbackResponse>(store, u"feedback"_s, [this] { return feedbackPath(); }, [this](const std::optional<AdminFeedbackResponse> &answer) {
        if (answer)
            m_feedback = answer;
        emit feedbackChanged();
    });
}

QCoro::Task<> AdminModel::loadMail(AppStore &store)
{
    const QString name = u"mail"_s;
    co_await read<AdminMail>(store, name, [name] { return name; }, [this](const std::optional<AdminMail> &answer) {
        if (answer)
            m_mail = answer;
        emit mailChanged();
    });
}
