#pragma once

#include "core/TourScope.h"

#include <QtCore/QJsonObject>
#include <QtWidgets/QDialog>

#include <QCoroTask>

class AppStore;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class SheetFrame;

// The carnet details of the tour's gear list: the currency of the values (empty for the
// tour's home currency), the carnet number and its holder.
class PlanGearSettings : public QDialog {
    Q_OBJECT

public:
    explicit PlanGearSettings(AppStore &store, QWidget *parent = nullptr);

    QJsonObject body() const;
    QCoro::Task<> save();

    SheetFrame *frame() const { return m_frame; }
    QComboBox *currencyPicker() const { return m_currency; }
    QLineEdit *numberField() const { return m_number; }
    QPlainTextEdit *holderField() const { return m_holder; }

private:
    void refresh();

    TourScope m_scope; // the tour the sheet was opened on
    SheetFrame *m_frame;
    QComboBox *m_currency;
    QString m_currencyValue;
    QLineEdit *m_number;
    QPlainTextEdit *m_holder;
};
