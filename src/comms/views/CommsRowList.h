#pragma once

#include <QtWidgets/QListWidget>

#include <functional>

// A list of row widgets, some of them selectable and tagged (a notification's id, "compose",
// "sent:…", a help page's key). Rows take the height their content needs at the list's width,
// and the selection is read and set by tag.
class CommsRowList : public QListWidget {
    Q_OBJECT

public:
    explicit CommsRowList(QWidget *parent = nullptr);

    QListWidgetItem *addRow(QWidget *widget, bool selectable, const QString &tag = {});
    // Puts a new widget in place of a row's own (which goes), keeping the row, its tag and the
    // selection.
    void replaceRow(QListWidgetItem *row, QWidget *widget);
    QListWidgetItem *row(const QString &tag) const;
    QString tag(const QListWidgetItem *item) const;
    // One row as the list must show it now: its key (its tag when it has one), whether it can be
    // chosen, everything its widget is made from, and how to make the widget.
    struct Row {
        QString key;
        QString tag;
        bool selectable = false;
        QString content;
        std::function<QWidget *()> make;
    };
    // Brings the rows up to date, building only those that are new or changed; the others keep
    // their widgets, the selection and the reader's place. The number of rows built.
    int syncRows(const QList<Row> &rows);
    // Empties the list for a rebuild; finishRows() puts the reader back where they were.
    void clearRows();
    void finishRows();
    // Gives each row the height its content needs now (after a row changed in place).
    void fitRows();
    // Shows a selection without reporting it.
    void showSelection(const std::optional<QString> &tag);

signals:
    // The user chose a tagged row.
    void tagChosen(const QString &tag);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void place(QListWidgetItem *row, QWidget *widget);
    // Gives a row's widget its margins and the row the height the widget needs.
    void fit(QListWidgetItem *row, QWidget *widget);
    bool m_syncing = false;
    bool m_unfitted = false; // rows put in while the list was not on screen wait to be measured
    int m_scroll = 0;
};
