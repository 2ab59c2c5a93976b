#include "company/views/CompanyImageFile.h"

#include "core/L10n.h"

#include <QtCore/QFile>
#include <QtWidgets/QFileDialog>

namespace CompanyImageFile {

namespace {
std::function<std::optional<QString>()> &chooser()
{
    static std::function<std::optional<QString>()> function;
    return function;
}
} // namespace

std::optional<QString> chooseBase64(QWidget *parent)
{
    std::optional<QString> path;
    if (chooser()) {
        path = chooser()();
    } else {
        const QString chosen = QFileDialog::getOpenFileName(
            parent, L10n::t("Choose image…"), QString(),
            L10n::t("Images") + QStringLiteral(" (*.png *.jpg *.jpeg *.webp *.gif)"));
        if (!chosen.isEmpty())
            path = chosen;
    }
    if (!path)
        return std::nullopt;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return QString::fromLatin1(bytes.toBase64());
}

void setChooserForTesting(std::function<std::optional<QString>()> function)
{
    chooser() = std::move(function);
}

} // namespace CompanyImageFile
