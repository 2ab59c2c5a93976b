#include "core/APIError.h"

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
