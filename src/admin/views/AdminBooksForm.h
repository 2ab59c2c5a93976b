#pragma once

#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <QCoroTask>

#include <optional>

class AppStore;
class QLayout;
class QLineEdit;
class RBAmountField;
class RBSegmentedPicker;
class SheetFrame;

// The text fields of an editor of the books by their JSON keys, each sent as typed; amounts
// and rates are read with the one amount reader and sent as it reads them ("1.234,50" and
// "1,234.50" alike go as "1234.5"), so that no form of a figure is lost on the way.
class AdminBooksForm {
public:
    QLineEdit *add(const QString &key, const QString &text = {}, const QString &prompt = {});
    // A field for an amount or a rate: it refuses in the field what it cannot read.
    RBAmountField *addAmount(const QString &key);
    // A currency code field (upper case as typed) starting with `code`.
    QLineEdit *addCurrency(const QString &key, const QString &code);
    QLineEdit *field(const QString &key) const { return m_fields.value(key); }
    // Every field's text under its key.
    QJsonObject texts() const;
    // Every amount field can be read (an empty one too).
    bool amountsReadable() const;

    // The value a picker stands at, or `stored` while it stands at none of its segments (a
    // value the service keeps that the picker does not offer goes back as it came).
    static QString chosen(const RBSegmentedPicker *picker, const QString &stored);

    // "Income" ("in") and "Expense" ("out"), starting on "out".
    static RBSegmentedPicker *kindPicker();
    // A category field followed by the chooser of the known categories.
    QLayout *categoryRow(const QStringList &categories);

private:
    QHash<QString, QLineEdit *> m_fields;
    QList<RBAmountField *> m_amounts;
};

// The one write of the editors of the books: busy while it runs; on success the books reload
// and the sheet closes, on failure the message shows in the sheet's error line. The answer
// reaches the model even when the sheet has gone meanwhile.
QCoro::Task<> adminBooksWrite(SheetFrame *frame, AppStore &store, QString path, QString method,
                              std::optional<QJsonObject> body, bool clearError);
