#pragma once

#include <QtCore/QString>

// The client's checks of a new password. Characters are counted as the user sees them, and
// texts that read the same (composed or decomposed accents) are the same password.
namespace AccountPasswordRules {

inline constexpr int minimumLength = 8;

qsizetype graphemeCount(const QString &text);
bool same(const QString &a, const QString &b);
// The repetition is typed and reads differently from the new password.
bool mismatch(const QString &newPassword, const QString &repeated);
// Long enough and repeated; the current password is needed unless the account has none.
bool canSave(bool busy, const QString &current, const QString &newPassword, const QString &repeated,
             bool currentNeeded);

} // namespace AccountPasswordRules
