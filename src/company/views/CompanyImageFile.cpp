/*
 * Turns a picked image file into Base64 text, once for callers with a callback and once for
 * coroutines. Both ask the chooser first if one is set, else the open panel, and both read the
 * path through base64Of().
 */
#include "company/views/CompanyImageFile.h"

#include "design/FileDialogs.h"
#include "core/L10n.h"

#include <QtCore/QFile>

namespace CompanyImageFile {

namespace {
// Returned by reference, so the setter below writes to the same function that both entry points
// read.
std::function<std::optional<QString>()> &chooser()
{
    static std::function<std::optional<QString>()> function;
    return function;
}

// An empty file gives an empty string, not nullopt, so callers can tell it from a failed read.
// Three bytes become four characters, and four bytes become eight with padding.
std::optional<QString> base64Of(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // readAll() reports no failure itself; without this check a read that broke off would pass as
    // a complete image.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return QString::fromLatin1(bytes.toBase64());
}
} // namespace

QCoro::Task<std::optional<QString>> chooseBase64Await(QWidget *parent)
{
    if (chooser()) {
        // The chooser's answer is final: nothing counts as a cancel and does not lead on to the
        // panel.
        const std::optional<QString> path = chooser()();
        co_return path ? base64Of(*path) : std::nullopt;
    }
    const QString path = co_await FileDialogs::openFileAwait(
        parent, L10n::t("Choose image…"), L10n::t("Images") + QStringLiteral(" (*.png *.jpg *.jpeg *.webp *.gif)"));
    co_return path.isEmpty() ? std::nullopt : base64Of(path);
}

// With a chooser set, `chosen` runs before this call returns and `context` plays no part.
void chooseBase64(QWidget *parent, const QObject *context, std::function<void(const QString &base64)> chosen)
{
    auto read = [chosen = std::move(chosen)](const QString &path) {
        if (const std::optional<QString> data = base64Of(path))
            chosen(*data);
    };
    if (chooser()) {
        if (const std::optional<QString> path = chooser()())
            read(*path);
        return;
    }
    FileDialogs::openFile(parent, L10n::t("Choose image…"), L10n::t("Images") + QStringLiteral(" (*.png *.jpg *.jpeg *.webp *.gif)"),
                          context, std::move(read));
}

void setChooserForTesting(std::function<std::optional<QString>()> function)
{
    chooser() = std::move(function);
}

} // namespace CompanyImageFile
