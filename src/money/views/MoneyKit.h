#pragma once

#include "design/FinStatGrid.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>


// The small pieces every money page is built from. Texts are passed translated.

// Label and value pairs in a grid: labels secondary, values selectable; both wrap.
class MoneyInfoGrid : public QWidget {
    Q_OBJECT
public:
    explicit MoneyInfoGrid(const QList<QPair<QString, QString>> &rows, QWidget *parent = nullptr);
};

// One line of figures: the label, then the value on one line; strong lines semibold, muted
// lines in the secondary colour.
class MoneyLineItem : public QWidget {
    Q_OBJECT
public:
    MoneyLineItem(const QString &label, const QString &value, bool strong = false, bool muted = false,
                  QWidget *parent = nullptr);
    QString label() const { return m_label; }
    QString value() const { return m_value; }

private:
    QString m_label, m_value;
};

// A hint line: a symbol and a text in the callout font and the secondary colour.
QWidget *moneyHint(const QString &text, const QString &icon);

// A plain text in a font and colour, wrapping or on one line.
class QLabel;
QLabel *moneyText(const QString &text, const QFont &font, const QColor &color, bool wrap = false);
// A hairline across the width, in the separator colour.
QWidget *moneyDivider();
// A compact empty state on a card surface ("No shows yet").
QWidget *moneyEmptyCard(const QString &icon, const QString &title, std::optional<QString> message = std::nullopt);
// A widget with a vertical layout without margins: the body of a card or a block.
class QVBoxLayout;
QWidget *moneyColumn(int spacing, QVBoxLayout **layout);

// A row of a money list that takes clicks over its whole rectangle: a click (opening a page)
// and a double click (opening an editor).
class MoneyClickRow : public QWidget {
    Q_OBJECT
public:
    explicit MoneyClickRow(QWidget *parent = nullptr) : QWidget(parent) {}
signals:
    void clicked();
    void doubleClicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

// A row of a money list, named `name` ("receipt:" + its id) so the row of a record is found
// again: its parts side by side in `layout`, `margin` above and below.
class QHBoxLayout;
MoneyClickRow *moneyListRow(const QString &name, int margin, int spacing, QHBoxLayout **layout);

