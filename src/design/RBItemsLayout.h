#pragma once

#include <QtWidgets/QLayout>

// The kit's own layouts keep their children as a plain list in the order added and own them:
// this holds the list, so a layout only places what it is given.
class RBItemsLayout : public QLayout
{
    Q_OBJECT
public:
    explicit RBItemsLayout(QWidget *parent = nullptr);
    ~RBItemsLayout() override;

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;

protected:
    const QList<QLayoutItem *> &items() const { return m_items; }

private:
    QList<QLayoutItem *> m_items;
};
