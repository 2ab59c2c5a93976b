#pragma once

#include "design/RBFirstShow.h"
#include "core/DayDetail.h"

#include <QtCore/QJsonObject>
#include <QtWidgets/QDialog>

#include <QCoroTask>

class AppStore;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class SheetFrame;

// The sheet of a day's show details: status and hold number, capacity, ticket price and
// currency, support acts, promoter and agency, notes. The whole block is written back in one
// request; numbers travel as the typed text and the service reads them.
//
// Saving is possible only after the show block has loaded: a save before that would reset
// the block to the sheet's starting values. A failed load shows why and offers no save.
class ShowEditor : public RBFirstShow<QDialog> {
    Q_OBJECT

public:
    // The editable form of a contact.
    struct ContactFields {
        QString name, company, phone, email;
        static ContactFields from(const std::optional<DayDetail::Person> &person);
        QJsonObject json() const;
    };

    explicit ShowEditor(AppStore &store, QWidget *parent = nullptr);

    QJsonObject payload() const;
    bool isLoaded() const { return m_loaded; }
    bool loadFailed() const { return m_loadFailed; }
    QString status() const { return m_status; }
    QString holdNo() const { return m_holdNo; }

    // Cuts text into its lines at every kind of line break and drops the empty ones; the
    // lines stay as typed.
    static QStringList lines(const QString &text);

    QCoro::Task<> save();

    SheetFrame *frame() const { return m_frame; }
    QComboBox *statusPicker() const { return m_statusPicker; }
    QComboBox *holdPicker() const { return m_holdPicker; }
    QLineEdit *capacityField() const { return m_capacity; }
    QLineEdit *priceField() const { return m_price; }
    QLineEdit *currencyField() const { return m_currency; }
    QPlainTextEdit *supportsField() const { return m_supports; }
    QPlainTextEdit *notesField() const { return m_notes; }
    QList<QLineEdit *> promoterFields() const { return m_promoter; }
    QList<QLineEdit *> agencyFields() const { return m_agency; }

signals:
    void loaded();

protected:
    void firstShown() override { start(); }

private:
    QCoro::Task<> start();
    void apply(const DayDetail::Show &show);
    void refresh();
    QList<QLineEdit *> contactFields(const QString &title);
    static void setFields(const QList<QLineEdit *> &fields, const ContactFields &value);
    static ContactFields fieldsOf(const QList<QLineEdit *> &fields);

    AppStore &m_store;
    QString m_status = QStringLiteral("confirmed");
    QString m_holdNo = QStringLiteral("1");
    bool m_loaded = false;
    bool m_loadFailed = false;

    SheetFrame *m_frame;
    QComboBox *m_statusPicker;
    QComboBox *m_holdPicker;
    QLineEdit *m_capacity;
    QLineEdit *m_price;
    QLineEdit *m_currency;
    QPlainTextEdit *m_supports;
    QList<QLineEdit *> m_promoter;
    QList<QLineEdit *> m_agency;
    QPlainTextEdit *m_notes;
};
