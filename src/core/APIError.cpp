#include "core/APIError.h"

APIError::APIError(int status, const QString &message, const QString &serviceText)
    : m_status(status), m_message(message), m_serviceText(serviceText), m_what(message.toStdString())
{
}

QString describeError(const std::exception &error)
{
    if (const auto *api = dynamic_cast<const APIError *>(&error))
        return api->message();
    return QString::fromUtf8(error.what());
}
