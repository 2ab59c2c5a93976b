#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <functional>

// A wrapping row of suggestion capsules under a text field; a click hands the item to `picked`.
// It hides itself while it has nothing to suggest.
class PlanSuggestions : public QWidget {
    Q_OBJECT

public:
    explicit PlanSuggestions(QWidget *parent = nullptr);
    // `shown` turns an item into its text on screen; the item itself is what `picked` gets.
    void setItems(const QStringList &items, std::function<QString(const QString &)> shown = {});
    const QStringList &items() const { return m_items; }
    // Clicks the item (tests, and the keyboard).
    void pick(const QString &item);

signals:
    void picked(const QString &item);

private:
    QStringList m_items;
};
