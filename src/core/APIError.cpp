#include "core/APIError.h"

#include "core/API.h"

APIError::APIError(int status, const QString &message, const QByteArray &body)
    : m_status(status), m_message(message), m_body(body), m_what(message.toStdString())
{
}

QString describeError(const std::exception &error)
{
    if (const auto *api = dynamic_cast<const APIError *>(&error))
        return api->message();
    return QString::fromUtf8(error.what());
}

QString APIError::serviceText() const
{
    return API::serviceText(m_body).value_or(QString());
}
