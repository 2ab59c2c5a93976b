/*
 * Builds the error that a failed request throws and picks, by the dynamic type of an exception,
 * the words the user reads.
 */
#include "core/APIError.h"

#include "core/API.h"
#include "core/Json.h"
#include "core/L10n.h"

// what() hands out a pointer into m_what, so this UTF-8 copy has to live as long as the error.
APIError::APIError(int status, const QString &message, const QByteArray &body)
    : m_status(status), m_message(message), m_body(body), m_what(message.toStdString())
{
}

QString describeError(const std::exception &error)
{
    if (const auto *api = dynamic_cast<const APIError *>(&error))
        return api->message();
    // The decoder's own words ("…isn't valid JSON.") say nothing to the user.
    if (dynamic_cast<const Json::DecodeError *>(&error))
        return L10n::t("Could not read the answer from the server.");
    return QString::fromUtf8(error.what());
}

QString APIError::serviceText() const
{
    return API::serviceText(m_body).value_or(QString());
}
