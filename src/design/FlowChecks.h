#pragma once

#include "core/AudienceOption.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

class QCheckBox;
class QGridLayout;

// A wrapping grid of checkboxes over a list of audience options: as many columns of at least
// 130 points as the width allows, one box per option in the given order, labelled with the
// option's name as sent. The selection is a list of the chosen options' keys.
//
// The list belongs to the caller: FlowChecks shows it and reports every change through
// selectionChanged() with the whole new list, changed by the rules of toggled(). Keys that
// match no offered option are kept as they are. Several grids can share one list (the
// audience picker's groups and tags): give each the list again after any of them changed it.
class FlowChecks : public QWidget {
    Q_OBJECT

public:
    explicit FlowChecks(QWidget *parent = nullptr);
    FlowChecks(const QList<AudienceOption> &items, const QStringList &selection, QWidget *parent = nullptr);

    void setItems(const QList<AudienceOption> &items);
    const QList<AudienceOption> &items() const { return m_items; }
    // Shows a selection without reporting it.
    void setSelection(const QStringList &selection);
    const QStringList &selection() const { return m_selection; }

    // The selection after checking or unchecking a key: checking appends the key unless the
    // list holds it already; unchecking removes every copy of it. Nothing else moves.
    static QStringList toggled(QStringList selection, const QString &key, bool checked);

    // The box of an option, by the option's id (nullptr when there is none).
    QCheckBox *box(const QString &id) const;
    int columns() const { return m_columns; }
    static constexpr int minimumColumnWidth = 130;

signals:
    void selectionChanged(const QStringList &selection);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void relayout();
    void refresh();

    QList<AudienceOption> m_items;
    QStringList m_selection;
    QList<QCheckBox *> m_boxes;
    QGridLayout *m_grid;
    int m_columns = 0;
};
