#pragma once

#include "merch/MerchOverview.h"

#include "core/TourScope.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

#include <QCoroTask>

class AppStore;
class QCheckBox;
class QLineEdit;
class SheetFrame;

// The tour's default fees and tax for every show, and the button that edits them.
class MerchSettingsPane : public QWidget {
    Q_OBJECT

public:
    explicit MerchSettingsPane(const MerchOverview &ov, QWidget *parent = nullptr);

    // The six rows as shown: label and value.
    static QList<std::pair<QString, QString>> rows(const MerchOverview &ov);
};

// Edits the default fees and tax; every value is sent as typed.
class MerchSettingsSheet : public QDialog {
    Q_OBJECT

public:
    explicit MerchSettingsSheet(AppStore &store, QWidget *parent = nullptr);

    QJsonObject body() const;
    QList<QLineEdit *> fields() const { return m_fields; }
    QCheckBox *includedBox() const { return m_included; }
    SheetFrame *frame() const { return m_frame; }

    QCoro::Task<> save();

private:
    AppStore &m_store;
    // The tour the sheet was opened for: it reads and writes only there.
    TourScope m_scope;
    SheetFrame *m_frame;
    QList<QLineEdit *> m_fields;
    QCheckBox *m_included;
};
