#pragma once

#include "core/TourScope.h"

#include "plan/PlanGearRecords.h"

#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtWidgets/QDialog>

#include <QCoroTask>

#include <optional>

class AppStore;
class QLineEdit;
class QPlainTextEdit;
class SheetFrame;

// Adds one gear line or changes one, and deletes the line it shows. The form holds an entry
// for every field that was filled or typed into; quantities, values and weights travel as the
// texts typed, and the service checks them.
class PlanGearEditor : public QDialog {
    Q_OBJECT

public:
    PlanGearEditor(AppStore &store, std::optional<PlanGearItem> item, QWidget *parent = nullptr);

    // The form as it stands: key → text, for every field filled or touched.
    const QHash<QString, QString> &form() const { return m_form; }
    QJsonObject body() const;
    QCoro::Task<> save();
    QCoro::Task<> remove();

    SheetFrame *frame() const { return m_frame; }
    // The field of a form key ("description", "case_no", …).
    QWidget *field(const QString &key) const { return m_fields.value(key); }

private:
    QLineEdit *line(const QString &key, const QString &placeholder = {});
    void refresh();

    TourScope m_scope; // the tour the sheet was opened on
    std::optional<PlanGearItem> m_item;
    SheetFrame *m_frame;
    QHash<QString, QString> m_form;
    QHash<QString, QWidget *> m_fields;
};
