#pragma once

#include <QtWidgets/QStackedLayout>

#include <optional>

class QBoxLayout;
class RBLoadFailed;

// A view's read in one stack of pages: while it loads, when it failed (why, and a way to read
// again), when it found nothing, and what it found. The view says which one shows; each page
// keeps its own texts and names. A view without an empty page passes none.
class RBLoadStates : public QStackedLayout
{
    Q_OBJECT
public:
    struct Pages {
        QWidget *loading;
        RBLoadFailed *failed;
        QWidget *empty; // none: the view has no empty page
        QWidget *content;
    };
    // On `host`, filling it.
    RBLoadStates(const Pages &pages, QWidget *host);
    // In `place` with `stretch`: put there before the pages come, so that none of them is ever
    // a window of its own.
    RBLoadStates(const Pages &pages, QBoxLayout *place, int stretch = 1);

    QWidget *loading() const { return m_loading; }
    RBLoadFailed *failed() const { return m_failed; }
    QWidget *empty() const { return m_empty; }
    QWidget *content() const { return m_content; }

    void showLoading() { setCurrentWidget(m_loading); }
    void showEmpty() { setCurrentWidget(m_empty); }
    void showContent() { setCurrentWidget(m_content); }
    // The failed page saying why when the read failed, else `otherwise` (the loading or empty
    // page: nothing read yet, or the service said there is nothing).
    void showFailedOr(const std::optional<QString> &failure, QWidget *otherwise);
    // For a read that keeps what it last found: the loading page until it first answered, and
    // when it found nothing the failure, if it failed, else the empty page ("nothing" only when
    // the service said so). True when there is something to show: the view fills the content,
    // then shows it.
    bool showUnlessFound(bool answered, bool found, const std::optional<QString> &failure);

private:
    void addPages();

    QWidget *m_loading;
    RBLoadFailed *m_failed;
    QWidget *m_empty;
    QWidget *m_content;
};
