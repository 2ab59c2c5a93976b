#pragma once

#include "merch/MerchSheet.h"

#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <optional>

class AppStore;
class MerchPane;
class QPushButton;
class RBSegmentedPicker;

// A show's settlement, line by line, by the user's rights; warns about sizes not counted out.
class MerchSettleCard : public QWidget {
    Q_OBJECT

public:
    MerchSettleCard(const MerchSettle &res, const MerchRights &rights, const QString &currency, qint64 missing,
                    QWidget *parent = nullptr);

    // The lines as shown: label and value.
    const QList<std::pair<QString, QString>> &lines() const { return m_lines; }
    QString title() const { return m_title; }
    // "3.50 EUR · 0.25 pieces per head".
    static QString perHeadText(double amount, const MerchSettle &res, const QString &currency);
    // "− 12.00": a deduction without currency.
    static QString deduction(double amount);
    static std::optional<QString> missingText(qint64 missing);

private:
    QList<std::pair<QString, QString>> m_lines;
    QString m_title;
};

// A show's count per size as the service returned it: In (grey when carried over), Added,
// Comps, Out ("?" while it still needs counting) and Sold.
class MerchCountsTable : public QWidget {
    Q_OBJECT

public:
    explicit MerchCountsTable(const MerchSheet &sheet, QWidget *parent = nullptr);

    // The five figure texts of a row: In, Added, Comps, Out, Sold.
    static QStringList cells(const MerchSheetRow &row);
};

// One show day: its settlement, its counts and its show fields, loaded for the artist part the
// user works on; the count button opens the count sheet.
class MerchShowPane : public QWidget {
    Q_OBJECT

public:
    MerchShowPane(AppStore &store, QString date, QWidget *parent = nullptr);

    const std::optional<QString> &part() const { return m_part; }
    void setPart(const std::optional<QString> &part);
    const std::optional<MerchSheet> &sheet() const { return m_sheet; }
    bool loading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    QString subtitle() const;
    QPushButton *countButton() const { return m_countButton; }

    QCoro::Task<> load();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString loadKey() const;
    void keyChanged();
    void redraw();
    QWidget *content(const MerchSheet &c);

    AppStore &m_store;
    QString m_date;
    std::optional<QString> m_part;
    std::optional<MerchSheet> m_sheet;
    bool m_loading = false;
    std::optional<QString> m_error;
    QString m_key;
    quint64 m_generation = 0;

    QWidget *m_body = nullptr;
    QPushButton *m_countButton = nullptr;
};
