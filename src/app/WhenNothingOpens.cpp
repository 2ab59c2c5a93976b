/*
 * Builds the message box offered when an address or file cannot be opened. install() registers
 * show() as the handler in Desktop, and show() picks the text and the helping action by the kind
 * of URL.
 */
#include "app/WhenNothingOpens.h"

#include "core/Desktop.h"
#include "core/L10n.h"
#include "design/Ask.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

namespace WhenNothingOpens {

void install()
{
    Desktop::setNothingOpensHandler([](const QUrl &url) { show(url); });
}

QMessageBox *show(const QUrl &url)
{
    // Null when no window of the application is active; the box then has no parent.
    QWidget *over = QApplication::activeWindow();
    if (url.isLocalFile()) {
        const QString path = url.toLocalFile();
        return Ask::question(over, L10n::t("No application on this computer opens this file."), path,
                             L10n::t("Show in folder"), nullptr, [path] { Desktop::showInFolder(path); });
    }
    // A mail or phone link is copied as the address itself, not as the link.
    const QString scheme = url.scheme().toLower();
    // The path leaves out the scheme and any query: "tel:555" gives "555". Other links stay fully
    // encoded, so the copied text can be pasted as a link.
    const QString text = scheme == QLatin1String("mailto") || scheme == QLatin1String("tel")
        ? url.path(QUrl::FullyDecoded)
        : url.toString(QUrl::FullyEncoded);
    return Ask::question(over, L10n::t("No application on this computer opens this link."), text,
                         L10n::t("Copy address"), nullptr, [text] { QGuiApplication::clipboard()->setText(text); });
}

} // namespace WhenNothingOpens
