#pragma once

#include "money/MoneyFilePicker.h"
#include "money/MoneyTicketReport.h"

#include <QtCore/QJsonObject>
#include <QtWidgets/QDialog>

#include <QCoroTask>

#include <optional>

class AppStore;
class RBDateField;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class SheetFrame;

// Turns a ticket report into ticket counts in two steps: the report (text or file) is read by
// the service, then the user checks the rows it found, picks the show of each and adds the
// counts. The sheet is wider than the other editors.
class MoneyTicketImportSheet : public QDialog {
    Q_OBJECT

public:
    // Reports larger than this are refused before they are read.
    static constexpr qint64 maxFileBytes = MoneyFilePicker::maxFileBytes;

    explicit MoneyTicketImportSheet(AppStore &store, QWidget *parent = nullptr);

    // One row found in the report, as the user edits it.
    struct Draft {
        bool use = false;
        QString day; // the tour's show; empty for none
        QString label;
        QString sold, comps, gross, capacity;
        bool operator==(const Draft &) const = default;
    };
    static Draft draft(const MoneyTicketRow &row);
    // "Sat, 14 Jun · Berlin", "Sat, 14 Jun · " without a city.
    static QString showChoice(const MoneyTicketShow &show);

    // Takes a file for the report; a file above the limit or one that cannot be read is refused
    // with a message. Returns whether it was taken.
    bool chooseFile(const QString &path);
    void setFile(const std::optional<MoneyFilePicker::Picked> &file);

    QJsonObject readBody() const;
    QJsonObject applyBody() const;
    QCoro::Task<> readReport();
    QCoro::Task<> apply();

    bool isRead() const { return m_read; }
    bool busy() const { return m_busy; }
    SheetFrame *frame() const { return m_frame; }
    QPlainTextEdit *textField() const { return m_text; }
    QLineEdit *source() const { return m_source; }
    RBDateField *countedOn() const { return m_countedOn; }
    int rowCount() const { return int(m_rows.size()); }
    QCheckBox *useBox(int row) const { return m_rows.value(row).use; }
    QComboBox *dayPicker(int row) const { return m_rows.value(row).day; }
    QLineEdit *soldField(int row) const { return m_rows.value(row).sold; }

private:
    struct Row {
        QCheckBox *use = nullptr;
        QComboBox *day = nullptr;
        QLineEdit *sold = nullptr;
        QLineEdit *comps = nullptr;
        QLineEdit *gross = nullptr;
        QLineEdit *capacity = nullptr;
        QString label;
    };
    void showResult(const MoneyTicketRead &result);
    void refresh();
    void setBusy(bool busy);

    AppStore &m_store;
    std::optional<QString> m_base; // the money path of the tour the sheet opened in
    SheetFrame *m_frame;
    QPlainTextEdit *m_text;
    QWidget *m_fileRow;
    QLabel *m_fileName;
    std::optional<MoneyFilePicker::Picked> m_file;
    RBDateField *m_countedOn = nullptr;
    QLineEdit *m_source = nullptr;
    QList<Row> m_rows;
    bool m_read = false;
    bool m_busy = false;
};
