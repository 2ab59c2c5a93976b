#pragma once

#include "merch/MerchSheet.h"

#include "core/TourScope.h"

#include <QtCore/QHash>
#include <QtWidgets/QDialog>

#include <QCoroTask>

#include <optional>

class AppStore;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class RBInlineMessage;
class RBProgressSpinner;

// The typed texts of one size on the count sheet.
struct MerchCountCell {
    QString cin;
    QString add;
    QString comp;
    QString out;
    bool operator==(const MerchCountCell &) const = default;
};

// The sizes of one item as the count sheet shows them together.
struct MerchCountGroup {
    QString id;
    QString name;
    std::optional<double> price;
    QList<MerchSheetRow> rows;
};

// Where a show's count is entered: In, Added, Comps and Out of every size, worked from the
// keyboard (the first Out cell has focus, Return moves down a column, Tab from field to field),
// with Sold and the pieces and gross as the user types, and the show's own figures. Saving sends
// everything in one request as typed; the service works out the settlement.
class MerchCountSheet : public QDialog {
    Q_OBJECT

public:
    MerchCountSheet(AppStore &store, MerchSheet sheet, std::optional<QString> part, QWidget *parent = nullptr);

    // Keeps only ASCII digits: signs, blanks, points, letters and other scripts' digits go.
    static QString digitsOnly(const QString &text);
    // A whole number by the one count reader (core/Amount.h): an optional sign and digits, with
    // grouping, within 64 bits.
    static std::optional<qint64> readCount(const QString &text);
    // In + Added − Comps − Out; nothing without a readable Out or when it overflows.
    static std::optional<qint64> soldOf(const MerchCountCell &cell);
    static QList<MerchCountGroup> groups(const MerchSheet &sheet);
    static QString headerLine(const MerchSheet &sheet);

    const MerchCountCell cell(const QString &id) const { return m_cells.value(id); }
    qint64 totalSold() const;
    std::optional<double> grossEstimate() const;
    QJsonObject body() const;
    QString path() const;

    QLineEdit *field(const QString &id, int column) const;
    QLineEdit *attendanceField() const { return m_attendance; }
    QLineEdit *tillField() const { return m_till; }
    // What an amount field sends: its amount as the service reads it ("1234.5").
    static QString amountText(const QLineEdit *field);
    QList<QLineEdit *> percentFields() const { return m_pct; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    const std::optional<QString> &error() const { return m_error; }
    bool busy() const { return m_busy; }
    QLabel *totalLabel() const { return m_total; }
    QLabel *grossLabel() const { return m_gross; }

    QCoro::Task<> save();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildGrid();
    QWidget *buildShowFields();
    void next(const QString &id, int column);
    void edited(const QString &id, int column, QLineEdit *edit);
    void refreshTotals();
    void refreshFooter();

    AppStore &m_store;
    MerchSheet m_sheet;
    std::optional<QString> m_part;
    QHash<QString, MerchCountCell> m_cells;
    QHash<QString, QList<QLineEdit *>> m_fields;
    QHash<QString, QLabel *> m_soldLabels;
    bool m_busy = false;
    std::optional<QString> m_error;
    bool m_focused = false;

    QLabel *m_total = nullptr;
    QLabel *m_gross = nullptr;
    RBProgressSpinner *m_spinner = nullptr;
    QLineEdit *m_attendance = nullptr;
    QLineEdit *m_till = nullptr;
    QList<QLineEdit *> m_pct;
    QPlainTextEdit *m_notes = nullptr;
    QLabel *m_hint = nullptr;
    RBInlineMessage *m_errorLine = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_save = nullptr;
    // The tour the sheet was opened for: it reads and writes only there.
    TourScope m_scope;
};
