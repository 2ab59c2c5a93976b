#pragma once

#include "design/RBFirstShow.h"
#include "merch/MerchItem.h"

#include "core/TourScope.h"
#include "design/RBAmountField.h"

#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

#include <QCoroTask>

#include <optional>

class AppStore;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class SheetFrame;

// One editable size of an existing item.
struct MerchVariantEdit {
    QString id;
    QString label;
    QString stock;
    qint64 nCounts = 0;
    bool operator==(const MerchVariantEdit &) const = default;
};

// Creates or changes one merch item: name, type, category, prices, artist, supplier, sizes
// with their opening stock, archived. Removes single sizes and deletes the item (which the
// service archives instead when it has counts). Every value is sent as typed.
class MerchItemEditor : public RBFirstShow<QDialog> {
    Q_OBJECT

public:
    MerchItemEditor(AppStore &store, std::optional<QString> itemID, QWidget *parent = nullptr);

    static QList<MerchVariantEdit> apply(const QList<MerchVariant> &variants);
    // The rows after a size was removed: the answer's sizes, keeping what was typed.
    static QList<MerchVariantEdit> merged(const QList<MerchVariantEdit> &typed, const QList<MerchVariant> &answer);
    // The artist a new item starts with.
    static QString initialArtist(const MerchItemOptions &options, const QString &filter);

    QJsonObject payload() const;
    QJsonObject saveBody() const;
    bool ready() const { return m_ready; }
    bool canSave() const;
    SheetFrame *frame() const { return m_frame; }
    QLineEdit *nameField() const { return m_name; }
    RBAmountField *priceField() const { return m_price; }
    RBAmountField *costField() const { return m_cost; }
    QComboBox *kindPicker() const { return m_kind; }
    QComboBox *goodsPicker() const { return m_goods; }
    QComboBox *artistPicker() const { return m_artist; }
    QLineEdit *sizesField() const { return m_sizes; }
    const QList<MerchVariantEdit> &variants() const { return m_variants; }
    void setVariantText(int row, const QString &label, const QString &stock);
    QList<QPushButton *> removeButtons() const;

    QCoro::Task<> load();
    QCoro::Task<> save();
    QCoro::Task<> removeVariant(QString id);
    QCoro::Task<> remove();

protected:
    void firstShown() override { load(); }

private:
    void fill(const std::optional<MerchItemOptions> &options);
    void rebuildVariants();
    void kindChanged();
    void refresh();

    AppStore &m_store;
    std::optional<QString> m_itemID;
    std::optional<MerchItemOptions> m_options;
    QList<MerchVariantEdit> m_variants;
    bool m_ready = false;

    SheetFrame *m_frame;
    QLineEdit *m_name;
    QComboBox *m_kind;
    QComboBox *m_goods;
    RBAmountField *m_price;
    RBAmountField *m_cost;
    QComboBox *m_artist;
    QComboBox *m_supplier;
    QLineEdit *m_lead;
    QLineEdit *m_minQty;
    QLineEdit *m_sizes = nullptr;
    QLineEdit *m_newLabel = nullptr;
    QLineEdit *m_newStock = nullptr;
    QCheckBox *m_archived = nullptr;
    QWidget *m_variantsHost = nullptr;
    QGridLayout *m_variantsGrid = nullptr;
    QList<QPushButton *> m_removeButtons;
    QLabel *m_priceLabel = nullptr;
    QLabel *m_costLabel = nullptr;
    QFormLayout *m_mainForm = nullptr;
    // The tour the sheet was opened for: it reads and writes only there.
    TourScope m_scope;
};
