#pragma once

#include "admin/AdminRecords.h"

#include <QtWidgets/QWidget>

#include <optional>

class AppStore;
class QStackedLayout;
class QVBoxLayout;
class AdminLoadFailed;

// The console's first section: the platform's key figures, the newest companies (each opens
// in the companies section) and the platform history.
class AdminOverviewPane : public QWidget {
    Q_OBJECT

public:
    explicit AdminOverviewPane(AppStore &store, QWidget *parent = nullptr);

private:
    void refresh();
    QWidget *orgCard(const QString &title, const QString &symbol, const QList<AdminOrgRow> &orgs);

    AppStore &m_store;
    QStackedLayout *m_stack;
    QWidget *m_loading;
    AdminLoadFailed *m_failed;
    QWidget *m_page = nullptr;
    // What the page was drawn from: the same overview again (a reload, the console shown
    // again) keeps the page as it is.
    struct Drawn {
        QList<qint64> figures;
        QStringList costs;
        QList<AdminOrgRow> recent;
        QList<AdminLog> log;
        bool operator==(const Drawn &) const = default;
    };
    std::optional<Drawn> m_drawn;
};
