#pragma once

#include "plan/PlanGearRecords.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QLabel;

// One line of the gear list: case, description with maker, model, serial number and notes,
// quantity, value, origin and weight. Editors open it with a double-click or its context
// menu; a missing value or origin shows a warning sign.
class PlanGearRow : public QWidget {
    Q_OBJECT

public:
    PlanGearRow(const PlanGearItem &item, const QString &currency, bool canEdit, QWidget *parent = nullptr);

    // Maker and model joined by a blank, then ", S/N " and the serial number.
    static QString detail(const PlanGearItem &item);
    // The fixed columns' widths (case, qty, value, origin, weight) at the current text size.
    static QList<int> columnWidths();
    // The font of the table's column titles.
    static QFont headerFont();

    const PlanGearItem &item() const { return m_item; }
    bool hovered() const { return m_hover; }

signals:
    void editRequested(const PlanGearItem &item);
    void deleteRequested(const PlanGearItem &item);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // The text in the digits' font, shrinking to 80 % before it is cut; the warning sign with
    // the tooltip when it is missing.
    QWidget *missingAware(const std::optional<QString> &text, const QString &help);

    PlanGearItem m_item;
    bool m_canEdit;
    bool m_hover = false;
};

// The gear list as a table on a card: a header line and one row per line, dividers between
// the rows. No selection, sorting or totals: those are the page's.
class PlanGearTable : public QWidget {
    Q_OBJECT

public:
    PlanGearTable(const PlanGear &gear, std::function<void(const PlanGearItem &)> edit,
                  std::function<void(const PlanGearItem &)> remove, QWidget *parent = nullptr);

    QList<PlanGearRow *> rows() const { return m_rows; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<PlanGearRow *> m_rows;
};

// The header and row lines share their columns.
QWidget *planGearLine(const QList<QWidget *> &cells, int descriptionIndex = 1);
