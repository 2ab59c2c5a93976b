#pragma once

#include <QtCore/QString>

#include <exception>
#include <string>

// A failed request: the HTTP status (0 when no answer arrived, -1 for an unusable address) and
// the text the user is shown, already in the interface language (except "Bad URL").
class APIError : public std::exception {
public:
    APIError(int status, const QString &message, const QString &serviceText = {});

    int status() const { return m_status; }
    QString message() const { return m_message; }
    // What the service wrote, before the client put it into words: its "message" or "error"
    // text as sent (a code such as "busy" that a screen answers in its own words), or nothing.
    QString serviceText() const { return m_serviceText; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    int m_status;
    QString m_message;
    QString m_serviceText;
    std::string m_what;
};

// The text to show for any error the core lets through: an APIError's message, else the
// error's own description.
QString describeError(const std::exception &error);
