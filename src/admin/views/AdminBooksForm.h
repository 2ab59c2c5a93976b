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
class RBSegmentedPicker;
class SheetFrame;

// The text fields of an editor of the books by their JSON keys, each sent as typed.
class AdminBooksForm {
public:
    QLineEdit *add(const QString &key, const QString &text = {}, const QString &prompt = {});
    QLineEdit *field(const QString &key) const { return m_fields.value(key); }
    // Every field's text under its key.
    QJsonObject texts() const;

    // "Income" ("in") and "Expense" ("out"), starting on "out".
    static RBSegmentedPicker *kindPicker();
    // A category field followed by the chooser of the known categories.
    QLayout *categoryRow(const QStringList &categories);

private:
    QHash<QString, QLineEdit *> m_fields;
};

// The one write of the editors of the books: busy while it runs; on success the books reload
// and the sheet closes, on failure the message shows in the sheet's error line. The answer
// reaches the model even when the sheet has gone meanwhile.
QCoro::Task<> adminBooksWrite(SheetFrame *frame, AppStore &store, QString path, QString method,
                              std::optional<QJsonObject> body, bool clearError);
