/*
 * Decides whether a new password may be saved, from its length in graphemes and a comparison of
 * composed forms.
 */
#include "account/AccountPasswordRules.h"

#include <QtCore/QTextBoundaryFinder>

namespace AccountPasswordRules {

qsizetype graphemeCount(const QString &text)
{
    // The finder starts at 0 and each step ends one grapheme, so "e" plus a combining accent
    // counts 1 although it is two QChars; an empty text gives 0.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

bool same(const QString &a, const QString &b)
{
    return a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

bool mismatch(const QString &newPassword, const QString &repeated)
{
    // An empty repetition isn't reported here, yet canSave() still refuses it.
    return !repeated.isEmpty() && !same(newPassword, repeated);
}

bool canSave(bool busy, const QString &current, const QString &newPassword, const QString &repeated,
             bool currentNeeded)
{
    if (busy || graphemeCount(newPassword) < minimumLength || !same(newPassword, repeated))
        return false;
    return !currentNeeded || !current.isEmpty();
}

} // namespace AccountPasswordRules
