#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtWidgets/QWidget>

class QLabel;
class QVBoxLayout;

// A small day schedule drawn in the chosen text size, rebuilt whenever the size changes.
class AccountLookPreview : public QWidget {
    Q_OBJECT

public:
    using Row = QPair<QString, QString>; // time (shown as is), label (translated)
    explicit AccountLookPreview(QList<Row> rows, QWidget *parent = nullptr);

    // The time column's width and the labels' pixel size for a stored text size (0: none).
    static int timeColumnWidth(double storedTextScale);
    static int labelSize(double storedTextScale);

    QList<QLabel *> timeLabels() const { return m_times; }
    QList<QLabel *> rowLabels() const { return m_labels; }

private:
    void rebuild();

    QList<Row> m_rows;
    QVBoxLayout *m_column;
    QWidget *m_body = nullptr;
    QList<QLabel *> m_times;
    QList<QLabel *> m_labels;
};
