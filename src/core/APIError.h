#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <exception>
#include <string>

// A failed request: the HTTP status (0 when no answer arrived, -1 for an unusable address) and
// the text the user is shown, already in the interface language (except "Bad URL"). An answer
// of the service keeps its body, for the few screens that read more from it than its message
// (the rows a paste could not read).
class APIError : public std::exception {
public:
    APIError(int status, const QString &message, const QByteArray &body = QByteArray());

    int status() const { return m_status; }
    QString message() const { return m_message; }
    const QByteArray &body() const { return m_body; }
    // What the service wrote, before the client put it into words: its "message" or "error"
    // text as sent (a code such as "busy" that a screen answers in its own words), or nothing.
    QString serviceText() const;
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    int m_status;
    QString m_message;
    QByteArray m_body;
    std::string m_what;
};

// The text to show for any error the core lets through: an APIError's message, else the
// error's own description.
QString describeError(const std::exception &error);
