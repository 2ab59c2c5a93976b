/*
 * Loads a chosen file into memory, checking the size limit before and after reading.
 */
#include "money/MoneyFilePicker.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace MoneyFilePicker {

std::optional<Picked> read(const QString &path, Failure *failure)
{
    const auto fail = [failure](Failure why) -> std::optional<Picked> {
        if (failure)
            *failure = why;
        return std::nullopt;
    };
    QFile file(path);
    if (file.size() > maxFileBytes)
        return fail(Failure::tooLarge);
    if (!file.open(QIODevice::ReadOnly))
        return fail(Failure::unreadable);
    // Asks for one byte more than the limit: a file that grew after the size check yields
    // 26,214,401 bytes and is refused, not cut off unnoticed.
    const QByteArray data = file.read(maxFileBytes + 1);
    if (data.size() > maxFileBytes)
        return fail(Failure::tooLarge);
    return Picked{QFileInfo(path).fileName(), data};
}

} // namespace MoneyFilePicker
