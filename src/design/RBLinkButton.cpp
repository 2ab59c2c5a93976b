/*
 * A push button whose click runs open(), which tests the stored address against a fixed list of
 * schemes before handing it to Desktop::openUrl. The address can be replaced at any time through
 * setUrl(), which keeps the tooltip in step.
 */
#include "design/RBLinkButton.h"

#include "design/RBWidgets.h"
#include "design/RBLinkButtonStyle.h"
#include "design/RBSymbol.h"
#include "design/RBText.h"

#include "core/Desktop.h"

RBLinkButton::RBLinkButton(const QString &title, const QString &systemImage, const QUrl &url, QWidget *parent)
    : QPushButton(parent)
{
    // The title is shown exactly as given: no mnemonic.
    setText(RBText::literal(title));
    setAccessibleName(title);
    if (!systemImage.isEmpty())
        setIcon(RBSymbol::icon(systemImage));
    RBLinkButtonStyle::shared()->apply(this);
    setUrl(url);
    connect(this, &QPushButton::clicked, this, &RBLinkButton::open);
}

void RBLinkButton::setUrl(const QUrl &url)
{
    m_url = url;
    RBWidgets::setPlainToolTip(this, url.toString());
}

bool RBLinkButton::isOpenable(const QUrl &url)
{
    static const QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"),
                                        QStringLiteral("tel"), QStringLiteral("webcal")};
    // A relative address such as "docs/page" can be valid but has an empty scheme, so it is
    // refused.
    return url.isValid() && schemes.contains(url.scheme().toLower());
}

void RBLinkButton::open()
{
    // Tested at the click because setUrl() stores whatever it is given; with a refused address the
    // button stays clickable and does nothing.
    if (!isOpenable(m_url))
        return;
    Desktop::openUrl(m_url, Desktop::Scheme::Web | Desktop::Scheme::Mail | Desktop::Scheme::Phone
                                | Desktop::Scheme::Calendar);
}
