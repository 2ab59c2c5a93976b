#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class AppStore;
class MoneyAccessPage;
class MoneyPapersPage;
class QStackedLayout;

// The detail column of the money section: loads the record of the money selection whenever
// the selection or the tour changes and shows the page the selection names. A show or invoice
// record of an earlier selection never shows under a new key: it must match the key exactly.
class MoneyDetailView : public QWidget {
    Q_OBJECT

public:
    explicit MoneyDetailView(AppStore &store, QWidget *parent = nullptr);

    // What the column shows: "blank", "overview", "show", "papers", "access", "loading",
    // "placeholder:" followed by the placeholder's (English) text, or "unread:" followed by why
    // the chosen show's record is not there.
    QString page() const { return m_page; }
    QWidget *current() const { return m_current; }
    MoneyPapersPage *papersPage() const;
    MoneyAccessPage *accessPage() const;
    // The editor sheet presented for MoneyModel::sheet, if any.
    QDialog *sheet() const { return m_sheet; }

private:
    void followSelection();
    void refresh();
    // Shows the page unless the same page with the same stamp is on screen. The stamp is the
    // record's key (none for the tour's own pages), "#" and the revision it was built from.
    void showPage(const QString &page, const QString &stamp, const std::function<QWidget *()> &make);
    void loadingOr(const char *text);
    void showUnread();
    void followSheet();

    AppStore &m_store;
    QStackedLayout *m_stack;
    QWidget *m_current = nullptr;
    QString m_page;
    QString m_stamp;
    std::optional<QString> m_loadedTour;
    std::optional<QString> m_loadedSelection;
    QPointer<QDialog> m_sheet;
    QString m_sheetIdentity;
    // A sheet being built may change the model (it takes the pending file); that change must
    // not present the same sheet a second time.
    bool m_building = false;
};
