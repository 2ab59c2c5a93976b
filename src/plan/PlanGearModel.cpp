#include "plan/PlanGearModel.h"

#include "plan/PlanBusLoad.h"

#include "core/Answers.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/L10n.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QPointer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <QCoroNetworkReply>

using namespace Qt::StringLiterals;

namespace {

constexpr int kPasteTimeoutMs = 60000;

} // namespace

PlanGearModel::PlanGearModel() : m_network(std::make_unique<QNetworkAccessManager>()) {}

PlanGearModel &PlanGearModel::shared()
{
    static PlanGearModel *model = SignOut::resetting(new PlanGearModel); // lives for the whole run
    return *model;
}

std::optional<QString> PlanGearModel::base(const AppStore &store)
{
    const std::optional<QString> tour = store.selectedTourID();
    if (!tour)
        return std::nullopt;
    return u"/api/v1/tours/"_s + API::segment(*tour) + u"/gear"_s;
}

QCoro::Task<> PlanGearModel::load(AppStore &store)
{
    return planLoadTourDocument<PlanGear>(store, u"gear"_s, m_data, m_tourID, m_loading, [this] { emit changed(); });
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
        emit changed();
        co_return;
    }
    // The service took the change; only its answer is unreadable. Show what the list holds now
    // instead of inviting the user to send the change again.
    co_await load(store);
}

QCoro::Task<std::optional<PlanGearFailure>> PlanGearModel::write(AppStore &store, QString path, QString method,
                                                                QJsonObject json)
{
    QPointer<AppStore> guard = &store;
    const quint64 session = store.session();
    m_busy = true;
    emit changed();
    QByteArray bytes;
    std::optional<PlanGearFailure> failure;
    try {
        bytes = co_await store.send(path, method, json);
    } catch (const std::exception &e) {
        failure = PlanGearFailure{describeError(e), {}};
    }
    if (!guard || store.session() != session)
        co_return failure ? failure : PlanGearFailure{}; // signed out meanwhile: nothing to show
    if (failure) {
        m_busy = false;
        emit changed();
        co_return failure;
    }
    co_await publish(store, bytes);
    co_return std::nullopt;
}

QCoro::Task<std::optional<PlanGearFailure>> PlanGearModel::paste(AppStore &store, QString text)
{
    const std::optional<QString> path = base(store);
    if (!path)
        co_return std::nullopt;
    const std::shared_ptr<API> api = store.api();
    const QUrl url = api ? api->resolve(*path) : QUrl();
    if (!url.isValid())
        co_return std::nullopt;

    QPointer<AppStore> guard = &store;
    const quint64 session = store.session();
    m_busy = true;
    emit changed();

    QNetworkRequest request(url);
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("Accept", "application/json");
    request.setTransferTimeout(kPasteTimeoutMs);
    // The token goes only to the service's own origin.
    if (api->token() && api->isSameOrigin(url))
        request.setRawHeader("Authorization", "Bearer " + api->token()->toUtf8());
    const QByteArray body = QJsonDocument(QJsonObject{{u"what"_s, u"paste"_s}, {u"paste"_s, text}}).toJson(QJsonDocument::Compact);
    QNetworkReply *reply = m_network->post(request, body);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owned(reply, [](QNetworkReply *r) { r->deleteLater(); });
    co_await qCoro(reply).waitForFinished(std::chrono::milliseconds(kPasteTimeoutMs + 1000));

    if (!guard || store.session() != session)
        co_return PlanGearFailure{};
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!reply->isFinished() || !statusAttribute.isValid()) {
        if (reply->isRunning())
            reply->abort();
        m_busy = false;
        emit changed();
        co_return PlanGearFailure{L10n::t("No connection to Roadbrindle."), {}};
    }
    const int status = statusAttribute.toInt();
    const QByteArray answer = reply->readAll();
    if (status >= 200 && status <= 299) {
        co_await publish(store, answer);
        co_return std::nullopt;
    }
    const PlanGearFailure failure = pasteFailure(status, answer);
    if (status == 401)
        store.logout();
    m_busy = false;
    emit changed();
    co_return failure;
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

void PlanGearModel::reset()
{
    m_data.reset();
    m_loading = false;
    m_busy = false;
    m_tourID.reset();
    emit changed();
}

void PlanGearModel::setDataForTesting(std::optional<PlanGear> data, std::optional<QString> tour)
{
    m_data = std::move(data);
    m_tourID = std::move(tour);
    emit changed();
}
