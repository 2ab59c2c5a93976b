#pragma once

#include <QtCore/QStringList>

// Texts of the money screens that carry values: the English format is looked up first, then
// "%@" (a text) and "%d" (a number) are filled in order and "%%" becomes "%".
namespace MoneyText {

QString format(const char *english, const QStringList &values);
// Singular text for 1, else the plural format with the count.
QString counted(qint64 n, const char *one, const char *many);

} // namespace MoneyText
