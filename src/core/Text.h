#pragma once

#include <QtCore/QString>

// Trimming as the forms and the sign-in read typed text: blanks are the tab and every Unicode
// space separator (the no-break and narrow spaces too), never line breaks.
namespace Text {

bool isBlank(QChar c);
bool isLineBreak(QChar c);

// Blanks removed at both ends; line breaks stay.
QString trimBlanks(const QString &text);
// Blanks and line breaks removed at both ends (a pasted address or link).
QString trimBlanksAndBreaks(const QString &text);
// Only spaces and tabs removed at both ends; other blanks and line breaks stay.
QString trimSpacesAndTabs(const QString &text);

} // namespace Text
