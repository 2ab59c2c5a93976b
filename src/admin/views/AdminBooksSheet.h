#pragma once

#include "admin/views/AdminBooksForm.h"

#include <QtCore/QJsonObject>
#include <QtWidgets/QDialog>

#include <optional>

class AppStore;
class QLineEdit;
class RBSegmentedPicker;
class SheetFrame;

// What the editors of the books' records share: the sheet with "Income" or "Expense" on top,
// the fields sent as typed, and the record's one write. A new record is sent to `collection`
// (POST); a stored one, with its id, to its own path (PUT), and can be deleted there.
class AdminBooksSheet : public QDialog {
    Q_OBJECT

public:
    SheetFrame *frame() const { return m_frame; }
    // The body Save sends.
    virtual QJsonObject body() const = 0;
    QLineEdit *field(const QString &key) const { return m_fields.field(key); }
    RBSegmentedPicker *kindPicker() const { return m_kind; }

protected:
    AdminBooksSheet(AppStore &store, QString collection, std::optional<qint64> id, const QString &title,
                    QWidget *parent);

    // Whether Save may send; called again whenever a field's text or readability changes.
    virtual void refresh() = 0;
    // Follows the amount fields `keys` (what they can read changes what Save may do).
    void refreshOnAmounts(const QStringList &keys);

    AppStore &m_store;
    SheetFrame *m_frame;
    RBSegmentedPicker *m_kind;
    AdminBooksForm m_fields;

private:
    void save();
    void remove();

    QString m_collection;
    std::optional<qint64> m_id;
};
