#pragma once

#include <QtCore/QUrl>
#include <QtWidgets/QPushButton>

// A link that opens an address with the desktop's default handler: the title (shown as
// given) with an optional symbol, in the link style, with the full address as its tooltip.
// Only web, mail, phone and calendar-subscription addresses are handed on (through the core's
// one opener); anything else (a local file, a script address) is ignored, since the addresses
// come from the service.
class RBLinkButton : public QPushButton
{
    Q_OBJECT
public:
    RBLinkButton(const QString &title, const QString &systemImage, const QUrl &url, QWidget *parent = nullptr);

    QUrl url() const { return m_url; }
    void setUrl(const QUrl &url);

    // Whether an address may be opened from a link.
    static bool isOpenable(const QUrl &url);

private:
    void open();
    QUrl m_url;
};
