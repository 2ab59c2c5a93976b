#pragma once

#include <QtCore/QString>

#include <exception>
#include <string>

// A failed request: the HTTP status (0 when no answer arrived, -1 for an unusable address) and
// the text the user is shown, already in the interface language (except "Bad URL").
class APIError : public std::exception {
public:
    APIError(int status, const QString &message);

    int status() const { return m_status; }
    QString message() const { return m_message; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    int m_status;
    QString m_message;
    std::string m_what;
};

// The text to show for any error the core lets through: an APIError's message, else the
// error's own description.
QString describeError(const std::exception &error);
