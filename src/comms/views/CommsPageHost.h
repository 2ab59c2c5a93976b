#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

class AppStore;
class QVBoxLayout;

// A detail column that shows one page at a time, chosen by a key: the page is built again only
// when the key changes, so redraws of the same selection cost nothing.
class CommsPageHost : public QWidget {
    Q_OBJECT

public:
    explicit CommsPageHost(AppStore &store, QWidget *parent = nullptr);
    QWidget *page() const { return m_page; }

protected:
    // An empty key shows nothing; `make` may return nullptr for nothing as well.
    void showPage(const QString &key, const std::function<QWidget *()> &make);
    AppStore &m_store;

private:
    QVBoxLayout *m_box;
    QPointer<QWidget> m_page;
    std::optional<QString> m_key;
};
