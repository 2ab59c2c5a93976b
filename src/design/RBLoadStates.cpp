/*
 * Stacks a read's pages in one layout and picks the visible one from the read's outcome, leaving
 * the switch to the content page to the caller.
 */
#include "design/RBLoadStates.h"

#include "design/RBLoadFailed.h"

#include <QtWidgets/QBoxLayout>

RBLoadStates::RBLoadStates(const Pages &pages, QWidget *host)
    : QStackedLayout(host), m_loading(pages.loading), m_failed(pages.failed), m_empty(pages.empty),
      m_content(pages.content)
{
    addPages();
}

RBLoadStates::RBLoadStates(const Pages &pages, QBoxLayout *place, int stretch)
    : m_loading(pages.loading), m_failed(pages.failed), m_empty(pages.empty), m_content(pages.content)
{
    place->addLayout(this, stretch);
    addPages();
}

void RBLoadStates::addPages()
{
    // The loading page first: it is the one shown until the view says otherwise.
    for (QWidget *page : {m_loading, static_cast<QWidget *>(m_failed), m_empty, m_content}) {
        // A null page is skipped, so later pages move down an index; switching goes by widget, not
        // index.
        if (page)
            addWidget(page);
    }
}

bool RBLoadStates::showUnlessFound(bool answered, bool found, const std::optional<QString> &failure)
{
    // With answered and found both true no page changes and a failure is ignored, so earlier
    // content stays up.
    if (!answered)
        showLoading();
    else if (!found)
        showFailedOr(failure, m_empty);
    return answered && found;
}

void RBLoadStates::showFailedOr(const std::optional<QString> &failure, QWidget *otherwise)
{
    // Set even without a failure, which clears the previous reason.
    m_failed->setMessage(failure.value_or(QString()));
    setCurrentWidget(failure ? static_cast<QWidget *>(m_failed) : otherwise);
}
