#pragma once

#include "merch/MerchOrderRecords.h"

#include "core/TourScope.h"

#include <QtCore/QMap>
#include <QtWidgets/QDialog>

#include <QCoroTask>

#include <optional>

class AppStore;
class QComboBox;
class QPlainTextEdit;
class QVBoxLayout;
class SheetFrame;

// The supplier order form: the service suggests a quantity for every size of the chosen
// supplier's items; the user adjusts them, picks where and when the goods arrive and creates
// the order, which then opens.
class MerchReorderSheet : public QDialog {
    Q_OBJECT

public:
    explicit MerchReorderSheet(AppStore &store, QWidget *parent = nullptr);

    static QString stockLine(const MerchOrderRow &row);
    static QString destLabel(const MerchDest &dest);
    static QString supplierLine(const MerchSupplier &supplier);
    static std::optional<QString> leadText(qint64 lead);
    // The first destination that is not late, else the first; empty without any.
    static QString firstDest(const QList<MerchDest> &options);

    QString formPath() const;
    QString createPath() const;
    QJsonObject body() const;
    bool canCreate() const;

    const std::optional<MerchOrderForm> &form() const { return m_form; }
    const std::optional<QString> &part() const { return m_part; }
    void setPart(const std::optional<QString> &part);
    const QString &supplier() const { return m_supplier; }
    void setSupplier(const QString &id);
    const QMap<QString, QString> &quantities() const { return m_qty; }
    void setQuantity(const QString &variantID, const QString &typed);
    const QString &dest() const { return m_dest; }
    SheetFrame *frame() const { return m_frame; }

    QCoro::Task<> load();
    QCoro::Task<> create();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    void refresh();

    AppStore &m_store;
    // The tour the sheet was opened for: it reads and writes only there.
    TourScope m_scope;
    SheetFrame *m_frame;
    std::optional<QString> m_part;
    std::optional<MerchOrderForm> m_form;
    QString m_supplier;
    QMap<QString, QString> m_qty;
    QString m_dest;
    QString m_deliverTo;
    QString m_notes;
    bool m_started = false;
    quint64 m_generation = 0;
    QVBoxLayout *m_sections = nullptr;
    QWidget *m_content = nullptr;
};
