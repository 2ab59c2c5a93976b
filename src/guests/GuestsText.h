#pragma once

#include <QtCore/QString>

// Small text rules the guest-list screens share.
namespace GuestsText {

// Spaces and tabs removed at both ends (line breaks stay).
QString trimBlanks(const QString &text);

// A show's day in the short form ("Fri, 6 Jun") or the long form ("Friday, 6 June 2025"),
// read from its first ten characters; the text unchanged when it is not a day.
QString shortDay(const QString &date);
QString longDay(const QString &date);

// "{n}"-texts: the translated text with the number put in.
QString withNumber(const char *english, qint64 n);

// "1 ticket left" / "{n} tickets left" and the like: the singular text for 1, else the plural.
QString counted(qint64 n, const char *one, const char *many);

} // namespace GuestsText
