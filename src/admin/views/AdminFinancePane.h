#pragma once

#include "admin/AdminFinanceRecords.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <functional>

class AppStore;
class QComboBox;
class QDialog;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;
class RBInlineMessage;
class AdminLoadFailed;

// The operators' own books for one year: filter bar (year, filter, search, export, new
// booking), the figures, the monthly result, where income came from and expenses went, the
// fixed costs and the bookings. The service works out every figure; this only draws.
class AdminFinancePane : public QWidget {
    Q_OBJECT

public:
    explicit AdminFinancePane(AppStore &store, QWidget *parent = nullptr);

    // Sends a bodiless write of a list action ("Mark as paid", "Book now"), then reloads the
    // books, or shows the failure in the error line.
    void call(const QString &path, const QString &method);
    // Opens the editor of a booking (none: a new one) or of a fixed cost.
    void openEntry(const std::optional<AdminFinRow> &row);
    void openRecurring(const std::optional<AdminRecurring> &rec);
    // Saves an export of the loaded books where the operator chooses.
    QCoro::Task<> exportBooks(QString path, QString name);

    QComboBox *yearPicker() const { return m_year; }
    QComboBox *showPicker() const { return m_show; }
    QLineEdit *searchField() const { return m_search; }
    QToolButton *exportButton() const { return m_export; }
    QPushButton *newButton() const { return m_new; }
    RBInlineMessage *errorLine() const { return m_error; }
    QDialog *sheet() const { return m_sheet; }
    QString sheetId() const { return m_sheetId; }
    bool showsBooks() const;

    // Where an export is saved: a save dialog, replaced by tests. Empty: cancelled.
    using FileChooser = std::function<QString(QWidget *parent, const QString &suggested)>;
    static void setFileChooserForTesting(FileChooser chooser);

private:
    void refresh();
    void refreshFilters();
    void setError(const std::optional<QString> &error);
    void reload();
    QCoro::Task<> runCall(QString path, QString method);
    void present(QDialog *sheet, const QString &id);
    QWidget *summary(const AdminFinanceSummary &summary);
    QWidget *shares(const QString &title, const QList<AdminShare> &shares, const QColor &color);
    QWidget *recurringCard(const AdminFinance &finance);
    QWidget *bookingsCard(const AdminFinance &finance);

    AppStore &m_store;
    QStackedLayout *m_stack;
    QWidget *m_loading;
    AdminLoadFailed *m_failed;
    QWidget *m_page;
    QComboBox *m_year;
    QComboBox *m_show;
    QLineEdit *m_search;
    QToolButton *m_export;
    QPushButton *m_new;
    RBInlineMessage *m_error;
    QVBoxLayout *m_figures;
    std::optional<AdminFinance> m_shown; // the books the figures were built from
    QPointer<QDialog> m_sheet;
    QString m_sheetId;
};
