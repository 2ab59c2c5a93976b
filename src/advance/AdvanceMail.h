#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

// The e-mail that hands a venue its advance link, as a "mailto:" address for the user's mail
// program.
namespace AdvanceMail {

// Every character but ASCII letters, digits, "-", ".", "_", "~" and "@" as percent-encoded
// UTF-8 bytes.
QString encode(const QString &text);

// The mail for a link: to the draft's production or promoter e-mail, subject "Advance <artist>
// – <long day>", and a short translated greeting signed with the user's name. Nothing without
// a link or when the address is not accepted.
std::optional<QUrl> url(const std::optional<QString> &link, const QHash<QString, QString> &draft,
                        const QString &artist, const QString &date, const QString &userName);

} // namespace AdvanceMail
