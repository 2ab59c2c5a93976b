#pragma once

#include <QtWidgets/QWidget>

#include <optional>

class AppStore;
class MoneyAccessPage;
class MoneyPapersPage;
class QStackedLayout;

// The detail column of the money section: loads the record of the money selection whenever
// the selection or the tour changes and shows its page: the contracts-and-riders matrix, the
// money access page, the refusal when the service keeps the tour's money closed, a loading
// view while a record is on its way, and otherwise an empty state (the show, budget and
// invoice pages come with their own screens).
class MoneyDetailView : public QWidget {
    Q_OBJECT

public:
    explicit MoneyDetailView(AppStore &store, QWidget *parent = nullptr);

    // "papers", "access", "denied", "loading" or "empty": what the column shows.
    QString page() const { return m_page; }
    MoneyPapersPage *papersPage() const;
    MoneyAccessPage *accessPage() const;

private:
    void followSelection();
    void refresh();
    void show(QWidget *widget, const QString &page);

    AppStore &m_store;
    QStackedLayout *m_stack;
    QWidget *m_current = nullptr;
    QString m_page;
    int m_revision = -1;
    std::optional<QString> m_loadedTour;
    std::optional<QString> m_loadedSelection;
};
