#include "plan/PlanGearModel.h"

#include "plan/PlanBusLoad.h"

#include "core/Answers.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "core/OffScreen.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QPointer>

using namespace Qt::StringLiterals;

PlanGearModel::PlanGearModel() = default;

PlanGearModel &PlanGearModel::shared()
{
    static PlanGearModel *model = OffScreen::lettingGo(SignOut::resetting(new PlanGearModel)); // lives for the whole run
    return *model;
}

QCoro::Task<> PlanGearModel::load(AppStore &store)
{
    return planLoadTourDocument<PlanGear>(store, m_reads, u"gear"_s, m_data, m_tourID, m_loading, m_held, [this] { emit changed(); });
}

QCoro::Task<> PlanGearModel::publish(AppStore &store, QByteArray bytes)
{
    std::optional<PlanGear> gear;
    try {
        gear = Json::decode<PlanGear>(bytes);
    } catch (const Json::DecodeError &) {
    }
    m_busy = false;
    if (gear) {
        m_data = std::move(gear);
        m_held.kept = false; // the write's answer: the copy on disk is the read's before it
        emit changed();
        co_return;
    }
    // The service took the change; only its answer is unreadable. Show what the list holds now
    // instead of inviting the user to send the change again.
    co_await load(store);
}

QCoro::Task<std::optional<PlanGearFailure>> PlanGearModel::write(TourScope scope, QString rest, QString method,
                                                                QJsonObject json)
{
    const AnswerGate::Ticket ticket = m_writes.ask(scope);
    m_busy = true;
    emit changed();
    QByteArray bytes;
    std::optional<PlanGearFailure> failure;
    try {
        bytes = co_await scope.send(u"/gear"_s + rest, method, json);
    } catch (const std::exception &e) {
        failure = PlanGearFailure{describeError(e), {}};
    }
    if (!scope.isSessionAlive())
        co_return failure ? failure : PlanGearFailure{}; // signed out meanwhile: nothing to show
    if (failure) {
        m_busy = false;
        emit changed();
        co_return failure;
    }
    if (!m_writes.isCurrent(ticket) || m_tourID != scope.tourID()) {
        settleElsewhere();
        co_return std::nullopt; // written into the tour it was meant for; its list is not shown now
    }
    co_await publish(*scope.store(), bytes);
    co_return std::nullopt;
}

QCoro::Task<std::optional<PlanGearFailure>> PlanGearModel::paste(TourScope scope, QString text)
{
    if (!scope.isBound())
        co_return std::nullopt;
    const AnswerGate::Ticket ticket = m_writes.ask(scope);
    m_busy = true;
    emit changed();

    QJsonObject body;
    body.insert(u"what"_s, u"paste"_s);
    body.insert(u"paste"_s, text);
    QByteArray answer;
    std::optional<PlanGearFailure> failure;
    try {
        answer = co_await scope.send(u"/gear"_s, u"POST"_s, body);
    } catch (const APIError &e) {
        // A refusal of the service names the rows it could not read; anything else (no
        // answer, a redirect elsewhere) has only its message.
        failure = e.status() >= 400 ? pasteFailure(e.status(), e.body()) : PlanGearFailure{e.message(), {}};
    } catch (const std::exception &e) {
        failure = PlanGearFailure{describeError(e), {}};
    }
    if (!scope.isSessionAlive())
        co_return failure ? failure : PlanGearFailure{}; // signed out meanwhile: nothing to show
    if (!failure && (!m_writes.isCurrent(ticket) || m_tourID != scope.tourID())) {
        settleElsewhere();
        co_return std::nullopt;
    }
    if (!failure) {
        co_await publish(*scope.store(), answer);
        co_return std::nullopt;
    }
    m_busy = false;
    emit changed();
    co_return failure;
}

void PlanGearModel::settleElsewhere()
{
    // The list shown now is another tour's: the answer is not put in its place.
    m_busy = false;
    emit changed();
}

PlanGearFailure PlanGearModel::pasteFailure(int status, const QByteArray &body)
{
    PlanGearFailure failure;
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    const QJsonObject object = doc.object();
    const QJsonValue message = object.value(QLatin1String("message"));
    failure.message = doc.isObject() && message.isString() ? message.toString() : API::reasonPhrase(status);
    const QJsonValue rows = object.value(QLatin1String("rows"));
    if (doc.isObject() && rows.isArray()) {
        for (const QJsonValue &value : rows.toArray()) {
            if (!value.isObject())
                continue;
            const QJsonObject row = value.toObject();
            const QJsonValue number = row.value(QLatin1String("row"));
            const bool whole = number.isDouble() && number.toDouble() == double(qint64(number.toDouble()));
            failure.rows << L10n::t("Row %d").replace(u"%d"_s, QString::number(whole ? qint64(number.toDouble()) : 0)) +
                                u": "_s + row.value(QLatin1String("description")).toString() + u" – "_s +
                                row.value(QLatin1String("message")).toString();
        }
    }
    return failure;
}

void PlanGearModel::letGo()
{
    planLetGoOfTourDocument(u"gear"_s, m_data, m_tourID, m_loading || m_busy, m_held);
}

void PlanGearModel::reset()
{
    m_data.reset();
    m_held = {};
    m_loading = false;
    m_busy = false;
    m_tourID.reset();
    emit changed();
}

void PlanGearModel::setDataForTesting(std::optional<PlanGear> data, std::optional<QString> tour)
{
    m_data = std::move(data);
    m_tourID = std::move(tour);
    m_held = {};
    emit changed();
}
