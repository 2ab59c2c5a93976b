#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// Texts of the day screens that carry values: the English format is looked up first, then its
// "%d" and "%@" placeholders are filled in order.
namespace DayText {

QString fill(const QString &format, const QStringList &values);
// The translated format filled: DayText::format("in %d days", {"3"}).
QString format(const char *english, const QStringList &values);
// A day string in the short form ("Fri 6 Jun"), the raw text when it is not a day.
QString shortDay(const QString &day);

} // namespace DayText
